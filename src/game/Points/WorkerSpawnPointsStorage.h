#pragma once

#include "game/Points/PointsStorage.h"
#include "game/Points/WorkerSpawnPoint.h"

namespace game {

/// The spawn points of workers, one or more per kind.
class WorkerSpawnPointsStorage final : public PointsStorage<WorkerSpawnPoint> {
public:
    using PointsStorage<WorkerSpawnPoint>::GetPoint;
    /// The first point of that kind, available or not; nullptr when no point has it.
    WorkerSpawnPoint* GetPoint(WorkerType type) const {
        for (const auto& p : Points)
            if (p && p->Type == type) return p.Get();
        return nullptr;
    }
};

} // namespace game
