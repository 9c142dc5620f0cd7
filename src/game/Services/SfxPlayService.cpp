/*
 * Remembers the pitch set before Start as the default and sends non-empty clips to the backend.
 */
#include "game/Services/SfxPlayService.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"

namespace game {

void SfxPlayService::Start() {
    _defaultPitch = _pitch;
}

void SfxPlayService::Play(const engine::AudioClip& clip) {
    _pitch = _defaultPitch;
    if (_backend && !clip.IsEmpty()) _backend->PlayOneShot(clip, _pitch);
}

void SfxPlayService::Play(const engine::AudioClip& clip, float pitch) {
    // Stored even when nothing can play, so Pitch() still reports it.
    _pitch = pitch;
    if (_backend && !clip.IsEmpty()) _backend->PlayOneShot(clip, _pitch);
}

} // namespace game
