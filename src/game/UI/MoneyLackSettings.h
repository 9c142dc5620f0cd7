#pragma once

#include "engine/ui/Color.h"
#include "game/Settings/FadeSettings.h"

namespace game {

/// How a price text flashes when the wallet is short.
struct MoneyLackSettings {
    engine::Color EffectTextColor = engine::Rgb(0xff4040);
    game::FadeSettings FadeSettings{0.1f, 0.3f, engine::Ease::OutQuad};
    float ColoredDuration = 0.6f; ///< seconds the text stays in the effect colour after the last flash
};

} // namespace game
