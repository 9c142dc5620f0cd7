#pragma once

#include "bot/Activity.h"

namespace bot {

/// Calls the visitors' car whenever its button is offered: its passengers pay to look at the animals or
/// buy one, so a call always earns. The car's step of the target queue makes it the thing to do.
class CarActivity : public Activity {
public:
    static constexpr float SideScore = 32.0f; ///< above cleaning and butterflies, below earning for a step

    const char* Name() const override { return "car"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
