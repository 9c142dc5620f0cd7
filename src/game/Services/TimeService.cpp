#include "game/Services/TimeService.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/Extensions/Extensions.h"

#include <algorithm>

namespace game {

void TimeService::SetScale(float scale) {
    engine::Time& time = engine::Time::Get();
    time.SetTimeScale(scale);
    time.SetFixedDeltaTime(time.TimeScale() * BaseFixedStep);
}

void TimeService::Stop() {
    StopChange();
    SetScale(0.0f);
}

void TimeService::NormalizeFast() {
    StopChange();
    SetScale(1.0f);
}

void TimeService::SlowDown() {
    StartChange(_slowDownMultiplier, _slowDownSpeed);
}

void TimeService::Normalize() {
    StartChange(1.0f, _normalizeSpeed);
}

bool TimeService::IsChanging() const {
    return _change && IsActiveAndEnabled() && GetWorld().Routines().IsRunning(_change);
}

void TimeService::StopChange() {
    if (_change && IsAwake()) StopRoutine(_change);
    _change = {};
}

void TimeService::StartChange(float target, float speed) {
    StopChange();
    // A service that is not on a live object (handed out before start-up) cannot run routines.
    if (!IsActiveAndEnabled()) return;
    _change = StartRoutine(Change(target, speed));
}

engine::Routine TimeService::Change(float target, float speed) {
    engine::Time& time = engine::Time::Get();
    float current = time.TimeScale();
    if (current == target) co_return;
    const float sign = static_cast<float>(Extensions::GetSignForInterpolation(current, target));
    const float lower = std::min(current, target);
    const float upper = std::max(current, target);
    for (;;) {
        // The step uses the scaled frame time, so the slide slows as time slows. From a standstill there
        // is no scaled time at all; real time then gets the slide going instead of waiting for ever.
        float delta = time.DeltaTime();
        if (time.TimeScale() == 0.0f) delta = time.UnscaledDeltaTime();
        current = std::clamp(time.TimeScale() + speed * sign * delta, lower, upper);
        SetScale(current);
        if (current == target) co_return;
        co_await engine::NextFrame{};
    }
}

} // namespace game
