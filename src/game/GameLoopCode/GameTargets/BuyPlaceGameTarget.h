#pragma once

#include "engine/core/Ref.h"
#include "game/GameLoopCode/GameTarget.h"

namespace game {

class BuyPlace;
class MoneyCounter;

/// The target on a buy place (a room, a wing): achieved when the place is bought. It can be achieved
/// while the wallet covers the price, checked on every change of the wallet.
class BuyPlaceGameTarget : public GameTarget {
public:
    // Set up by the template before the object wakes.
    engine::Ref<BuyPlace> _roomBuyPlace;
    MoneyCounter* _moneyCounter = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void CheckAchievePossibility() override;

private:
    engine::EventToken _bought, _walletChanged;
};

} // namespace game
