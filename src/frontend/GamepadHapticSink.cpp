/*
 * Splits one haptic emphasis into two motor strengths and a duration, then sends them to the
 * current gamepad.
 */
#include "frontend/GamepadHapticSink.h"

#include "engine/core/Math.h"
#include "frontend/Gamepads.h"

#include <cmath>

namespace frontend {

Rumble Rumble::For(float amplitude, float frequency) {
    const float a = std::isfinite(amplitude) ? engine::Clamp01(amplitude) : 0.0f;
    const float f = std::isfinite(frequency) ? engine::Clamp01(frequency) : 0.0f;
    Rumble r;
    r.Low = a * (1.0f - f);
    r.High = a * f;
    // Amplitude 1 gives 120 ms and 0.5 gives 75; zero or non-finite amplitude gives 0, which Emit
    // skips.
    r.Milliseconds = a > 0 ? static_cast<int>(std::lround(30.0f + 90.0f * a)) : 0;
    return r;
}

void GamepadHapticSink::Emit(float amplitude, float frequency) {
    const Rumble r = Rumble::For(amplitude, frequency);
    if (r.Milliseconds > 0) _pads.Rumble(r.Low, r.High, r.Milliseconds);
}

} // namespace frontend
