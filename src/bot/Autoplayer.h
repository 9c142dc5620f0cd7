#pragma once

#include "bot/Activity.h"
#include "bot/NoviceHands.h"
#include "bot/StickPilot.h"
#include "engine/input/Joystick.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
} // namespace engine

namespace bot {

/// Plays the game as a person would: each frame it asks its activities what they would do, follows the
/// best proposal with the stick (walking along the navigation path, holding still or pushing) or a tap,
/// and nothing else. Same world, same seed, same play.
///
/// Score scale used by the activities: 100 the current target's own step, 50-90 what earns toward it,
/// 10-40 side activities, below 10 idle wandering.
class Autoplayer {
public:
    using TapHandler = std::function<bool(const std::string&)>; ///< true when a button took the tap

    /// With `standardActivities` off it knows nothing until activities are added (tests of one activity).
    explicit Autoplayer(bool standardActivities = true);
    ~Autoplayer();

    /// Plays as a person new to the game does: late, a little off aim, pausing now and then (see
    /// NoviceHands). Its hands' random numbers come from `seed`.
    void PlayAsNovice(std::uint64_t seed);
    bool IsNovice() const { return _hands.has_value(); }

    /// Adds an activity (the standard ones are added by the constructor).
    void Add(std::unique_ptr<Activity> activity);
    const std::vector<std::unique_ptr<Activity>>& Activities() const { return _activities; }

    /// Decides and acts for this frame; call before the world steps.
    void Tick(engine::World& world, engine::Joystick& joystick, const TapHandler& tap);

    /// What the keeper is doing or waiting for (the winning intent's label), "" before the first tick.
    const std::string& Doing() const { return _doing; }
    /// Name of the winning activity, or "" when nothing was proposed.
    const std::string& DoingActivity() const { return _doingActivity; }

    StickPilot& Pilot() { return _pilot; }

private:
    void Decide(engine::World& world, engine::Joystick& joystick, const TapHandler& tap);

    std::vector<std::unique_ptr<Activity>> _activities;
    std::optional<NoviceHands> _hands;
    engine::Joystick _wanted; // what the novice means to do, before the hands do it
    StickPilot _pilot;
    std::string _doing;
    std::string _doingActivity;
    std::string _lastTap;
    double _lastTapTime = -1e9;
};

} // namespace bot
