#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "game/AnimatorCode/IAnimationStateReader.h"

#include <memory>

namespace game {

/// A behaviour on animation states that passes their enter and exit to the IAnimationStateReader on the
/// animator's scene object (found on first use and kept). Without a reader the notice is dropped.
class AnimatorStateReporter : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    /// For AnimatorController::AddBehaviour.
    static std::unique_ptr<engine::StateMachineBehaviour> Make() {
        return std::make_unique<AnimatorStateReporter>();
    }

private:
    IAnimationStateReader* Reader(engine::Animator& animator);
    engine::Ref<IAnimationStateReader> _stateReader;
};

} // namespace game
