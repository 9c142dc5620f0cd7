#pragma once

#include "engine/core/Component.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Audio/SfxData.h"
#include "game/Services/IRegistrable.h"

namespace engine {
class AudioClip;
class IAudioBackend;
} // namespace engine

namespace game {

/// Plays the game's short sound effects through one source; fire and forget.
///     _sfx->Play(_sfx->SfxData->Give);
class SfxPlayService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "SfxPlayService";

    void Start() override;

    /// Back to the default pitch, then the clip once, over anything already playing.
    void Play(const engine::AudioClip& clip);
    /// The clip once at this pitch; the pitch stays until the next Play.
    void Play(const engine::AudioClip& clip, float pitch);
    /// The source's current pitch.
    float Pitch() const { return _pitch; }

    /// The clip set callers pick from.
    const game::SfxData* SfxData = &game::SfxData::Standard();

    /// Where the source plays (the app's device or a recorder); silent without one.
    void SetBackend(engine::IAudioBackend* backend) { _backend = backend; }
    /// The source's pitch as set up; the default pitch is read from it on the first frame.
    void SetSourcePitch(float pitch) { _pitch = pitch; }

private:
    engine::IAudioBackend* _backend = nullptr;
    float _pitch = 1.0f;
    float _defaultPitch = 1.0f;
};

} // namespace game
