#pragma once

#include "engine/core/Ref.h"
#include "game/GameLoopCode/GameTarget.h"

namespace game {

class Cashier;

/// On the pay desk: passed when the keeper starts taking the desk's first cash.
class CashierGameTarget : public GameTarget {
public:
    void SetCashier(Cashier& cashier) { _cashier = cashier; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<Cashier> _cashier;
    engine::EventToken _token;
};

} // namespace game
