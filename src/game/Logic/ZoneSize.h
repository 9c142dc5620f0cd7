#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// A box given by two marker transforms; Min and Max are their world positions, read fresh.
struct ZoneSize {
    engine::Ref<engine::Transform> _minPoint;
    engine::Ref<engine::Transform> _maxPoint;

    engine::Vector3 Min() const { return _minPoint ? _minPoint->Position() : engine::Vector3(0); }
    engine::Vector3 Max() const { return _maxPoint ? _maxPoint->Position() : engine::Vector3(0); }
};

} // namespace game
