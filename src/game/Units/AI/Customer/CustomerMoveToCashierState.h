#pragma once

#include "game/Units/AI/GlobalStates/MoveToCashierGlobalState.h"

namespace game {

class CustomerAI;

/// A customer with its animal queues at the cashier and pays the animal's price once served.
class CustomerMoveToCashierState : public MoveToCashierGlobalState {
public:
    CustomerMoveToCashierState(CustomerAI& customer, Cashier& cashier);

    void Enter() override;

protected:
    void OnCashierPositionReaching() override;
    void StartPayProcess() override;
    void Pay() override;
    void EnterNextState() override;

private:
    CustomerAI& _customer;
    bool _paying = false;
};

} // namespace game
