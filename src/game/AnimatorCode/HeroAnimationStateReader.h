#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/AnimatorCode/IAnimationStateReader.h"

namespace game {

/// Reports the end of the keeper's stand-up animation (his movement gives input back on it).
class HeroAnimationStateReader : public engine::Component, public IAnimationStateReader {
public:
    static constexpr const char* StateName = "standing-up";

    void OnStateEnter(int) override {}
    void OnStateExit(int stateHash) override {
        if (stateHash == _standingUpHash) StoodUp.Raise();
    }

    engine::Event<> StoodUp;

private:
    const int _standingUpHash = engine::Animator::StringToHash(StateName);
};

} // namespace game
