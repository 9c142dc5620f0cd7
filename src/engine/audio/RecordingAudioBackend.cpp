/*
 * Appends one entry per unmuted play, copying the clip's name so entries outlive the clip.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void RecordingAudioBackend::Emit(const AudioClip& clip, float pitch, float volume, float outputVolume) {
    _played.push_back({clip.Name(), pitch, volume, outputVolume});
}

} // namespace engine
