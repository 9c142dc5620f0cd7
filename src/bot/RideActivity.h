#pragma once

#include "bot/Activity.h"

namespace bot {

/// Takes the ride from the stand when the current target lies far off and the stand is near and ready,
/// and stands still on it until mounted.
class RideActivity : public Activity {
public:
    static constexpr float LongWalk = 25.0f;  ///< metres to the target that make a ride worth it
    static constexpr float NearStand = 12.0f; ///< metres to the stand that make a detour worth it

    const char* Name() const override { return "ride"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
