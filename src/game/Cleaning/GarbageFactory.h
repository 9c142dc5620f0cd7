#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace game {

class Garbage;

/// Makes garbage from a template: where asked, or always at one fixed spot, or at a fixed height.
class GarbageFactory : public engine::Component {
public:
    engine::Template GarbageTemplate;
    bool HasStaticPosition = false;
    engine::Vector3 StaticPosition{0};
    bool HasStaticPositionY = false;
    float StaticPositionY = 0.0f;

    /// The position garbage made for `spawnPosition` lands at.
    engine::Vector3 SpawnPosition(const engine::Vector3& spawnPosition) const;
    /// Creates one piece of garbage (null if the template makes none).
    Garbage* Create(const engine::Vector3& spawnPosition);
};

} // namespace game
