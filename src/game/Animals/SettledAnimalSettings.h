#pragma once

#include "game/Extensions/Range.h"

namespace game {

/// How settled animals wander in their rooms; shared by every settled animal of a park.
struct SettledAnimalSettings {
    float SettleDelay = 1.0f;     ///< seconds before the first wandering move after landing
    float MinMoveDistance = 1.0f; ///< the least distance of a new destination
    Range ChangePositionDelay{2.0f, 4.0f};
};

} // namespace game
