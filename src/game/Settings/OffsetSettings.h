#pragma once

#include "engine/core/Math.h"

namespace game {

/// A fixed offset (a position, or Euler degrees where a rotation is offset).
struct OffsetSettings {
    engine::Vector3 Offset{0, 0, 0};
};

} // namespace game
