#include "frontend/SdlAudioBackend.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <string>

namespace frontend {

namespace {

#ifndef __EMSCRIPTEN__ // a page has no ALSA, and no dlopen
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// On a machine without a sound card the ALSA library SDL loads writes a screen of its own errors to
// stderr before SDL gives up; the player gets our one line instead. The handler is set in the very library
// SDL will load (dlopen hands out the loaded instance), which stays loaded so the setting holds.
void SilenceAlsa() {
#ifndef __EMSCRIPTEN__
    static const bool silenced = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false; // no ALSA, so SDL will not use it either
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&IgnoreAlsaError) == 0;
    }();
    (void)silenced;
#endif
}

} // namespace

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open() {
    if (_device) return true;
    SilenceAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::Log::Warning(std::string("sound: no audio device (") + SDL_GetError() +
                                 "), playing silently");
            return false;
        }
        _ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512; // about 10 ms: effects follow the action closely
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!_device) {
        engine::Log::Warning(std::string("sound: no audio device (") + SDL_GetError() +
                             "), playing silently");
        if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSubsystem = false;
        return false;
    }
    _mixer.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (_device) SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsSubsystem = false;
}

void SdlAudioBackend::Emit(const engine::AudioClip& clip, float pitch, float, float outputVolume) {
    if (!_device) return;
    SDL_LockAudioDevice(_device);
    _mixer.Play(clip, pitch, outputVolume);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioBackend::EmitMusic(const std::vector<const engine::AudioClip*>& loops, float volume) {
    // The samples are copied here, on the game's thread; the device only reads them.
    if (!_device) return;
    std::vector<AudioMixer::Loop> prepared = AudioMixer::PrepareMusic(loops);
    SDL_LockAudioDevice(_device);
    _mixer.SetMusic(prepared, volume); // `prepared` now holds the old loops, freed after the unlock
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioBackend::EmitMusicVolume(float volume) {
    if (!_device) return;
    SDL_LockAudioDevice(_device);
    _mixer.SetMusicVolume(volume);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

} // namespace frontend
