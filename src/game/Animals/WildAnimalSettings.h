#pragma once

#include "game/Extensions/Range.h"

namespace game {

/// Timing and distances of the wild animals' wandering, escaping and cooldown.
struct WildAnimalSettings {
    float CooldownTime = 3.0f;             ///< seconds a released animal cannot be caught
    float MinMoveDistance = 2.0f;          ///< least distance of a new wandering destination
    float MaxMoveDistance = 10.0f;         ///< how far an escaping animal runs
    Range ChangePositionDelay{2.0f, 4.0f}; ///< seconds between wandering destinations (Min to Max + 1)
    float HideCatchClosedUIDelay = 1.5f;   ///< seconds the locked sign stays up
};

} // namespace game
