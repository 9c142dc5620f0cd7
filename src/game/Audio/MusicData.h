#pragma once

#include "engine/audio/AudioClip.h"
#include "game/Types/GameType.h"

#include <vector>

namespace game {

/// Each park's background music: a few calm, light loops composed in code with the engine's synth (no
/// sample files), played one after another. The zoo is bright and easy in C major; the dinosaur park is
/// warmer and a little wilder in D dorian, with a lower voice.
struct MusicData {
    static constexpr int SampleRate = 22050; ///< soft music needs no more, and the loops stay small
    static constexpr float Volume = 0.3f;    ///< under the effects

    /// Composes the loops of a park (a few tenths of a second of work).
    static std::vector<engine::AudioClip> Compose(GameType park);
    /// The loops of a park, composed once for the whole run.
    static const std::vector<engine::AudioClip>& For(GameType park);
};

} // namespace game
