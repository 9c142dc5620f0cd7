/*
 * Plays the rotation effect found beside it once at start, if present.
 */
#include "game/Logic/StartSpin.h"

#include "engine/core/SceneObject.h"
#include "game/Logic/RotationEffectPlayer.h"

namespace game {

void StartSpin::Start() {
    if (auto* spin = GetComponent<RotationEffectPlayer>()) spin->Play();
}

} // namespace game
