/*
 * Runs a rest as one delayed routine on the owner, beside a plate that counts down by itself. The
 * routine's callback is what ends the rest; Left only works out the remaining time from _endsAt.
 */
#include "game/UI/CountdownCooldown.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/Services/CoroutineService.h"
#include "game/UI/DigitalTimer.h"

#include <algorithm>

namespace game {

void CountdownCooldown::SetTimer(DigitalTimer* timer) {
    _timer = timer;
}

void CountdownCooldown::HideTimer() const {
    if (auto* t = _timer.Get()) t->Hide();
}

void CountdownCooldown::Start(engine::Component& owner, const CoroutineService& coroutines, float seconds,
                              std::function<void()> ended) {
    _running = true;
    _endsAt = owner.GetWorld().GetTime().TimeSinceStart() + seconds;
    if (auto* t = _timer.Get()) {
        t->Show();
        t->ActivateTimer(seconds);
    }
    // Without this the earlier callback would cut the new rest short. A 20 second rest restarted
    // after 15 seconds ends at 35, not at 20.
    owner.StopRoutine(_routine);
    _routine = owner.StartRoutine(coroutines.CallWithDelay(
        [this, ended = std::move(ended)] {
            _routine = {};
            HideTimer();
            if (ended) ended();
            _running = false;
        },
        seconds));
}

float CountdownCooldown::Left(engine::World& world) const {
    if (!_running) return 0.0f;
    // The clamp covers the moment when the end time has passed but the callback has yet to run.
    return std::max(0.0f, static_cast<float>(_endsAt - world.GetTime().TimeSinceStart()));
}

} // namespace game
