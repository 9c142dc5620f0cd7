#pragma once

#include "engine/core/Event.h"
#include "game/Types/WorkerType.h"

#include <string>
#include <vector>

namespace game {

/// One level of a worker: how fast it walks and runs, and the price of reaching it.
struct LevelData {
    int Level = 1;
    float Speed = 3.5f;             ///< navigation agent speed, world units per second
    float RunAnimationSpeed = 1.0f; ///< factor on the run animation
    int Cost = 0;
};

/// The level track of one worker kind. The level is the saved truth; the table is authored.
class WorkerProgressData {
public:
    WorkerType Type = WorkerType::Cashier;
    int CurrentLevel = 1;
    std::vector<LevelData> LevelsData; ///< by level, the first row is level 1

    engine::Event<> ProgressChanged;
    engine::Event<WorkerProgressData&> Changed;

    /// "{kind}WorkerProgressData", e.g. "CashierWorkerProgressData".
    std::string SaveKey() const;

    /// The first row of the current level.
    const LevelData& GetCurrentLevelData() const;
    /// The price of the next level; callers check IsMaxLevel first.
    int GetNextLevelCost() const;
    /// At the level of the last row of the table.
    bool IsMaxLevel() const;
    /// One level up, then ProgressChanged, then Changed.
    void IncreaseLevel();
    /// Back to level 1, with both events.
    void ResetProgress();
};

/// Every worker kind's level track.
class WorkersProgressData {
public:
    std::vector<WorkerProgressData> WorkersProgress;

    /// The first track of that kind, or nullptr.
    WorkerProgressData* GetWorkerProgress(WorkerType type);
    const WorkerProgressData* GetWorkerProgress(WorkerType type) const;
    void ResetProgress();
};

} // namespace game
