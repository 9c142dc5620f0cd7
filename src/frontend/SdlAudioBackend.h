#pragma once

#include "engine/audio/IAudioBackend.h"
#include "frontend/AudioMixer.h"

#include <cstdint>

namespace frontend {

/// Plays the game's clips on the default SDL audio device (mono float, mixed in the device callback).
/// Without a device it stays silent and says so in one log line (the sound library's own complaints are
/// kept off the terminal).
class SdlAudioBackend final : public engine::IAudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens the device; false (and one log line) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return _device != 0; }

protected:
    void Emit(const engine::AudioClip& clip, float pitch, float volume, float outputVolume) override;
    void EmitMusic(const std::vector<const engine::AudioClip*>& loops, float volume) override;
    void EmitMusicVolume(float volume) override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    std::uint32_t _device = 0;
    bool _ownsSubsystem = false;
    AudioMixer _mixer;
};

} // namespace frontend
