/*
 * Keeps clip names and levels instead of playing sound, so that what was requested can be read
 * back later.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void RecordingAudioBackend::Emit(const AudioClip& clip, float pitch, float volume, float outputVolume) {
    _played.push_back({clip.Name(), pitch, volume, outputVolume});
}

// Replaces the previous list; null loops are skipped.
void RecordingAudioBackend::EmitMusic(const std::vector<const AudioClip*>& loops, float volume) {
    _music.clear();
    for (const AudioClip* loop : loops)
        if (loop) _music.push_back(loop->Name());
    _musicVolumeHeard = volume;
}

} // namespace engine
