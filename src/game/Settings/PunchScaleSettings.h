#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace game {

/// An overshoot of the scale that settles back to where it started.
struct PunchScaleSettings {
    engine::Vector3 Punch{0.2f, 0.2f, 0.2f}; ///< added to the scale at the peak
    float Duration = 0.3f;                   ///< seconds
    int Vibrato = 10;                        ///< swings
    float Elasticity = 1.0f;                 ///< 0..1: how far each swing goes past the start scale
    engine::Ease Ease = engine::Ease::OutQuad;
};

} // namespace game
