#include "game/GameLoopCode/GameLoopCorrector.h"

#include "game/GameLoopCode/GameLoop.h"
#include "game/MoneyCode/AnimalCostData.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Types/OpenedAnimalsData.h"

namespace game {

void GameLoopCorrector::Awake() {
    if (!_gameLoop) return;
    // The animals led to the room are not saved, so the settle target cannot be finished after a restart.
    if (_gameLoop->CurrentTargetType == GameTargetType::SettleToFoxRoom) _gameLoop->RollBackTarget();
}

void GameLoopCorrector::Start() {
    if (!_gameLoop || _gameLoop->CurrentTargetType != GameTargetType::FirstTakeCash) return;
    StartRoutine(PayFirstCash());
}

engine::Routine GameLoopCorrector::PayFirstCash() {
    // First frames run in no fixed order: wait one, so the desk has restored what it kept.
    co_await engine::NextFrame{};
    Cashier* cashier = _cashier.Get();
    if (!cashier || !_openedAnimalsData || !_animalCostData || _openedAnimalsData->Animals.empty()) co_return;
    if (_gameLoop->CurrentTargetType != GameTargetType::FirstTakeCash) co_return;
    // The first customer's payment survived the restart: that is the cash to take, and no more.
    if (cashier->Amount > 0) co_return;
    cashier->Pay(_animalCostData->GetAnimalCost(_openedAnimalsData->Animals.front()));
}

} // namespace game
