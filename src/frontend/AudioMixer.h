#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace frontend {

/// Mixes one-shot clips into a mono float stream: each play has its own pitch (a resampling rate) and
/// volume; the sum is limited to -1..1. Not thread-safe: the SDL backend locks the device around calls.
class AudioMixer {
public:
    static constexpr std::size_t MaxVoices = 32;

    explicit AudioMixer(int outputRate = 48000) : _rate(outputRate) { _voices.reserve(MaxVoices); }
    void SetOutputRate(int rate) { _rate = rate; }

    /// Starts the clip; when every voice is busy the oldest one gives way.
    void Play(const engine::AudioClip& clip, float pitch, float volume);
    /// Adds the next `frames` samples of every voice into `out` (zeroed first) and retires finished voices.
    void Mix(float* out, int frames);
    std::size_t ActiveVoices() const;

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> Samples;
        double Position = 0;
        double Step = 1;
        float Volume = 1;
        bool Done = false;
    };
    int _rate;
    std::vector<Voice> _voices;
};

} // namespace frontend
