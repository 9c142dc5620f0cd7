/*
 * Drives a text label from a coroutine that takes each frame's delta time off the remaining span
 * and writes the result as minutes and seconds.
 */
#include "game/UI/DigitalTimer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

void DigitalTimer::Show() {
    if (auto* panel = _panel.Get())
        panel->SetActive(true);
    else if (_textField)
        _textField->Owner().SetActive(true);
}

void DigitalTimer::Hide() {
    if (auto* panel = _panel.Get())
        panel->SetActive(false);
    else if (_textField)
        _textField->Owner().SetActive(false);
}

std::string DigitalTimer::Format(float seconds) {
    // Negative input counts as 0. For example, 125.9 gives 02:05, and 3661 gives 01:01 because the
    // full hour is dropped.
    const long long whole = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>((whole / 60) % 60),
                  static_cast<int>(whole % 60));
    return buffer;
}

void DigitalTimer::ActivateTimer(float duration) {
    StartRoutine(Countdown(duration));
}

engine::Routine DigitalTimer::Countdown(float duration) {
    float remaining = duration;
    while (true) {
        // The current frame's delta is taken off at once, so 20 seconds starts out as 00:19. The
        // inner max keeps the bounds in order for a negative duration, as std::clamp requires.
        remaining = std::clamp(remaining - GetWorld().GetTime().DeltaTime(), 0.0f, std::max(0.0f, duration));
        if (_textField) _textField->SetText(Format(remaining));
        // Checked after the text is set, so the label is left at 00:00.
        if (remaining <= 0.0f) co_return;
        co_await engine::NextFrame{};
    }
}

} // namespace game
