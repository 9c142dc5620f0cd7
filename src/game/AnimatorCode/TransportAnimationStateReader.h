/*
 * Turns the exit of the drop state into a DropFinished event.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/AnimatorCode/IAnimationStateReader.h"

namespace game {

/// Reports the end of a ride model's drop animation.
class TransportAnimationStateReader : public engine::Component, public IAnimationStateReader {
public:
    // Has to match the state name in UnitAnimatorControllers.
    static constexpr const char* StateName = "drop";

    void OnStateEnter(int) override {}
    void OnStateExit(int stateHash) override {
        // The unit controller's standing-up state reports too, so the hash has to be checked.
        if (stateHash == _dropHash) DropFinished.Raise();
    }

    engine::Event<> DropFinished;

private:
    const int _dropHash = engine::Animator::StringToHash(StateName);
};

} // namespace game
