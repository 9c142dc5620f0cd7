#pragma once

#include "engine/core/Math.h"
#include "game/Types/GameTargetType.h"

#include <vector>

namespace game {

/// How the camera shows one target (or one caller, like the car on its first arrival).
struct CameraSettings {
    GameTargetType TargetType = GameTargetType::None;
    float Delay = 0.0f;                  ///< seconds between activation and the start of the flight
    float ShowTargetDuration = 2.0f;     ///< seconds the camera stays on the target
    float TransitionToDuration = 1.0f;   ///< blend time of the flight there (and of the timed flight back)
    float TransitionFromDuration = 0.8f; ///< blend time of the flight back after an early stop
    engine::Vector3 FollowOffset{0, 12, -9};
    engine::Vector3 AimOffset{0, 0, 0};
};

/// Every camera show of the game.
struct AllCamerasSettings {
    std::vector<CameraSettings> Settings;

    /// The first row for that type, or null (a data error for a target that asks for the camera).
    const CameraSettings* GetSettings(GameTargetType targetType) const {
        for (const CameraSettings& s : Settings)
            if (s.TargetType == targetType) return &s;
        return nullptr;
    }
};

} // namespace game
