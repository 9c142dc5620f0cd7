#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>

namespace engine {

/// A round body that walking agents keep out of but never push: a unit that moves by other means (a
/// character controller under a player's thumb) standing among navigation agents. Enabled obstacles are
/// listed by the NavMeshSystem, which moves agents out of them after every agent step (see NavSpacing).
class NavMeshObstacle final : public Component {
public:
    float Radius = 0.4f; ///< on the ground plane, world units; 0 takes no part
    /// Steps back from an agent that a wall keeps from giving way; after YieldSeconds of that in a row it
    /// presses on regardless (nothing walls it in for good), until it has been clear for a moment.
    bool YieldsToWalls = false;
    float YieldSeconds = 1.0f;
    /// How it steps back, given the step on the ground plane; unset, the transform is moved. A body that
    /// walls stop (a character controller) moves itself, so it never ends up inside one.
    std::function<void(const Vector3&)> StepBack;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSpacing;
    float _yielded = 0; // seconds it gave way in a row
    float _clear = 0;   // seconds since it last gave way
};

} // namespace engine
