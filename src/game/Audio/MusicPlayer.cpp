/*
 * Hands the audio backend a set of loops on enabling and an empty set on disabling; Setup keeps
 * only pointers, so the clips passed in must outlive their use here.
 */
#include "game/Audio/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"

namespace game {

void MusicPlayer::Setup(engine::IAudioBackend* backend, const std::vector<engine::AudioClip>& loops,
                        float volume) {
    _backend = backend;
    _loops.clear();
    for (const engine::AudioClip& loop : loops)
        _loops.push_back(&loop);
    _volume = volume;
    // Covers a Setup after OnEnable, which had no backend yet.
    if (_backend && IsActiveAndEnabled()) _backend->PlayMusic(_loops, _volume);
}

void MusicPlayer::OnEnable() {
    if (_backend) _backend->PlayMusic(_loops, _volume);
}

void MusicPlayer::OnDisable() {
    if (_backend) _backend->PlayMusic({}, _volume);
}

} // namespace game
