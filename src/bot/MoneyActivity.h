#pragma once

#include "bot/Activity.h"

namespace bot {

/// Money as a player handles it: picks up loose money lying about, and stands on the buy zone of the
/// current target once the wallet covers its price, or pays part of it where the zone keeps part
/// payments and no loose money is there to earn faster.
class MoneyActivity final : public Activity {
public:
    static constexpr float BuyScore = 100.0f;     ///< the target's own step
    static constexpr float PickUpScore = 60.0f;   ///< loose money earns toward it
    static constexpr float PartPayScore = 50.0f;  ///< below picking up and below other earning
    static constexpr float OnZoneDistance = 0.6f; ///< metres from a zone's centre that count as on it

    const char* Name() const override { return "money"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
