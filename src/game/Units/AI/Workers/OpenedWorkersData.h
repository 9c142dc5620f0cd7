#pragma once

#include "engine/core/Event.h"
#include "game/Types/GameTargetType.h"
#include "game/Types/WorkerType.h"

#include <vector>

namespace game {

/// The roster: the worker kinds the player has hired, in hiring order. Shared by the whole run.
class OpenedWorkersData {
public:
    static constexpr const char* SaveKey = "OpenedWorkersData";

    std::vector<WorkerType> Workers;

    /// The kind just hired and the target of the menu card that hired it.
    engine::Event<WorkerType, GameTargetType> NewWorkerOpened;
    engine::Event<> Changed;

    bool HasOpenedWorkers() const { return !Workers.empty(); }
    bool IsOpened(WorkerType type) const;
    /// Appends the kind (the menu offers only unhired kinds), raises NewWorkerOpened, then Changed.
    void Add(WorkerType type, GameTargetType cardTarget);
    /// Empty roster; raises nothing.
    void Reset() { Workers.clear(); }
};

} // namespace game
