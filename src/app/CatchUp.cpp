/*
 * Runs a stretch of park life at a fixed step with the sound off, and counts what happened.
 * CatchUpRun's constructor clears the tally, makes navigation deterministic and mutes the audio;
 * Advance then steps the world in slices of wall time until Done, and Finish puts sound and
 * navigation in order and reads the figures. CatchUp drives those same pieces in one blocking loop
 * and draws a progress bar between slices when a window is open.
 */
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
    // With $120 waiting, $50 of it paid during the run, this reads "$120 waiting at the desks ($50
    // of it new)". The bracket is dropped when nothing is new or when all of it is.
    lines.push_back(MoneyPaid > 0 && MoneyPaid < MoneyWaiting
                        ? fmt::format("${} waiting at the desks (${} of it new)", MoneyWaiting, MoneyPaid)
                        : fmt::format("${} waiting at the desks", MoneyWaiting));
    lines.push_back(fmt::format("{} {} sold", AnimalsSold, AnimalsSold == 1 ? "animal" : "animals"));
    lines.push_back(fmt::format("{} {} settled by the workers", SettledByWorkers,
                                SettledByWorkers == 1 ? "animal" : "animals"));
    return lines;
}

CatchUpRun::CatchUpRun(engine::World& world, double seconds, bool headless, engine::IAudioBackend* audio)
    : _world(world), _seconds(seconds), _headless(headless), _audio(audio) {
    world.GetOrAddSystem<game::ParkTally>().Reset();
    engine::NavMeshSystem::Of(world).SetDeterministic(true);
    // An hour of park life in a few seconds would be one long roar.
    _wasMuted = audio && audio->IsMuted();
    if (audio) audio->SetMuted(true);
}

CatchUpRun::~CatchUpRun() {
    // A run dropped halfway still gives back sound and navigation; after an explicit Finish this
    // does nothing, so a later mute by the player is not undone.
    if (!_finished) Finish();
}

bool CatchUpRun::Done() const {
    // Compared with the world's own clock, not with a start time taken here, so time the world has
    // already run counts towards the length. The slack keeps a clock a hair short of the end from
    // costing one more step.
    return _world.GetTime().UnscaledTime() + 1e-9 >= _seconds;
}

bool CatchUpRun::Advance(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        if (Done()) return true;
        // The budget is looked at after a step, so even a zero budget makes progress, and a slice
        // may overrun by one step.
        _world.Step(kFrame);
    } while (std::chrono::steady_clock::now() < until);
    return Done();
}

float CatchUpRun::Progress() const {
    // A length of zero has nothing to divide by and counts as complete.
    return _seconds > 0.0 ? static_cast<float>(std::min(1.0, _world.GetTime().UnscaledTime() / _seconds))
                          : 1.0f;
}

CatchUpSummary CatchUpRun::Finish() {
    _finished = true;
    if (_audio) _audio->SetMuted(_wasMuted);
    engine::NavMeshSystem::Of(_world).SetDeterministic(_headless);
    const game::ParkTally& tally = _world.GetOrAddSystem<game::ParkTally>();
    CatchUpSummary summary;
    // The last step may pass the end by part of a frame, and a closed window stops short of it;
    // the smaller value fits both.
    summary.Seconds = std::min(_seconds, _world.GetTime().UnscaledTime());
    summary.MoneyWaiting = game::MoneyWaitingAtDesks(_world);
    summary.MoneyPaid = tally.MoneyPaid;
    summary.AnimalsSold = tally.AnimalsSold;
    summary.SettledByWorkers = tally.SettledByWorkers;
    return summary;
}

CatchUpSummary CatchUp(engine::World& world, double seconds, bool headless, frontend::Frontend* window,
                       engine::IAudioBackend* audio) {
    CatchUpRun run(world, seconds, headless, audio);
    const bool shown = window && window->IsOpen();
    if (shown) window->DrawBusy(kWelcomeBackTitle, 0.0f);
    // The bar is drawn again about every 50 ms of work.
    while (!run.Advance(shown ? std::chrono::milliseconds(50) : std::chrono::hours(1))) {
        if (!shown) continue;
        window->DrawBusy(kWelcomeBackTitle, run.Progress());
        if (window->ShouldQuit()) break;
    }
    return run.Finish();
}

} // namespace app
