/*
 * While enabled, calls StopEffects on a wild animal whose collider enters the zone and ignores
 * other colliders; the zone must be set before OnEnable, which otherwise subscribes to nothing.
 */
#include "game/Animals/DisableAnimalVfxZone.h"

#include "engine/core/SceneObject.h"
#include "game/Animals/WildAnimal.h"
#include "game/Logic/TriggerListener.h"

namespace game {

void DisableAnimalVfxZone::OnEnable() {
    if (!_zone) return;
    _entered = _zone->Entered.Subscribe([](engine::Collider& c) {
        if (auto* animal = c.Owner().GetComponent<WildAnimal>()) animal->StopEffects();
    });
}

void DisableAnimalVfxZone::OnDisable() {
    if (_zone) _zone->Entered.Unsubscribe(_entered);
}

} // namespace game
