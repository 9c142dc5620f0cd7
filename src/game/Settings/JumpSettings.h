#pragma once

#include "engine/tween/Ease.h"

namespace game {

/// A jump along arcs: the hop height, how long the whole jump takes and how many hops it makes.
struct JumpSettings {
    float Height = 1.0f;   ///< world units above the straight line
    float Duration = 0.4f; ///< seconds
    int JumpsNumber = 1;   ///< hops
    engine::Ease Ease = engine::Ease::OutQuad;
};

} // namespace game
