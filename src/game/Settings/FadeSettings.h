#pragma once

#include "engine/tween/Ease.h"

namespace game {

/// A show and a hide fade.
struct FadeSettings {
    float ShowDuration = 0.2f; ///< seconds
    float HideDuration = 0.2f; ///< seconds
    engine::Ease Ease = engine::Ease::OutQuad;
};

} // namespace game
