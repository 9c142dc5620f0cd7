/*
 * Ties a game target to a buy place: the purchase reports it achieved, and each wallet change
 * checks again whether it can be bought.
 */
#include "game/GameLoopCode/GameTargets/BuyPlaceGameTarget.h"

#include "game/BuyCode/BuyPlace.h"
#include "game/MoneyCode/MoneyCounter.h"

namespace game {

void BuyPlaceGameTarget::OnEnable() {
    GameTarget::OnEnable();
    if (_roomBuyPlace) _bought = _roomBuyPlace->SubscribeBought([this] { SetNextTarget(); });
    if (_moneyCounter)
        _walletChanged = _moneyCounter->Changed.Subscribe([this] { CheckAchievePossibility(); });
}

void BuyPlaceGameTarget::OnDisable() {
    GameTarget::OnDisable();
    if (_roomBuyPlace) _roomBuyPlace->UnsubscribeBought(_bought);
    if (_moneyCounter) _moneyCounter->Changed.Unsubscribe(_walletChanged);
}

void BuyPlaceGameTarget::CheckAchievePossibility() {
    const bool was = CanBeAchieved();
    const bool now = _roomBuyPlace && _roomBuyPlace->CanBeBought();
    SetCanBeAchieved(now);
    // Raised on the change from false to true only, so more money arriving while the place is
    // already buyable announces nothing.
    if (!was && now) AchieveBecamePossible.Raise(*this, WithCamera(), WithPointer());
}

} // namespace game
