#include "game/GameLoopCode/GameLoopCorrector.h"

#include "game/Animals/OpenedAnimalsData.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/MoneyCode/AnimalCostData.h"
#include "game/MoneyCode/Cashier.h"

namespace game {

void GameLoopCorrector::Awake() {
    if (!_gameLoop) return;
    // The animals led to the room are not saved, so the settle target cannot be finished after a restart.
    if (_gameLoop->CurrentTargetType == GameTargetType::SettleToFoxRoom) _gameLoop->RollBackTarget();
}

void GameLoopCorrector::Start() {
    if (!_gameLoop || _gameLoop->CurrentTargetType != GameTargetType::FirstTakeCash) return;
    Cashier* cashier = _cashier.Get();
    if (!cashier || !_openedAnimalsData || !_animalCostData || _openedAnimalsData->Animals.empty()) return;
    cashier->Pay(_animalCostData->GetAnimalCost(_openedAnimalsData->Animals.front()));
}

} // namespace game
