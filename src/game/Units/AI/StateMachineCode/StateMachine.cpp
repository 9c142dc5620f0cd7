/*
 * Clears _activeState before Exit, so IsActive is already false during it.
 */
#include "game/Units/AI/StateMachineCode/StateMachine.h"

namespace game {

void StateMachine::OnDestroy() {
    IState* active = _activeState;
    _activeState = nullptr;
    if (active) active->Exit();
}

} // namespace game
