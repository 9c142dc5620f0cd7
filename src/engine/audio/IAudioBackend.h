#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

class AudioClip;

/// Where sounds are played: the SDL device in the game, a recorder in tests. The player's sound switch and
/// volume apply to everything played through it.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    /// Plays the clip once, over anything already playing. Pitch 1 is the clip as made; volume 0 to 1 is
    /// scaled by the master volume. Nothing is played while muted.
    void PlayOneShot(const AudioClip& clip, float pitch = 1.0f, float volume = 1.0f) {
        if (_muted) return;
        Emit(clip, pitch, volume, volume * _masterVolume);
    }

    void SetMasterVolume(float volume) {
        _masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    }
    float MasterVolume() const { return _masterVolume; }
    void SetMuted(bool muted) { _muted = muted; }
    bool IsMuted() const { return _muted; }

protected:
    /// `outputVolume` is `volume` times the master volume.
    virtual void Emit(const AudioClip& clip, float pitch, float volume, float outputVolume) = 0;

private:
    float _masterVolume = 1.0f;
    bool _muted = false;
};

} // namespace engine
