/*
 * Links a buy zone to the save store and the game loop. Awake starts the zone with the remaining
 * price, saves each part payment, and on full payment raises Bought and destroys the object.
 * Visibility follows the game target, so the object may be inactive for long stretches while its
 * subscriptions stay in force.
 */
#include "game/BuyCode/BuildingRoomBuyPlace.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuyCode/BuyZone.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"

#include <algorithm>

namespace game {

std::string BuildingRoomBuyPlace::SaveKey() const {
    return SaveKeyFormat + std::string(ToString(_wing));
}

void BuildingRoomBuyPlace::Awake() {
    _buyZone = GetComponent<BuyZone>();
    if (_buyZone) {
        // The saved remainder is loaded with the bounds 0 to the cost, so a cost of 500 gives 0 to
        // 500. The max keeps the upper bound from dropping below 0 if the cost is negative.
        const int amount = _store && _store->Exists(SaveKey())
                               ? _store->LoadIntInRange(SaveKey(), _cost, 0, std::max(_cost, 0))
                               : _cost;
        _buyZone->Init(amount);
        _partPaid = _buyZone->PartPaid.Subscribe([this](int remaining) {
            if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(remaining));
        });
        _paid = _buyZone->SuccessfullyPaid.Subscribe([this] {
            // Bought goes out before the destroy because the wing's handler still reads this
            // object's position.
            Bought.Raise();
            Owner().Destroy();
        });
    }
    if (!_gameLoop || !_gameTarget) return;
    // Listened to from creation on, also while hidden: the place shows itself when its target comes.
    _newTarget = _gameLoop->NewTargetSet.Subscribe([this](GameTargetType type) {
        if (_gameTarget && type == _gameTarget->TargetType()) Show(true);
    });
    const GameTargetType type = _gameTarget->TargetType();
    Show(!_gameLoop->IsPassed(type) && _gameLoop->CurrentTargetType == type);
}

void BuildingRoomBuyPlace::Show(bool shown) {
    Owner().SetActive(shown);
}

bool BuildingRoomBuyPlace::CanBeBought() const {
    return _buyZone && _buyZone->CanBeBought();
}

bool BuildingRoomBuyPlace::SellsCurrentTarget() const {
    return _gameLoop && _gameTarget && _gameTarget->TargetType() == _gameLoop->CurrentTargetType;
}

// Unsubscribing waits until here, since doing it on disable would leave a hidden place deaf to its
// target.
void BuildingRoomBuyPlace::OnDestroy() {
    if (_gameLoop) _gameLoop->NewTargetSet.Unsubscribe(_newTarget);
    if (_buyZone) {
        _buyZone->PartPaid.Unsubscribe(_partPaid);
        _buyZone->SuccessfullyPaid.Unsubscribe(_paid);
    }
}

} // namespace game
