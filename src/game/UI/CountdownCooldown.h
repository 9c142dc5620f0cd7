#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace engine {
class Component;
class World;
} // namespace engine

namespace game {

class CoroutineService;
class DigitalTimer;

/// A rest after use with a countdown plate over the thing that rests (the car's call button, the ride
/// stand): the plate shows the time left and goes when the rest is over.
class CountdownCooldown {
public:
    void SetTimer(DigitalTimer* timer);
    void HideTimer() const;

    /// Starts a rest of `seconds` on `owner`'s routines (a rest still running starts over). When it ends,
    /// the plate goes, then `ended` runs, then the rest is over.
    void Start(engine::Component& owner, const CoroutineService& coroutines, float seconds,
               std::function<void()> ended = {});
    bool Running() const { return _running; }
    /// Seconds of the rest still to run (0 when there is none).
    float Left(engine::World& world) const;

private:
    engine::Ref<DigitalTimer> _timer;
    bool _running = false;
    double _endsAt = 0;
    engine::RoutineHandle _routine;
};

} // namespace game
