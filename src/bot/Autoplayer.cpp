/*
 * Turns the proposals of many activities into one stick position and at most one tap per frame.
 * Decide builds a View, collects intents, reports the winner back through Chosen and then carries
 * it out. Without novice hands it drives the real joystick; with them it writes to a private stick
 * and a captured tap name, which the hands then play out on the real controls.
 */
#include "bot/Autoplayer.h"

#include "bot/ButterflyActivity.h"
#include "bot/CarActivity.h"
#include "bot/CatchActivity.h"
#include "bot/CleaningActivity.h"
#include "bot/MenuActivity.h"
#include "bot/MoneyActivity.h"
#include "bot/ReleaseActivity.h"
#include "bot/RideActivity.h"
#include "bot/ServeActivity.h"
#include "bot/SettleActivity.h"

#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "game/Infrastructure/PlayedPark.h"

namespace bot {

namespace {
constexpr double kTapRepeat = 0.5; // a person taps the same button at most about twice a second
} // namespace

Autoplayer::Autoplayer(bool standardActivities) {
    if (!standardActivities) return;
    // The standard activities, one line each:
    Add(std::make_unique<MoneyActivity>());
    Add(std::make_unique<CatchActivity>());
    Add(std::make_unique<ReleaseActivity>());
    Add(std::make_unique<ServeActivity>());
    Add(std::make_unique<SettleActivity>());
    Add(std::make_unique<RideActivity>());
    Add(std::make_unique<CarActivity>());
    Add(std::make_unique<CleaningActivity>());
    Add(std::make_unique<ButterflyActivity>());
    Add(std::make_unique<MenuActivity>());
}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Add(std::unique_ptr<Activity> activity) {
    _activities.push_back(std::move(activity));
}

// Calling this again replaces the hands with fresh ones started from the new seed.
void Autoplayer::PlayAsNovice(std::uint64_t seed) {
    _hands.emplace(seed);
}

void Autoplayer::Tick(engine::World& world, engine::Joystick& joystick, const TapHandler& tap) {
    if (!_hands) {
        Decide(world, joystick, tap);
        return;
    }
    std::string tapped;
    // Centred first, so last frame's wish cannot linger on the private stick.
    _wanted.SetAxes(0, 0);
    // Only notes the name; the real handler goes to the hands below. One string is enough because
    // Decide taps at most once.
    Decide(world, _wanted, [&tapped](const std::string& name) {
        tapped = name;
        return true;
    });
    _hands->Act(world.GetTime().TimeSinceStart(), _wanted.RawInput(), tapped, joystick, tap);
}

void Autoplayer::Decide(engine::World& world, engine::Joystick& joystick, const TapHandler& tap) {
    const std::optional<engine::Vector3> hero = StickPilot::HeroPosition(world);
    // Without a keeper no activity is asked or told anything, so their chosen targets stay as they
    // were.
    if (!hero) {
        joystick.SetAxes(0, 0);
        _doing = "waiting for the park";
        _doingActivity.clear();
        return;
    }
    game::GameLoop* loop = nullptr;
    if (auto* park = world.GetSystem<game::PlayedPark>()) loop = &park->Loop();
    View view{world, *hero, world.GetTime().TimeSinceStart(), loop};
    view.Finished =
        loop && loop->CurrentTargetType == game::GameTargetType::None && loop->CurrentTargetsQueue.empty();

    std::optional<Intent> best;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < _activities.size(); ++i) {
        std::optional<Intent> intent = _activities[i]->Propose(view);
        if (!intent || intent->Score <= 0.0f) continue;
        // Strictly greater, so on equal scores the activity added first keeps the lead.
        if (!best || intent->Score > best->Score) {
            best = std::move(intent);
            bestIndex = i;
        }
    }
    // Runs even when nothing was proposed; then each activity hears false and can drop its target.
    for (std::size_t i = 0; i < _activities.size(); ++i)
        _activities[i]->Chosen(best && i == bestIndex);

    if (!best) {
        _pilot.Clear();
        joystick.SetAxes(0, 0);
        _doing = "nothing to do";
        _doingActivity.clear();
        return;
    }
    _doing = best->Label;
    _doingActivity = _activities[bestIndex]->Name();
    if (!best->Tap.empty()) {
        // A new name passes at once, the same name only after the pause: tapped at 10.0, it is
        // held back until 10.5. The handler's result is not looked at, so a tap no button took
        // also starts the pause.
        if (best->Tap != _lastTap || view.Time - _lastTapTime >= kTapRepeat) {
            _lastTap = best->Tap;
            _lastTapTime = view.Time;
            if (tap) tap(best->Tap);
        }
    }
    // A destination outranks a push. Intents with neither, such as holds and taps, centre the
    // stick.
    if (best->Destination) {
        _pilot.SetDestination(*best->Destination);
        _pilot.Steer(world, joystick);
    } else if (best->Push) {
        _pilot.Clear();
        joystick.SetAxes(best->Push->x, best->Push->z);
    } else {
        _pilot.Clear();
        joystick.SetAxes(0, 0);
    }
}

} // namespace bot
