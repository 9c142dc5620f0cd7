#pragma once

#include "engine/audio/AudioClip.h"

namespace game {

/// The game's ten sound effects. Made in code (no sample files): short, soft-edged and in one key, so they
/// sit well together when they overlap.
struct SfxData {
    engine::AudioClip PickUp;
    engine::AudioClip Give;
    engine::AudioClip Buy;
    engine::AudioClip Warning;
    engine::AudioClip Clean;
    engine::AudioClip RoomSpawn;
    engine::AudioClip TakeCash;
    engine::AudioClip Confetti;
    engine::AudioClip Dance;
    engine::AudioClip PickUp2;

    /// Builds the set.
    static SfxData Synthesize();
    /// The set built once for the whole run.
    static const SfxData& Standard();
};

} // namespace game
