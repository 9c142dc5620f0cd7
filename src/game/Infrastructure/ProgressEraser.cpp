/*
 * Resets a park's shared progress in memory, empties the save store, then asks for the current
 * scene again. The shared assets outlive scene reloads, so a reload alone would bring the old
 * progress back. Unset pointers are skipped, so a partly wired eraser still resets what it has.
 */
#include "game/Infrastructure/ProgressEraser.h"

#include "engine/platform/ISaveStore.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/SceneLoader.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/ServiceLocator.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"

namespace game {

void ProgressEraserSO::Erase() const {
    if (_moneyCounter) _moneyCounter->Reset();
    if (_openedAnimals) _openedAnimals->Reset();
    if (_openedWorkers) _openedWorkers->Reset();
    if (_workersProgress) _workersProgress->ResetProgress();
    if (_heroUpgradesData) _heroUpgradesData->ResetProgress();
    if (_gameLoop) _gameLoop->ResetProgress();
}

void ProgressEraser::Awake() {
    _sceneLoader = ServiceLocator::Get<SceneLoader>();
}

void ProgressEraser::Erase() {
    ++_erases;
    _progressEraserSo.Erase();
    // Has to follow the resets: wiping first would leave the values written by their save handlers
    // in the store.
    if (_store) _store->DeleteAll();
    if (_sceneLoader) _sceneLoader->ReloadCurrentScene();
}

} // namespace game
