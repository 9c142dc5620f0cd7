#pragma once

#include "engine/core/Template.h"
#include "engine/ui/Color.h"

#include <string>

namespace game {

/// Emotes as small particle bursts that rise above a unit's head and then remove themselves.
class EmojiTemplates {
public:
    static engine::Template Burst(std::string name, const engine::Color& color, int particles = 10);
    static engine::Template Happy();  ///< warm yellow sparkles
    static engine::Template Love();   ///< pink hearts' colour
    static engine::Template Angry();  ///< red puffs
    static engine::Template Wonder(); ///< light blue sparkles
};

} // namespace game
