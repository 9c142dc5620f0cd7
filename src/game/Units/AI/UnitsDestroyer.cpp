/*
 * Destroys units that enter a trigger zone once they are marked destroyable, listening only while
 * enabled.
 */
#include "game/Units/AI/UnitsDestroyer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Logic/TriggerListener.h"
#include "game/Units/AI/UnitAI.h"

namespace game {

void UnitsDestroyer::SetZone(TriggerListener& zone) {
    const bool listening = IsActiveAndEnabled();
    // OnDisable finds the zone through _destroyZone, so it has to run before that reference
    // changes.
    if (listening) OnDisable();
    _destroyZone = zone;
    if (listening) OnEnable();
}

void UnitsDestroyer::OnEnable() {
    if (TriggerListener* zone = _destroyZone.Get())
        _token = zone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
}

void UnitsDestroyer::OnDisable() {
    if (TriggerListener* zone = _destroyZone.Get()) zone->Entered.Unsubscribe(_token);
}

void UnitsDestroyer::OnEntered(engine::Collider& body) {
    UnitAI* unit = body.Owner().GetComponent<UnitAI>();
    // A destroyed unit lasts until the frame ends, so one entering again meanwhile is skipped.
    if (unit && unit->Destroyable() && !unit->Owner().IsDestroying()) unit->Destroy();
}

} // namespace game
