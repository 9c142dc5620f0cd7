/*
 * Sells a room through the BuyZone on its own object. Init picks the price, either the full cost
 * or the saved rest, hands it to the zone and subscribes to the zone's two payment events, which
 * drive everything afterwards. A part payment only rewrites the saved rest, while the full payment
 * opens the room's animals, raises Bought and destroys the object.
 */
#include "game/BuyCode/RoomBuyPlace.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuildingCode/Data/AnimalTypeToRoomTypeData.h"
#include "game/BuyCode/BuyZone.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Types/OpenedAnimalsData.h"

#include <algorithm>

namespace game {

void RoomBuyPlace::Init(AnimalRoomType roomType, int cost) {
    _roomType = roomType;
    _cost = cost;
    _buyZone = GetComponent<BuyZone>();
    if (!_buyZone) return;
    // What is left to pay lies between nothing and the whole price.
    const int amount = _store && _store->Exists(SaveKey())
                           ? _store->LoadIntInRange(SaveKey(), cost, 0, std::max(cost, 0))
                           : cost;
    // A room that costs 500 and has had 200 paid has 300 saved, so the zone asks for 300.
    _buyZone->Init(amount);
    _partPaid = _buyZone->PartPaid.Subscribe([this](int remaining) {
        if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(remaining));
    });
    _paid = _buyZone->SuccessfullyPaid.Subscribe([this] { OnPaid(); });
}

bool RoomBuyPlace::CanBeBought() const {
    return _buyZone && _buyZone->CanBeBought();
}

bool RoomBuyPlace::SellsCurrentTarget() const {
    return _gameLoop && GameTarget && GameTarget->TargetType() == _gameLoop->CurrentTargetType;
}

void RoomBuyPlace::OnPaid() {
    // The saved rest stays: the room exists from now on and its place is never made again.
    if (_openedAnimalsData && _animalTypeToRoomTypeData)
        for (AnimalType kind : _animalTypeToRoomTypeData->GetAnimalTypes(_roomType))
            _openedAnimalsData->Add(kind);
    // Raised after the animals are added, so listeners can already find them in the opened data,
    // and before the object is destroyed.
    Bought.Raise();
    Owner().Destroy();
}

void RoomBuyPlace::OnDestroy() {
    if (!_buyZone) return;
    _buyZone->PartPaid.Unsubscribe(_partPaid);
    _buyZone->SuccessfullyPaid.Unsubscribe(_paid);
}

} // namespace game
