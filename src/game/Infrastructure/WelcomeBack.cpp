/*
 * Decides how many seconds of play to make up for when the game starts after a break. The plan
 * compares the current time with the last running time in the save, then checks the length of the
 * absence and whether a worker is hired. The store is only read here; running the plan is left to
 * the caller. Separately, the money lying at the desks can be added up.
 */
#include "game/Infrastructure/WelcomeBack.h"

#include "engine/platform/ISaveStore.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace game {

namespace {
constexpr std::int64_t kClockEpoch = 1577836800; // 2020-01-01 00:00:00 UTC in Unix seconds
}

std::int32_t ToRunningClock(std::int64_t unixSeconds) {
    const std::int64_t v = unixSeconds - kClockEpoch;
    // Clamped while still 64-bit, so the narrowing cannot wrap. 1577836860 gives 60; a clock set
    // before 2020 gives 0, so such a time does not survive the trip back.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
}

std::int64_t FromRunningClock(std::int32_t value) {
    return kClockEpoch + value;
}

bool WorksWithoutKeeper(const engine::ISaveStore& store) {
    const std::optional<engine::SaveValue> v = store.Read(OpenedWorkersData::SaveKey);
    // A value of another type counts as no workers, the same as a missing key or an empty list.
    return v && v->Type == engine::SaveValueType::EnumList && !v->List.empty();
}

CatchUpPlan PlanCatchUp(const engine::ISaveStore& store, std::int64_t nowUnix,
                        const WelcomeBackSettings& settings) {
    CatchUpPlan plan;
    const std::optional<engine::SaveValue> last = store.Read(LastRunningKey);
    // The untouched plan already means NoRecord with zero seconds to run.
    if (!last || last->Type != engine::SaveValueType::Int) return plan;
    plan.AwaySeconds = static_cast<double>(nowUnix - FromRunningClock(last->Int));
    // Negative times must be tested first, or they would pass as TooShort. With the default
    // settings, 30 s away is TooShort, exactly 3600 s is Away in full, and 7200 s is Capped with
    // Seconds 3600 while AwaySeconds stays 7200.
    if (plan.AwaySeconds < 0.0) {
        plan.Reason = CatchUpPlan::Why::Backwards;
    } else if (plan.AwaySeconds < settings.MinAwaySeconds) {
        plan.Reason = CatchUpPlan::Why::TooShort;
    } else if (!WorksWithoutKeeper(store)) {
        plan.Reason = CatchUpPlan::Why::NothingWorks;
    } else if (plan.AwaySeconds > settings.MaxCatchUpSeconds) {
        plan.Reason = CatchUpPlan::Why::Capped;
        plan.Seconds = settings.MaxCatchUpSeconds;
    } else {
        plan.Reason = CatchUpPlan::Why::Away;
        plan.Seconds = plan.AwaySeconds;
    }
    return plan;
}

std::string Describe(const CatchUpPlan& plan) {
    switch (plan.Reason) {
    case CatchUpPlan::Why::NoRecord:
        return "no catch-up: the save does not say when the game last ran";
    case CatchUpPlan::Why::NothingWorks:
        return fmt::format("no catch-up: away {:.0f} s, but nobody in the park works without the keeper",
                           plan.AwaySeconds);
    case CatchUpPlan::Why::Backwards:
        return fmt::format(
            "no catch-up: the clock reads {:.0f} s before the game last ran (was it set back?)",
            -plan.AwaySeconds);
    case CatchUpPlan::Why::TooShort:
        return fmt::format("no catch-up: away only {:.0f} s", plan.AwaySeconds);
    case CatchUpPlan::Why::Away:
        return fmt::format("catching up on {:.0f} s away", plan.Seconds);
    case CatchUpPlan::Why::Capped:
        return fmt::format("catching up on {:.0f} s of {:.0f} s away (the most a catch-up runs)",
                           plan.Seconds, plan.AwaySeconds);
    }
    return {};
}

int MoneyWaitingAtDesks(engine::World& world) {
    int sum = 0;
    for (const Cashier* desk : world.Scenes().FindAll<Cashier>(true))
        if (!desk->Owner().IsDestroying()) sum += desk->Amount;
    return sum;
}

} // namespace game
