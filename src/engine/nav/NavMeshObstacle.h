#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A round body that walking agents keep out of but never push: a unit that moves by other means (a
/// character controller under a player's thumb) standing among navigation agents. Enabled obstacles are
/// listed by the NavMeshSystem, which moves agents out of them after every agent step (see NavSpacing).
class NavMeshObstacle final : public Component {
public:
    float Radius = 0.4f; ///< on the ground plane, world units; 0 takes no part

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
