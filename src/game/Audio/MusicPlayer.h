#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioClip;
class IAudioBackend;
} // namespace engine

namespace game {

/// Plays a park's music while the park is on: its loops start when it is enabled and stop when it is
/// disabled (a park switch or reload brings the other park's own loops).
class MusicPlayer : public engine::Component {
public:
    void Setup(engine::IAudioBackend* backend, const std::vector<engine::AudioClip>& loops, float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::IAudioBackend* _backend = nullptr;    // a device, not a scene thing
    std::vector<const engine::AudioClip*> _loops; // run-wide clips
    float _volume = 0.3f;
};

} // namespace game
