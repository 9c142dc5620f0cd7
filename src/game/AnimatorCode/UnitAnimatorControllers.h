#pragma once

#include "engine/anim/AnimatorController.h"

#include <memory>

namespace game {

/// The state machines of the game's units. Every one declares all UnitAnimator parameters; the looping
/// poses (run, carry, caught, cleaning...) are drawn from the parameters by UnitPoseAnimator, the states
/// carry the one-shot moves: "jump", "fall" then "standing-up", and "drop". The "standing-up" and "drop"
/// states report to the IAnimationStateReader of the animator's object.
class UnitAnimatorControllers {
public:
    /// Keeper, workers, visitors and animals.
    static std::shared_ptr<const engine::AnimatorController> Unit();
    /// Ride models.
    static std::shared_ptr<const engine::AnimatorController> Transport();
    /// Builds a fresh unit controller (for motion overrides).
    static std::shared_ptr<engine::AnimatorController> MakeUnit(const char* name);
};

} // namespace game
