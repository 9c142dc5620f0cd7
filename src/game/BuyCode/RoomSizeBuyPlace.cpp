/*
 * Offers a room's next size once two conditions hold, in whichever order they come: the room is
 * initialized, and the ShowBefore target is current or passed. Offer starts the zone a single
 * time. After that each full payment runs through OnPaid, which enlarges the room and then either
 * puts the next price on the same zone or retires the place. One save key per room serves all its
 * sizes, so the amount under it is replaced whenever another size goes on sale.
 */
#include "game/BuyCode/RoomSizeBuyPlace.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Data/RoomsSizeData.h"
#include "game/BuyCode/BuyZone.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"

#include <algorithm>

namespace game {

std::string RoomSizeBuyPlace::SaveKey() const {
    return SaveKeyFormat +
           std::string(ToString(_animalRoom ? _animalRoom->RoomType : AnimalRoomType::FoxRoom));
}

// Both lookups happen here because OnEnable subscribes to the zone and Offer needs the size data.
// The room must therefore be assigned before the object wakes.
void RoomSizeBuyPlace::Awake() {
    _buyZone = GetComponent<BuyZone>();
    if (_roomsSizeData && _animalRoom)
        _roomData = _roomsSizeData->GetAnimalRoomSizeData(_animalRoom->RoomType);
}

bool RoomSizeBuyPlace::ShowBeforeReached() const {
    return _gameLoop && (_gameLoop->CurrentTargetType == _showBefore || _gameLoop->IsPassed(_showBefore));
}

void RoomSizeBuyPlace::OnEnable() {
    if (_buyZone) {
        _partPaid = _buyZone->PartPaid.Subscribe([this](int remaining) {
            if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(remaining));
        });
        _paid = _buyZone->SuccessfullyPaid.Subscribe([this] { OnPaid(); });
    }
    // Offer tests the target itself, so a room that is initialized too early is left to the target
    // listener below.
    if (_animalRoom) _roomInitialized = _animalRoom->Initialized.Subscribe([this](AnimalRoom&) { Offer(); });
    // With the target already reached, the room's Initialized event is enough to lead to Offer.
    if (_gameLoop && !ShowBeforeReached()) {
        _listensToLoop = true;
        _newTarget = _gameLoop->NewTargetSet.Subscribe([this](GameTargetType type) {
            if (type == _showBefore && !_initialized && _animalRoom && _animalRoom->IsInitialized) Offer();
        });
    }
}

void RoomSizeBuyPlace::OnDisable() {
    if (_buyZone) {
        _buyZone->PartPaid.Unsubscribe(_partPaid);
        _buyZone->SuccessfullyPaid.Unsubscribe(_paid);
    }
    if (_animalRoom) _animalRoom->Initialized.Unsubscribe(_roomInitialized);
    // The flag remembers whether OnEnable subscribed. Asking ShowBeforeReached again would not
    // tell, since the target may have been reached in between.
    if (_listensToLoop && _gameLoop) _gameLoop->NewTargetSet.Unsubscribe(_newTarget);
    _listensToLoop = false;
}

// Gives 0 both when no larger size exists and when the room, its scaler or its size data is
// absent.
int RoomSizeBuyPlace::NextCost() const {
    const RoomSizeData* next = _roomData && _animalRoom && _animalRoom->Scaler
                                   ? _roomData->GetNextRoomSizeData(_animalRoom->Scaler->Size)
                                   : nullptr;
    return next ? next->Cost : 0;
}

void RoomSizeBuyPlace::Offer() {
    if (_initialized || !ShowBeforeReached() || !_animalRoom || !_animalRoom->Scaler || !_buyZone) return;
    // Tested before the store is read: buying the last size leaves an old amount under the key,
    // which must not be offered again.
    if (_animalRoom->Scaler->IsSizeMaxed()) {
        RetireAtLargestSize();
        return;
    }
    const RoomSizeData* next =
        _roomData ? _roomData->GetNextRoomSizeData(_animalRoom->Scaler->Size) : nullptr;
    if (!next) {
        // Nothing to sell after this size: never take money for it.
        Owner().Destroy();
        return;
    }
    if (_model) _model->SetActive(true);
    // A saved remainder never asks more than the next size costs.
    const int amount = _store && _store->Exists(SaveKey())
                           ? _store->LoadIntInRange(SaveKey(), next->Cost, 0, std::max(next->Cost, 0))
                           : next->Cost;
    Cost = amount;
    _buyZone->Init(amount);
    _initialized = true;
    // Also writes the full price on a first offer, so the key exists from the moment the place is
    // shown.
    if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(Cost));
}

void RoomSizeBuyPlace::OnPaid() {
    AnimalRoomScaler* scaler = _animalRoom && _animalRoom->Scaler ? _animalRoom->Scaler.Get() : nullptr;
    const RoomSizeData* next = scaler && _roomData ? _roomData->GetNextRoomSizeData(scaler->Size) : nullptr;
    if (!next) return;
    scaler->IncreaseSize(*next);
    Bought.Raise();
    if (scaler->IsSizeMaxed()) {
        RetireAtLargestSize();
        return;
    }
    // The price is looked up again from the scaler's size after the increase. SetNewCost is used
    // because Init is meant for one call, and the save replaces the remainder that belonged to the
    // size just bought.
    Cost = NextCost();
    _buyZone->SetNewCost(Cost);
    if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(Cost));
}

void RoomSizeBuyPlace::RetireAtLargestSize() {
    // Every size can be bought before the room's own size target comes up; without this the park could
    // never be finished once that target is current.
    if (_gameLoop && GameTarget) {
        const GameTargetType type = GameTarget->TargetType();
        const auto& queue = _gameLoop->CurrentTargetsQueue;
        // Only a target still waiting in the queue is touched, so one already passed, or a type of
        // None, changes nothing in the loop.
        const bool queued = type != GameTargetType::None && !_gameLoop->IsPassed(type) &&
                            std::find(queue.begin(), queue.end(), type) != queue.end();
        // The current target has to move the loop on to the next one; a later target is only
        // marked as passed and the current one stays.
        if (queued && _gameLoop->CurrentTargetType == type)
            _gameLoop->SetNextTarget();
        else if (queued)
            _gameLoop->SetTargetPassed(type);
    }
    Owner().Destroy();
}

bool RoomSizeBuyPlace::CanBeBought() const {
    return _initialized && _buyZone && _buyZone->CanBeBought();
}

bool RoomSizeBuyPlace::SellsCurrentTarget() const {
    return _initialized && _gameLoop && GameTarget &&
           GameTarget->TargetType() == _gameLoop->CurrentTargetType;
}

} // namespace game
