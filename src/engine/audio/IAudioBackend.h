#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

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

    /// Background music: the loops play one after another and round again, under the effects, at
    /// `volume` (0 to 1) while music is on. A new call replaces what played; no loops stop the music. The
    /// music has its own switch: the master volume (the sound switch) is for the effects.
    void PlayMusic(const std::vector<const AudioClip*>& loops, float volume) {
        _musicVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
        EmitMusic(loops, CurrentMusicVolume());
    }
    void SetMusicEnabled(bool enabled) {
        _musicEnabled = enabled;
        EmitMusicVolume(CurrentMusicVolume());
    }
    bool MusicEnabled() const { return _musicEnabled; }
    /// What the music plays at now: its volume while on, 0 while off.
    float CurrentMusicVolume() const { return _musicEnabled ? _musicVolume : 0.0f; }

protected:
    /// `outputVolume` is `volume` times the master volume.
    virtual void Emit(const AudioClip& clip, float pitch, float volume, float outputVolume) = 0;
    /// The music's loops (in playing order) and its volume; a backend without music ignores them.
    virtual void EmitMusic(const std::vector<const AudioClip*>& loops, float volume) {
        (void)loops;
        (void)volume;
    }
    /// The music's volume changed (switched on or off).
    virtual void EmitMusicVolume(float volume) { (void)volume; }

private:
    float _masterVolume = 1.0f;
    bool _muted = false;
    float _musicVolume = 0.0f;
    bool _musicEnabled = true;
};

} // namespace engine
