/*
 * Picks one of the controllers handed over in Setup at random and puts it on the animator.
 */
#include "game/AnimatorCode/AnimatorOverrider.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace game {

void AnimatorOverrider::Setup(engine::Animator& animator,
                              std::vector<std::shared_ptr<const engine::AnimatorController>> controllers) {
    _animator = animator;
    _overrideControllers = std::move(controllers);
}

void AnimatorOverrider::SetRandomOverride() {
    engine::Animator* animator = _animator.Get();
    if (!animator || _overrideControllers.empty()) return;
    // The upper bound counts as exclusive: three controllers give index 0, 1 or 2.
    const int i = engine::Random::Range(0, static_cast<int>(_overrideControllers.size()));
    animator->SetController(_overrideControllers[static_cast<std::size_t>(i)]);
}

} // namespace game
