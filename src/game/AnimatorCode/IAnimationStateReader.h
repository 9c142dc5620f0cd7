#pragma once

namespace game {

/// Told by AnimatorStateReporter when an animation state that carries a reporter is entered or left;
/// the hash is the state's short-name hash (engine::Animator::StringToHash of its own name).
class IAnimationStateReader {
public:
    virtual ~IAnimationStateReader() = default;
    virtual void OnStateEnter(int stateHash) = 0;
    virtual void OnStateExit(int stateHash) = 0;
};

} // namespace game
