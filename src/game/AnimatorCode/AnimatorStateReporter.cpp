/*
 * Forwards state enter and exit, as a short-name hash, to a reader looked up on the animator's
 * owner.
 */
#include "game/AnimatorCode/AnimatorStateReporter.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace game {

IAnimationStateReader* AnimatorStateReporter::Reader(engine::Animator& animator) {
    // Kept whichever animator comes next, so one reporter should serve one animator; while none is
    // found, each notice searches again.
    if (!_stateReader) _stateReader.Reset(animator.Owner().GetComponent<IAnimationStateReader>());
    return _stateReader.Get();
}

void AnimatorStateReporter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (auto* reader = Reader(animator)) reader->OnStateEnter(state.ShortNameHash);
}

void AnimatorStateReporter::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (auto* reader = Reader(animator)) reader->OnStateExit(state.ShortNameHash);
}

} // namespace game
