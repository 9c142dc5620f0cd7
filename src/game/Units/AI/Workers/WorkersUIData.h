#pragma once

#include "game/Types/WorkerType.h"

#include <string>
#include <vector>

namespace game {

/// What the menu shows and charges for one worker kind.
struct WorkerUI {
    WorkerType Type = WorkerType::Cashier;
    std::string Icon; ///< a built-in sprite name
    std::string Title;
    int Cost = 0; ///< the hiring price
};

class WorkersUIData {
public:
    std::vector<WorkerUI> WorkersUI;

    /// The first card of that kind, or nullptr.
    const WorkerUI* GetWorkerData(WorkerType type) const {
        for (const WorkerUI& w : WorkersUI)
            if (w.Type == type) return &w;
        return nullptr;
    }
};

} // namespace game
