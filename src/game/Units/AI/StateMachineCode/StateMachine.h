#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "game/Units/AI/StateMachineCode/IState.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace game {

/// Holds one object per state class and the active one. Every transition exits the old state before the
/// new one is entered; entering the active class again exits and re-enters it.
class StateMachine : public engine::Component {
public:
    /// Changes to the state of class TState and enters it.
    template <class TState> TState& Enter() {
        TState& state = ChangeState<TState>();
        state.Enter();
        return state;
    }
    /// Exits the active state (if any) and makes TState active without entering it.
    template <class TState> TState& ChangeState() {
        TState& next = GetState<TState>();
        if (_activeState) _activeState->Exit();
        _activeState = &next;
        return next;
    }
    /// The registered state of class TState. Looking up a class that was never registered is a bug.
    template <class TState> TState& GetState() const {
        static_assert(std::is_base_of_v<IState, TState>, "states implement IState");
        auto it = _states.find(std::type_index(typeid(TState)));
        ZOO_ASSERT(it != _states.end(), "state class not registered with this unit");
        return static_cast<TState&>(*it->second);
    }
    template <class TState> bool HasState() const {
        return _states.count(std::type_index(typeid(TState))) != 0;
    }
    template <class TState> bool IsActive() const {
        auto it = _states.find(std::type_index(typeid(TState)));
        return it != _states.end() && it->second.get() == _activeState;
    }
    IState* ActiveState() const { return _activeState; }

    /// A unit removed while in a state leaves it first, so queue places and subscriptions are given back.
    void OnDestroy() override;

protected:
    /// Registers the one state of class TState (at most once per unit).
    template <class TState, class... Args> TState& AddState(Args&&... args) {
        static_assert(std::is_base_of_v<IState, TState>, "states implement IState");
        auto key = std::type_index(typeid(TState));
        ZOO_ASSERT(_states.count(key) == 0, "a state class is registered once per unit");
        auto state = std::make_unique<TState>(std::forward<Args>(args)...);
        TState& ref = *state;
        _states.emplace(key, std::move(state));
        return ref;
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<IState>> _states;
    IState* _activeState = nullptr;
};

} // namespace game
