#pragma once

namespace game {

/// Timing of catching, shared by the catchers that point to it; the catch-speed upgrade writes CatchTime.
struct CatchSettings {
    float CatchTime = 1.5f;                    ///< seconds an animal must stay in the ring
    float BigAnimalCatchTimeMultiplier = 2.0f; ///< factor on CatchTime for big animals
    float AbortDelay = 0.6f;                   ///< grace seconds outside the ring during a catch
};

} // namespace game
