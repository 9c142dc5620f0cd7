#include "game/Units/AI/Workers/CashierAI.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/BuildingCode/Building.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/Point.h"

namespace game {

void CashierAI::OnEnable() {
    WorkerAI::OnEnable();
    _moveToken = MoveCompleted.Subscribe([this](const engine::Vector3&) { OnArrived(); });
}

void CashierAI::OnDisable() {
    MoveCompleted.Unsubscribe(_moveToken);
    WorkerAI::OnDisable();
}

void CashierAI::Start() {
    game::Building* building = Building();
    if (!building || !building->Cashier || !building->Cashier->WorkerPoint) return;
    MoveToPoint(*building->Cashier->WorkerPoint);
}

void CashierAI::OnArrived() {
    // The facing is read on arrival, so a changed place turns the worker only after its next walk.
    game::Building* building = Building();
    if (!building || !building->Cashier || !building->Cashier->WorkerPoint) return;
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::Rotate(t, building->Cashier->WorkerPoint->TargetRotation, 0.3f);
}

} // namespace game
