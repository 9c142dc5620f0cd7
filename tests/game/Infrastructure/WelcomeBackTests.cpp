#include "engine/platform/MemorySaveStore.h"
#include "game/Infrastructure/WelcomeBack.h"
#include "game/Types/WorkerType.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Why = game::CatchUpPlan::Why;

struct ClockCase {
    const char* Name;
    std::optional<std::int64_t> LastRan; ///< Unix seconds in the save; none: an older save
    std::int64_t Now;
    bool Workers;
    Why Reason;
    double Seconds;
};

constexpr std::int64_t kT = 1'800'000'000; // some day in 2027
const game::WelcomeBackSettings kSettings{60.0f, 3600.0f};

// The time away from the save's record and the clock the start reads: nothing for no time away, a short
// absence or a clock set back; the whole absence when someone works; the cap for longer ones (a clock that
// jumped ahead is one of those).
TEST(WelcomeBack, PlansTheCatchUpFromTheSavedClock) {
    const std::vector<ClockCase> cases = {
        {"older save without the record", std::nullopt, kT, true, Why::NoRecord, 0},
        {"no time away", kT, kT, true, Why::TooShort, 0},
        {"just under a minute", kT, kT + 59, true, Why::TooShort, 0},
        {"a minute", kT, kT + 60, true, Why::Away, 60},
        {"ten minutes", kT, kT + 600, true, Why::Away, 600},
        {"ten minutes, nobody hired", kT, kT + 600, false, Why::NothingWorks, 0},
        {"exactly the cap", kT, kT + 3600, true, Why::Away, 3600},
        {"beyond the cap", kT, kT + 3601, true, Why::Capped, 3600},
        {"clock jumped years ahead", kT, kT + 20LL * 365 * 86400, true, Why::Capped, 3600},
        {"clock set back a second", kT, kT - 1, true, Why::Backwards, 0},
        {"clock set back a day", kT, kT - 86400, true, Why::Backwards, 0},
    };
    for (const ClockCase& c : cases) {
        engine::MemorySaveStore store;
        if (c.LastRan) store.Save(game::LastRunningKey, game::ToRunningClock(*c.LastRan));
        if (c.Workers)
            store.SaveEnumList(game::OpenedWorkersData::SaveKey,
                               std::vector<game::WorkerType>{game::WorkerType::Cashier});
        const game::CatchUpPlan plan = game::PlanCatchUp(store, c.Now, kSettings);
        EXPECT_EQ(plan.Reason, c.Reason) << c.Name << ": " << game::Describe(plan);
        EXPECT_EQ(plan.Seconds, c.Seconds) << c.Name;
        EXPECT_FALSE(game::Describe(plan).empty()) << c.Name;
    }
}

TEST(WelcomeBack, RecordedClockRoundTripsAndABrokenRecordGivesNoCatchUp) {
    EXPECT_EQ(game::FromRunningClock(game::ToRunningClock(kT)), kT);
    EXPECT_EQ(game::ToRunningClock(0), 0) << "before 2020 reads as the clock's start, never negative";
    engine::MemorySaveStore store;
    store.SaveEnumList(game::OpenedWorkersData::SaveKey,
                       std::vector<game::WorkerType>{game::WorkerType::Cashier});
    store.Save(game::LastRunningKey, 12.5f); // not what the game writes
    EXPECT_EQ(game::PlanCatchUp(store, kT, kSettings).Reason, Why::NoRecord);
}

} // namespace
