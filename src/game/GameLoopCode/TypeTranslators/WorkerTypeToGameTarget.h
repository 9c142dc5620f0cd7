#pragma once

#include "game/Types/GameTargetType.h"
#include "game/Types/WorkerType.h"

namespace game {

/// One row of the worker translator: hiring (or, with Upgrade, levelling) this worker is this target.
struct WorkerTypeToGameTarget {
    game::GameTargetType GameTargetType = game::GameTargetType::None;
    game::WorkerType WorkerType = game::WorkerType::Cashier;
    bool Upgrade = false;
};

} // namespace game
