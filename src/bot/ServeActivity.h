#pragma once

#include "bot/Activity.h"

namespace bot {

/// Serving the pay desks: stands in a desk's transfer zone while visitors queue there to pay or cash
/// lies on its pile, so they pay and the keeper takes the money.
class ServeActivity final : public Activity {
public:
    static constexpr float TargetScore = 100.0f; ///< taking the first cash is the current target
    static constexpr float ServeScore = 75.0f;   ///< visitors are waiting: money that earns toward the target
    static constexpr float CollectScore = 55.0f; ///< only cash lying on the pile
    static constexpr float InZoneDistance = 0.5f; ///< metres from the zone's centre that count as in it

    const char* Name() const override { return "serve"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
