#pragma once

#include "engine/tween/Ease.h"

namespace game {

/// A straight move: how long it takes and how it eases.
struct MoveSettings {
    float Duration = 0.3f; ///< seconds
    engine::Ease Ease = engine::Ease::OutQuad;
};

} // namespace game
