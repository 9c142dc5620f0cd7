#pragma once

#include "game/Settings/JumpSettings.h"

namespace game {

/// How an animal put down on the ground behaves; shared by every pickable animal of a park.
struct PickableAnimalSettings {
    float InteractionDuration = 0.6f;  ///< seconds the keeper stands next to it to pick it up
    float DestroyDelay = 20.0f;        ///< seconds on the ground before it disappears
    ::game::JumpSettings JumpSettings; ///< the drop
};

} // namespace game
