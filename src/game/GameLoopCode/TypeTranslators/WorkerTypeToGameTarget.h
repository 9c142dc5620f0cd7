#pragma once

#include "game/GameLoopCode/GameTargetType.h"
#include "game/Units/AI/Workers/WorkerType.h"

namespace game {

/// One row of the worker translator: hiring (or, with Upgrade, levelling) this worker is this target.
struct WorkerTypeToGameTarget {
    game::GameTargetType GameTargetType = game::GameTargetType::None;
    game::WorkerType WorkerType = game::WorkerType::Cashier;
    bool Upgrade = false;
};

} // namespace game
