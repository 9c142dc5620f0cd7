#pragma once

#include "engine/core/Component.h"

namespace engine {
class ISaveStore;
}

namespace game {

class GameLoop;
class HeroUpgradesData;
class MoneyCounter;
class OpenedAnimalsData;
class OpenedWorkersData;
class SceneLoader;
class WorkersProgressData;

/// The shared assets a wipe puts back to their start values.
struct ProgressEraserSO {
    MoneyCounter* _moneyCounter = nullptr;
    OpenedWorkersData* _openedWorkers = nullptr;
    OpenedAnimalsData* _openedAnimals = nullptr;
    WorkersProgressData* _workersProgress = nullptr;
    HeroUpgradesData* _heroUpgradesData = nullptr;
    GameLoop* _gameLoop = nullptr;

    /// Wallet, animals, workers, worker levels, keeper levels, then the loop (the save handlers write the
    /// reset values as they are raised; the store is wiped right after).
    void Erase() const;
};

/// "Reset progress": wipes the park's progress and the whole save store, then builds the park again.
/// The player's own settings live in their own file and are left alone.
class ProgressEraser : public engine::Component {
public:
    ProgressEraserSO _progressEraserSo;
    engine::ISaveStore* _store = nullptr;

    void Awake() override;
    void Erase();
    int Erases() const { return _erases; }

private:
    SceneLoader* _sceneLoader = nullptr;
    int _erases = 0;
};

} // namespace game
