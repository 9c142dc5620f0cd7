#include "game/Units/AI/Customer/CustomerMoveToCashierState.h"

#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Customer/CustomerAISettings.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"

namespace game {

CustomerMoveToCashierState::CustomerMoveToCashierState(CustomerAI& customer, Cashier& cashier)
    : MoveToCashierGlobalState(customer, cashier), _customer(customer) {}

void CustomerMoveToCashierState::Enter() {
    _paying = false;
    _customer.RemoveTalkEmoji();
    MoveToCashierGlobalState::Enter();
}

void CustomerMoveToCashierState::OnCashierPositionReaching() {
    // The tutorial's first customer has been shown once it stands at the desk.
    if (ShowGameTarget* target = _customer.GameTarget();
        target && target->TargetType() != GameTargetType::None)
        target->Stop();
    MoveToCashierGlobalState::OnCashierPositionReaching();
}

void CustomerMoveToCashierState::StartPayProcess() {
    // Comes before the _paying test so that a repeated call also drops the worker subscription.
    StopWaitingForWorker();
    // Reaching the head again (the queue moved under it) must not pay twice.
    if (_paying) return;
    _paying = true;
    const CustomerAISettings& s = _customer.Settings();
    // With the default settings the payment comes at 0.4 s and the departure at 0.9 s. PayDelay
    // must stay the shorter one: once the state has been left, the IsActive test skips the
    // payment.
    _customer.CallWithDelay(
        [this] {
            if (_customer.IsActive<CustomerMoveToCashierState>()) Pay();
        },
        s.PayDelay);
    _customer.CallWithDelay(
        [this] {
            if (_customer.IsActive<CustomerMoveToCashierState>()) EnterNextState();
        },
        s.MoveToSpawnDelay);
}

void CustomerMoveToCashierState::Pay() {
    auto pay = [this] {
        if (Cashier* cashier = _cashier.Get()) cashier->Pay(_customer.TargetAnimalType(), _customer);
    };
    // The animal stayed in its room's saved count on the way here; it leaves it as the price is paid.
    if (AnimalRoom* room = _customer.TargetRoom())
        room->CompleteSale(_customer.TargetAnimalType(), pay);
    else
        pay();
    _customer.OnPay();
}

void CustomerMoveToCashierState::EnterNextState() {
    _customer.Enter<MoveToDestroyPointState>();
}

} // namespace game
