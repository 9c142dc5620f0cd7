/*
 * Tries to pass the target, through the base class's SetNextTarget, when the desk reports its
 * first transfer, while the component is enabled.
 */
#include "game/GameLoopCode/GameTargets/CashierGameTarget.h"

#include "game/MoneyCode/Cashier.h"

namespace game {

void CashierGameTarget::OnEnable() {
    GameTarget::OnEnable();
    if (Cashier* c = _cashier.Get()) _token = c->FirstTransferStarted.Subscribe([this] { SetNextTarget(); });
}

void CashierGameTarget::OnDisable() {
    GameTarget::OnDisable();
    if (Cashier* c = _cashier.Get()) c->FirstTransferStarted.Unsubscribe(_token);
}

} // namespace game
