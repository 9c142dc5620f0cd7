#pragma once

#include "engine/core/Event.h"
#include "game/Units/AI/Workers/WorkerType.h"

#include <vector>

namespace game {

class WorkerBuyUI;

/// The roster: the worker kinds the player has hired, in hiring order. Shared by the whole run.
class OpenedWorkersData {
public:
    static constexpr const char* SaveKey = "OpenedWorkersData";

    std::vector<WorkerType> Workers;

    /// The menu's hiring card of the kind just hired.
    engine::Event<WorkerBuyUI&> NewWorkerOpened;
    engine::Event<> Changed;

    bool HasOpenedWorkers() const { return !Workers.empty(); }
    bool IsOpened(WorkerType type) const;
    /// Appends the card's kind (the menu offers only unhired kinds), raises NewWorkerOpened, then Changed.
    void Add(WorkerBuyUI& card);
    /// Empty roster; raises nothing.
    void Reset() { Workers.clear(); }
};

} // namespace game
