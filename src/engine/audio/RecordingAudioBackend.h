#pragma once

#include "engine/audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace engine {

/// Remembers every sound that would have been heard, for tests and headless runs.
class RecordingAudioBackend final : public IAudioBackend {
public:
    struct Entry {
        std::string ClipName;
        float Pitch = 1.0f;
        float Volume = 1.0f;       ///< as the caller asked
        float OutputVolume = 1.0f; ///< after the master volume
        bool operator==(const Entry&) const = default;
    };

    const std::vector<Entry>& Played() const { return _played; }
    void Clear() { _played.clear(); }
    /// The names of the music's loops now playing (empty: none) and the volume it plays at.
    const std::vector<std::string>& MusicLoops() const { return _music; }
    float MusicVolume() const { return _musicVolumeHeard; }

protected:
    void Emit(const AudioClip& clip, float pitch, float volume, float outputVolume) override;
    void EmitMusic(const std::vector<const AudioClip*>& loops, float volume) override;
    void EmitMusicVolume(float volume) override { _musicVolumeHeard = volume; }

private:
    std::vector<Entry> _played;
    std::vector<std::string> _music;
    float _musicVolumeHeard = 0.0f;
};

} // namespace engine
