#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

namespace engine {
class Joystick;
}

namespace bot {

/// A person's thumb between what the autoplayer decides and the stick: it acts on what it saw
/// ReactionDelay seconds ago, aims off by an error that wanders slowly, and now and then lets go for a
/// moment. Its own random numbers (from the seed it is given) leave the game's untouched, so a seed still
/// plays the same game every time.
class NoviceHands {
public:
    using TapHandler = std::function<bool(const std::string&)>;

    explicit NoviceHands(std::uint64_t seed);

    float ReactionDelay = 0.3f;  ///< seconds from seeing to acting
    float MaxAimError = 25.0f;   ///< degrees either way
    float AimChangeMin = 0.4f;   ///< seconds a new aim error takes at the least...
    float AimChangeMax = 1.2f;   ///< ...and at the most
    float PauseEveryMin = 7.0f;  ///< seconds between pauses, at the least...
    float PauseEveryMax = 16.0f; ///< ...and at the most
    float PauseForMin = 0.5f;    ///< how long a pause lasts, at the least...
    float PauseForMax = 1.6f;    ///< ...and at the most

    /// `wanted`: the stick the autoplayer wants now; `tap`: the button it taps now ("" for none). Sets
    /// the stick, and taps, as the person does at `now`.
    void Act(double now, glm::vec2 wanted, const std::string& tap, engine::Joystick& joystick,
             const TapHandler& tapHandler);

    /// The stick's aim error now, degrees (for tests).
    float AimError() const { return _aim; }
    bool Pausing(double now) const { return now < _pauseUntil; }

private:
    struct Seen {
        double At = 0;
        glm::vec2 Stick{0.0f};
        std::string Tap;
    };
    float Uniform(float lo, float hi);

    std::mt19937_64 _random;
    std::deque<Seen> _seen;
    glm::vec2 _acting{0.0f};
    bool _started = false;
    float _aim = 0, _aimFrom = 0, _aimTo = 0;
    double _aimFromAt = 0, _aimToAt = 0;
    double _nextPause = 0, _pauseUntil = -1;
};

} // namespace bot
