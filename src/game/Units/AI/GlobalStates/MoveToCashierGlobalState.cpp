/*
 * Walks a unit through the cashier's queue and starts paying once it stands at the head with a
 * worker in the zone. Arrivals drive it: OnMoveComplete notices that the head is reached, and
 * moving up is just another walk that ends there. _queuePoint is the place held now, and Exit
 * gives it back along with both subscriptions.
 */
#include "game/Units/AI/GlobalStates/MoveToCashierGlobalState.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Units/AI/UnitAI.h"

namespace game {

void MoveToCashierGlobalState::Enter() {
    Cashier* cashier = _cashier.Get();
    DefaultPointsStorage* queue = cashier ? cashier->QueuePoints.Get() : nullptr;
    Point* point = queue ? queue->GetPoint() : nullptr;
    if (!point) {
        // Callers check for a free place first; should none be left, the unit goes without paying.
        EnterNextState();
        return;
    }
    _queuePoint.Reset(point);
    _unit.MoveToPoint(*point);
    _firstReleasedToken = queue->FirstPointReleased.Subscribe([this] { OnFirstPointReleased(); });
}

void MoveToCashierGlobalState::OnMoveComplete(const engine::Vector3& reachedPosition) {
    engine::Tweens::Kill(_unit.GetTransform());
    Point* point = _queuePoint.Get();
    if (!point) return;
    _unit.Rotate(point->TargetRotation);
    Cashier* cashier = _cashier.Get();
    Point* head = cashier && cashier->QueuePoints ? cashier->QueuePoints->GetFirstPoint() : nullptr;
    if (head && SameXZ(reachedPosition, head->Position())) OnCashierPositionReaching();
}

void MoveToCashierGlobalState::OnFirstPointReleased() {
    Cashier* cashier = _cashier.Get();
    Point* point = _queuePoint.Get();
    if (!cashier || !cashier->QueuePoints || !point) return;
    Point* closer = cashier->QueuePoints->TryToGetCloserPoint(*point);
    // When the same point comes back, the unit is sent to it again, which gives a fresh arrival.
    // On a real step forward, _queuePoint names the new place before the old one is released.
    if (closer != point) {
        _queuePoint.Reset(closer);
        point->Release();
    }
    _unit.MoveToPoint(*closer);
}

void MoveToCashierGlobalState::OnCashierPositionReaching() {
    Cashier* cashier = _cashier.Get();
    if (!cashier) return;
    if (cashier->IsWorkerInZone()) {
        StartPayProcess();
        return;
    }
    // OnFirstPointReleased can resend a waiting unit to the place it stands on, so the head may be
    // reached twice. The token check stops a second subscription, which would start payment twice.
    if (!_workerEnteredToken)
        _workerEnteredToken = cashier->WorkerEntered.Subscribe([this] { StartPayProcess(); });
}

void MoveToCashierGlobalState::StopWaitingForWorker() {
    if (Cashier* cashier = _cashier.Get()) cashier->WorkerEntered.Unsubscribe(_workerEnteredToken);
    _workerEnteredToken = {};
}

void MoveToCashierGlobalState::Exit() {
    StopWaitingForWorker();
    Cashier* cashier = _cashier.Get();
    if (cashier && cashier->QueuePoints)
        cashier->QueuePoints->FirstPointReleased.Unsubscribe(_firstReleasedToken);
    _firstReleasedToken = {};
    // Both subscriptions are gone by now, so freeing the head place cannot make this state move up
    // in the queue it is leaving.
    if (Point* point = _queuePoint.Get()) {
        _queuePoint.Reset();
        point->Release();
    }
}

} // namespace game
