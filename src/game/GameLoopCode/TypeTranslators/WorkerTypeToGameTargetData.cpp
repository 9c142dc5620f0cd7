/*
 * Maps between menu targets and workers by scanning the rows in order. From worker to target the
 * upgrade flag is part of the key, so hiring and levelling the same worker are separate rows.
 */
#include "game/GameLoopCode/TypeTranslators/WorkerTypeToGameTargetData.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace game {

bool WorkerTypeToGameTargetData::HasWorkerType(GameTargetType type) const {
    return std::find_if(Data.begin(), Data.end(), [&](const WorkerTypeToGameTarget& r) {
               return r.GameTargetType == type;
           }) != Data.end();
}

// The returned reference points into Data, so it must not be kept across a change of that vector.
const WorkerTypeToGameTarget& WorkerTypeToGameTargetData::GetWorkerType(GameTargetType type) const {
    auto it = std::find_if(Data.begin(), Data.end(),
                           [&](const WorkerTypeToGameTarget& r) { return r.GameTargetType == type; });
    ZOO_ASSERT(it != Data.end(), "no worker translator row for this target");
    return *it;
}

GameTargetType WorkerTypeToGameTargetData::GetGameTargetType(WorkerType workerType, bool isUpgrade) const {
    auto it = std::find_if(Data.begin(), Data.end(), [&](const WorkerTypeToGameTarget& r) {
        return r.WorkerType == workerType && r.Upgrade == isUpgrade;
    });
    ZOO_ASSERT(it != Data.end(), "no worker translator row for this worker and upgrade flag");
    return it->GameTargetType;
}

// Uses the same match as GetGameTargetType. A result of None can also come from a row whose own
// target is None.
GameTargetType WorkerTypeToGameTargetData::FindGameTargetType(WorkerType workerType, bool isUpgrade) const {
    auto it = std::find_if(Data.begin(), Data.end(), [&](const WorkerTypeToGameTarget& r) {
        return r.WorkerType == workerType && r.Upgrade == isUpgrade;
    });
    return it == Data.end() ? GameTargetType::None : it->GameTargetType;
}

} // namespace game
