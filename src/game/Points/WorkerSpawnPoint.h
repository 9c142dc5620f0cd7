#pragma once

#include "game/Points/Point.h"
#include "game/Types/WorkerType.h"

namespace game {

/// Where a worker of one kind is spawned.
class WorkerSpawnPoint : public Point {
public:
    WorkerSpawnPoint() = default;
    explicit WorkerSpawnPoint(WorkerType type) : Type(type) {}
    WorkerType Type = WorkerType::Cashier;
};

} // namespace game
