#pragma once

#include "engine/audio/AudioClip.h"

#include <algorithm>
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

    /// The music: these loops one after another, round again, under the voices. The volume glides to a
    /// new value over a moment, so switching the music on and off never clicks.
    void SetMusic(const std::vector<const engine::AudioClip*>& loops, float volume) {
        std::vector<Loop> prepared = PrepareMusic(loops);
        SetMusic(prepared, volume);
    }
    /// The same in two halves, so the copying can happen outside the device's lock.
    struct Loop {
        std::shared_ptr<const std::vector<float>> Samples;
        int SampleRate = engine::AudioClip::DefaultSampleRate;
    };
    static std::vector<Loop> PrepareMusic(const std::vector<const engine::AudioClip*>& loops);
    /// Takes `loops` and hands the loops played before back in it (freed by the caller, outside the lock).
    void SetMusic(std::vector<Loop>& loops, float volume);
    void SetMusicVolume(float volume) { _musicTarget = std::clamp(volume, 0.0f, 1.0f); }
    /// Which loop plays (0 before any) and how far into it, in its own samples.
    std::size_t MusicLoop() const { return _musicLoop; }
    double MusicPosition() const { return _musicPosition; }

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
    std::vector<Loop> _music;
    std::size_t _musicLoop = 0;
    double _musicPosition = 0;
    float _musicVolume = 0, _musicTarget = 0;
};

} // namespace frontend
