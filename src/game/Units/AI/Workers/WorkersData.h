#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/Types/WorkerType.h"

#include <string>
#include <vector>

namespace game {

/// The unit template of a worker kind.
struct WorkerTemplate {
    WorkerType Type = WorkerType::Cashier;
    engine::Template Template;
};

struct WorkersData {
    std::vector<WorkerTemplate> Workers;

    /// The template of the first record of that kind; a kind without one is a content error.
    const engine::Template& GetWorkerTemplate(WorkerType type) const {
        for (const WorkerTemplate& w : Workers)
            if (w.Type == type) return w.Template;
        ZOO_ASSERT(false, "WorkersData has no template of this worker kind");
        return Workers.front().Template;
    }
    bool Has(WorkerType type) const {
        for (const WorkerTemplate& w : Workers)
            if (w.Type == type) return true;
        return false;
    }
};

/// Where a worker kind starts in a park and how it looks (authored with the park's upgrades).
struct WorkerPlacement {
    WorkerType Type = WorkerType::Cashier;
    engine::Vector2 Position{0}; ///< x, z
    float Facing = 0;            ///< degrees about the vertical axis
    std::string Uniform = "#2f8f5a";
    std::string WildArea; ///< catchers: the wild area that feeds their wing
};

} // namespace game
