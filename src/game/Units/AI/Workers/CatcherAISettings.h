#pragma once

namespace game {

/// How a catcher worker paces itself.
struct CatcherAISettings {
    float CheckFrequency = 1.0f;         ///< seconds between the waiting catcher's settle checks
    float CatchStoppingDistance = 0.5f;  ///< while chasing an animal
    float SettleStoppingDistance = 0.2f; ///< while walking to a room or back to its spawn point
    float RotationTime = 0.4f;           ///< seconds of the turn at the spawn point
};

} // namespace game
