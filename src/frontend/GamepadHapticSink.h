#pragma once

#include "engine/platform/HapticSink.h"

namespace frontend {

class Gamepads;

/// How a phone-style emphasis becomes a gamepad rumble: the frequency shares the amplitude between the
/// big low-frequency motor (frequency 0) and the small high-frequency one (frequency 1); stronger
/// emphases last a little longer, so light taps stay short ticks.
struct Rumble {
    float Low = 0;
    float High = 0;
    int Milliseconds = 0;
    static Rumble For(float amplitude, float frequency);
};

/// Haptic emphasis rendered on the current gamepad (the global switch lives in HapticSink).
class GamepadHapticSink final : public engine::HapticSink {
public:
    explicit GamepadHapticSink(Gamepads& pads) : _pads(pads) {}

protected:
    void Emit(float amplitude, float frequency) override;

private:
    Gamepads& _pads;
};

} // namespace frontend
