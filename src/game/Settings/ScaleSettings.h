#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace game {

/// A scale to a fixed local scale.
struct ScaleSettings {
    engine::Vector3 Scale{1, 1, 1}; ///< target local scale
    float Duration = 0.2f;          ///< seconds
    engine::Ease Ease = engine::Ease::OutQuad;
};

} // namespace game
