#include "game/Units/ParticleAutoDestroy.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"

namespace game {

void ParticleAutoDestroy::Update() {
    auto* effect = Owner().GetComponent<engine::ParticleEffect>();
    if (!effect) return;
    // Wait until it has shown something: an effect that is started later must not vanish before it plays.
    if (effect->IsAlive()) {
        _seenAlive = true;
        return;
    }
    if (_seenAlive) Owner().Destroy();
}

} // namespace game
