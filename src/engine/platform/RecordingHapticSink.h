#pragma once

#include "engine/platform/HapticSink.h"

#include <vector>

namespace engine {

/// Keeps every emphasis that would have reached the device, for tests and headless runs.
class RecordingHapticSink final : public HapticSink {
public:
    struct Entry {
        float Amplitude = 0.0f;
        float Frequency = 0.0f;
        bool operator==(const Entry&) const = default;
    };

    const std::vector<Entry>& Emitted() const { return _emitted; }
    void Clear() { _emitted.clear(); }

protected:
    void Emit(float amplitude, float frequency) override;

private:
    std::vector<Entry> _emitted;
};

} // namespace engine
