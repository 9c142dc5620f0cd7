#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class AnimatorController;
} // namespace engine

namespace game {

/// Gives a model's animation state machine one of several alternative controllers (ways of walking),
/// so a crowd of the same template does not move in step.
class AnimatorOverrider : public engine::Component {
public:
    void Setup(engine::Animator& animator,
               std::vector<std::shared_ptr<const engine::AnimatorController>> controllers);
    void SetRandomOverride();

private:
    engine::Ref<engine::Animator> _animator;
    std::vector<std::shared_ptr<const engine::AnimatorController>> _overrideControllers;
};

} // namespace game
