#pragma once

#include "engine/core/Template.h"

#include <vector>

namespace game {

/// A set of emotes and the chance that a try shows one.
struct EmojisData {
    int ShowChance = 100;                 ///< percent
    std::vector<engine::Template> Emojis; ///< particle-effect templates
};

} // namespace game
