#pragma once

#include "game/Settings/MoveSettings.h"

namespace game {

/// How the car drives: up to its stop, the wait there, and off to where it vanishes.
struct CarSettings {
    float StopDuration = 8.0f; ///< seconds the car waits at the stop
    MoveSettings MoveSettingsToStopPoint{4.0f, engine::Ease::OutQuad};
    MoveSettings MoveSettingsToFinishPoint{4.0f, engine::Ease::InQuad};
};

} // namespace game
