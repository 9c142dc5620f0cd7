#pragma once

#include "engine/core/World.h"
#include "game/Services/ParkTally.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class ISaveStore;
}

namespace game {

/// How the park catches up on the time the player was away (content Shared/WelcomeBack.json).
struct WelcomeBackSettings {
    /// Shorter absences are not worth a catch-up.
    float MinAwaySeconds = 60.0f;
    /// The longest catch-up, in game seconds: a longer absence (or a clock that jumped ahead) runs this.
    float MaxCatchUpSeconds = 3600.0f;
};

/// The save key that says when the game was last running: seconds since 2020-01-01 00:00 UTC, which an
/// int32 holds until the year 2088 (Unix seconds would overflow in 2038).
inline constexpr const char* LastRunningKey = "LastRunning";
/// Unix seconds to the key's clock, and back.
std::int32_t ToRunningClock(std::int64_t unixSeconds);
std::int64_t FromRunningClock(std::int32_t value);

/// What to do about the time away, decided before the park's first step.
struct CatchUpPlan {
    enum class Why {
        NoRecord,     ///< an older save, a new game or nothing saved yet
        NothingWorks, ///< nobody in the park works without the keeper
        Backwards,    ///< the clock reads earlier than the save's last running time
        TooShort,     ///< away less than the minimum
        Away,         ///< catches up on the whole time away
        Capped,       ///< away longer than the cap: catches up on the cap
    };
    Why Reason = Why::NoRecord;
    double Seconds = 0.0; ///< game seconds to run before the player takes over
    double AwaySeconds = 0.0;
};

/// Someone in the park works without the keeper: a worker is hired.
bool WorksWithoutKeeper(const engine::ISaveStore& store);
/// Reads the save's last running time and decides the catch-up for a start at `nowUnix`.
CatchUpPlan PlanCatchUp(const engine::ISaveStore& store, std::int64_t nowUnix,
                        const WelcomeBackSettings& settings);
/// One line for the log saying what the plan is and why.
std::string Describe(const CatchUpPlan& plan);

/// Money paid at the park's desks and not yet taken by the keeper.
int MoneyWaitingAtDesks(engine::World& world);

} // namespace game
