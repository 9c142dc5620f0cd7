#include "app/CatchUp.h"

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "frontend/Frontend.h"
#include "game/Infrastructure/WelcomeBack.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace app {

namespace {
constexpr float kFrame = 1.0f / 60.0f; // the headless run's step
}

std::vector<std::string> CatchUpSummary::Lines() const {
    std::vector<std::string> lines;
    lines.push_back(MoneyPaid > 0 && MoneyPaid < MoneyWaiting
                        ? fmt::format("${} waiting at the desks (${} of it new)", MoneyWaiting, MoneyPaid)
                        : fmt::format("${} waiting at the desks", MoneyWaiting));
    lines.push_back(fmt::format("{} {} sold", AnimalsSold, AnimalsSold == 1 ? "animal" : "animals"));
    lines.push_back(fmt::format("{} {} settled by the workers", SettledByWorkers,
                                SettledByWorkers == 1 ? "animal" : "animals"));
    return lines;
}

CatchUpSummary CatchUp(engine::World& world, double seconds, bool headless, frontend::Frontend* window,
                       engine::IAudioBackend* audio) {
    game::ParkTally& tally = world.GetOrAddSystem<game::ParkTally>();
    tally.Reset();
    engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(world);
    nav.SetDeterministic(true);
    // An hour of park life in a few seconds would be one long roar.
    const bool wasMuted = audio && audio->IsMuted();
    if (audio) audio->SetMuted(true);
    const bool shown = window && window->IsOpen();
    auto lastShown = std::chrono::steady_clock::now();
    if (shown) window->DrawBusy(kWelcomeBackTitle, 0.0f);
    while (world.GetTime().UnscaledTime() + 1e-9 < seconds) {
        world.Step(kFrame);
        if (!shown) continue;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastShown < std::chrono::milliseconds(50)) continue;
        lastShown = now;
        window->DrawBusy(kWelcomeBackTitle, static_cast<float>(world.GetTime().UnscaledTime() / seconds));
        if (window->ShouldQuit()) break;
    }
    if (audio) audio->SetMuted(wasMuted);
    nav.SetDeterministic(headless);

    CatchUpSummary summary;
    summary.Seconds = std::min(seconds, world.GetTime().UnscaledTime());
    summary.MoneyWaiting = game::MoneyWaitingAtDesks(world);
    summary.MoneyPaid = tally.MoneyPaid;
    summary.AnimalsSold = tally.AnimalsSold;
    summary.SettledByWorkers = tally.SettledByWorkers;
    return summary;
}

} // namespace app
