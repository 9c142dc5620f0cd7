/*
 * Turns the stick and taps the autoplayer wants into later, slightly crooked ones. Each Act call
 * queues the wish with its time, carries out the queued ones that are old enough, moves the aim
 * error along, and then writes either the turned stick or, during a pause, zero. The queue is read
 * from its front, so `now` must not run backwards.
 */
#include "bot/NoviceHands.h"

#include "engine/input/Joystick.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace bot {

NoviceHands::NoviceHands(std::uint64_t seed) : _random(seed ^ 0x9e3779b97f4a7c15ull) {}

float NoviceHands::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(_random);
}

void NoviceHands::Act(double now, glm::vec2 wanted, const std::string& tap, engine::Joystick& joystick,
                      const TapHandler& tapHandler) {
    if (!_started) {
        _started = true;
        _nextPause = now + Uniform(PauseEveryMin, PauseEveryMax);
        _aimFromAt = _aimToAt = now;
    }
    _seen.push_back({now, wanted, tap});
    // What it saw a reaction time ago is what the thumb does now; taps are made in the order seen.
    while (!_seen.empty() && _seen.front().At <= now - ReactionDelay + 1e-9) {
        const Seen& s = _seen.front();
        _acting = s.Stick;
        if (!s.Tap.empty() && tapHandler) tapHandler(s.Tap);
        _seen.pop_front();
    }

    // The aim error drifts from one random value to the next.
    if (now >= _aimToAt) {
        // Starting from the value just reached keeps the error from jumping.
        _aimFrom = _aimTo;
        _aimFromAt = now;
        _aimTo = Uniform(-MaxAimError, MaxAimError);
        _aimToAt = now + Uniform(AimChangeMin, AimChangeMax);
    }
    const double span = _aimToAt - _aimFromAt;
    const float t = span > 0 ? static_cast<float>((now - _aimFromAt) / span) : 1.0f;
    _aim = _aimFrom + (_aimTo - _aimFrom) * t;

    if (now >= _nextPause) {
        _pauseUntil = now + Uniform(PauseForMin, PauseForMax);
        _nextPause = _pauseUntil + Uniform(PauseEveryMin, PauseEveryMax);
    }
    // Only the stick rests in a pause; the taps that were due have already been made above.
    if (Pausing(now)) {
        joystick.SetAxes(0, 0);
        return;
    }
    const float a = glm::radians(_aim), c = std::cos(a), s = std::sin(a);
    joystick.SetAxes(_acting.x * c - _acting.y * s, _acting.x * s + _acting.y * c);
}

} // namespace bot
