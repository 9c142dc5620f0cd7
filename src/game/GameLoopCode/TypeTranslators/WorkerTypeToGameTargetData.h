#pragma once

#include "game/GameLoopCode/TypeTranslators/WorkerTypeToGameTarget.h"

#include <vector>

namespace game {

/// Which targets of the game loop are met in the menu by hiring or levelling a worker. The first matching
/// row wins; a lookup without a row (other than HasWorkerType) is a data error and stops the program.
class WorkerTypeToGameTargetData {
public:
    std::vector<WorkerTypeToGameTarget> Data;

    bool HasWorkerType(GameTargetType type) const;
    const WorkerTypeToGameTarget& GetWorkerType(GameTargetType type) const;
    GameTargetType GetGameTargetType(WorkerType workerType, bool isUpgrade) const;
    /// As GetGameTargetType, but None when there is no row (levelling a worker is not a target of every
    /// park).
    GameTargetType FindGameTargetType(WorkerType workerType, bool isUpgrade) const;
};

} // namespace game
