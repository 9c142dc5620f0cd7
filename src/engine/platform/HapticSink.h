#pragma once

namespace engine {

/// Vibration feedback. Fire and forget; the player's switch turns every emphasis off.
class HapticSink {
public:
    virtual ~HapticSink() = default;

    /// One short emphasis; amplitude and frequency from 0 to 1 (a device clamps what it cannot play).
    void Emphasis(float amplitude, float frequency) {
        if (_enabled) Emit(amplitude, frequency);
    }

    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsEnabled() const { return _enabled; }

protected:
    virtual void Emit(float amplitude, float frequency) = 0;

private:
    bool _enabled = true;
};

} // namespace engine
