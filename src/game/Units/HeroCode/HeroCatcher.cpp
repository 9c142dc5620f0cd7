/*
 * Runs the base catch first, then moves the game loop on if its current target is catching an
 * animal.
 */
#include "game/Units/HeroCode/HeroCatcher.h"

#include "game/GameLoopCode/GameLoop.h"

namespace game {

void HeroCatcher::FinishCatching(WildAnimal& animal) {
    UnitCatcher::FinishCatching(animal);
    if (_gameLoop && _gameLoop->CurrentTargetType == GameTargetType::CatchAnimal) _gameLoop->SetNextTarget();
}

} // namespace game
