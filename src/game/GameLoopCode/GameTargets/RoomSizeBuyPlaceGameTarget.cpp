/*
 * Listens for the buy place's Bought event while the component is enabled, and answers each
 * purchase by reporting this target achieved through SetNextTarget.
 */
#include "game/GameLoopCode/GameTargets/RoomSizeBuyPlaceGameTarget.h"

#include "game/BuyCode/BuyPlace.h"

namespace game {

void RoomSizeBuyPlaceGameTarget::OnEnable() {
    GameTarget::OnEnable();
    if (_roomSizeBuyPlace) _bought = _roomSizeBuyPlace->SubscribeBought([this] { SetNextTarget(); });
}

void RoomSizeBuyPlaceGameTarget::OnDisable() {
    GameTarget::OnDisable();
    if (_roomSizeBuyPlace) _roomSizeBuyPlace->UnsubscribeBought(_bought);
}

} // namespace game
