#pragma once

namespace game {

/// How the keeper walks and rides. One shared asset: the speed upgrade overwrites MoveSpeed in place.
struct HeroMovementSettings {
    float MoveSpeed = 5.0f;                ///< world units per second at full stick deflection
    float TransportSpeedMultiplier = 1.6f; ///< factor on MoveSpeed while riding
    float TransportUseTime = 15.0f;        ///< seconds a ride lasts
    float RotationSpeed = 0.2f;            ///< per-frame turn factor, times the stick length, clamped to 1
    float MoveThreshold = 0.4f;            ///< 0 to 1: the smallest effective stick deflection
};

} // namespace game
