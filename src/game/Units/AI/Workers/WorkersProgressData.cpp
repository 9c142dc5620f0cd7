/*
 * Keeps the roster of hired kinds and the level track of each kind. A hire or level change is
 * stored first and announced afterwards, so listeners that read back see the new value. Rows are
 * found by their Level number, not by their index.
 */
#include "engine/core/Assert.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"

#include <algorithm>

namespace game {

bool OpenedWorkersData::IsOpened(WorkerType type) const {
    return std::find(Workers.begin(), Workers.end(), type) != Workers.end();
}

void OpenedWorkersData::Add(WorkerType type, GameTargetType cardTarget) {
    Workers.push_back(type);
    NewWorkerOpened.Raise(type, cardTarget);
    Changed.Raise();
}

std::string WorkerProgressData::SaveKey() const {
    return std::string(ToString(Type)) + "WorkerProgressData";
}

const LevelData& WorkerProgressData::GetCurrentLevelData() const {
    auto it = std::find_if(LevelsData.begin(), LevelsData.end(),
                           [this](const LevelData& d) { return d.Level == CurrentLevel; });
    ZOO_ASSERT(it != LevelsData.end(), "worker level table has no row for the current level");
    return *it;
}

// A row's cost is the price of reaching it: at level 2 this returns the Cost of the row with Level
// 3.
int WorkerProgressData::GetNextLevelCost() const {
    auto it = std::find_if(LevelsData.begin(), LevelsData.end(),
                           [this](const LevelData& d) { return d.Level == CurrentLevel + 1; });
    ZOO_ASSERT(it != LevelsData.end(), "worker level table has no next level");
    return it->Cost;
}

// Reads only the last row, so the table must end with its highest level. An empty table gives
// false.
bool WorkerProgressData::IsMaxLevel() const {
    return !LevelsData.empty() && CurrentLevel == LevelsData.back().Level;
}

// Must not be called at the top level: ProgressChanged makes workers call GetCurrentLevelData,
// which needs a row for the new level.
void WorkerProgressData::IncreaseLevel() {
    ++CurrentLevel;
    ProgressChanged.Raise();
    Changed.Raise(*this);
}

void WorkerProgressData::ResetProgress() {
    CurrentLevel = 1;
    ProgressChanged.Raise();
    Changed.Raise(*this);
}

WorkerProgressData* WorkersProgressData::GetWorkerProgress(WorkerType type) {
    for (auto& p : WorkersProgress)
        if (p.Type == type) return &p;
    return nullptr;
}

const WorkerProgressData* WorkersProgressData::GetWorkerProgress(WorkerType type) const {
    for (const auto& p : WorkersProgress)
        if (p.Type == type) return &p;
    return nullptr;
}

void WorkersProgressData::ResetProgress() {
    for (auto& p : WorkersProgress)
        p.ResetProgress();
}

} // namespace game
