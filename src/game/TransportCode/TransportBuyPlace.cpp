/*
 * Takes payment for the ride stand in parts and opens it once nothing is owed. Start restores the
 * outstanding sum and hands it to the BuyZone, whose PartPaid events save each new remainder.
 * SuccessfullyPaid opens the stand, raises Bought and destroys the place.
 */
#include "game/TransportCode/TransportBuyPlace.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuyCode/BuyZone.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"

#include <algorithm>

namespace game {

// False until Start has fetched the zone.
bool TransportBuyPlace::CanBeBought() const {
    return _buyZone && _buyZone->CanBeBought();
}

bool TransportBuyPlace::SellsCurrentTarget() const {
    return _gameLoop && _gameTarget && _gameTarget->TargetType() == _gameLoop->CurrentTargetType;
}

void TransportBuyPlace::ShowVisual(bool shown) {
    if (engine::SceneObject* visual = _visual.Get()) visual->SetActive(shown);
}

void TransportBuyPlace::Start() {
    ShowVisual(SellsCurrentTarget());
    _buyZone = GetComponent<BuyZone>();
    // With a price of 500, a saved 200 leaves 200 to pay. The max keeps the upper bound from
    // dropping below the lower one.
    _cost = _store && _store->Exists(SaveKey)
                ? _store->LoadIntInRange(SaveKey, _buyCost, 0, std::max(_buyCost, 0))
                : _buyCost;
    // Paid off in an earlier run, or free: the stand opens without raising Bought.
    if (_cost <= 0) {
        Open();
        Owner().Destroy();
        return;
    }
    if (engine::SceneObject* bought = _buyObj.Get()) bought->SetActive(false);
    if (!_buyZone) return;
    _buyZone->Init(_cost);
    if (_gameLoop)
        _newTarget = _gameLoop->NewTargetSet.Subscribe(
            [this](GameTargetType type) { ShowVisual(_gameTarget && type == _gameTarget->TargetType()); });
    _partPaid = _buyZone->PartPaid.Subscribe([this](int toPay) {
        _cost = toPay;
        if (_store) _store->Save(SaveKey, static_cast<std::int32_t>(toPay));
    });
    _paid = _buyZone->SuccessfullyPaid.Subscribe([this] {
        // Opened before Bought is raised, so listeners already find nothing left to pay.
        Open();
        Bought.Raise();
        Owner().Destroy();
    });
}

void TransportBuyPlace::Open() {
    _cost = 0;
    if (_store) _store->Save(SaveKey, static_cast<std::int32_t>(0));
    if (engine::SceneObject* bought = _buyObj.Get()) bought->SetActive(true);
}

void TransportBuyPlace::OnDestroy() {
    if (_gameLoop) _gameLoop->NewTargetSet.Unsubscribe(_newTarget);
    if (_buyZone) {
        _buyZone->PartPaid.Unsubscribe(_partPaid);
        _buyZone->SuccessfullyPaid.Unsubscribe(_paid);
    }
}

} // namespace game
