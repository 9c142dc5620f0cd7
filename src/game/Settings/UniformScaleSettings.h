#pragma once

#include "engine/tween/Ease.h"

namespace game {

/// A scale by a factor of a remembered scale.
struct UniformScaleSettings {
    float Modificator = 1.2f; ///< factor on the remembered scale
    float Duration = 0.2f;    ///< seconds
    engine::Ease Ease = engine::Ease::OutQuad;
};

} // namespace game
