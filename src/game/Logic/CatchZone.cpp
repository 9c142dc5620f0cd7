/*
 * Forwards a trigger zone's enter and leave events to the catcher on the body concerned. It keeps
 * no list of catchers: each event looks the component up on the collider's owner. Subscriptions
 * exist only while this component is enabled.
 */
#include "game/Logic/CatchZone.h"

#include "engine/core/SceneObject.h"
#include "game/Logic/ICatcher.h"

namespace game {

void CatchZone::SetZone(TriggerListener& zone) {
    const bool listening = IsActiveAndEnabled();
    // Unsubscribing must happen while _catchZone still refers to the old zone, whose events issued
    // the tokens.
    if (listening) OnDisable();
    _catchZone = zone;
    if (listening) OnEnable();
}

void CatchZone::OnEnable() {
    if (!_catchZone) return;
    _entered = _catchZone->Entered.Subscribe([](engine::Collider& c) {
        if (auto* catcher = c.Owner().GetComponent<ICatcher>()) catcher->Enable();
    });
    _canceled = _catchZone->Canceled.Subscribe([](engine::Collider& c) {
        if (auto* catcher = c.Owner().GetComponent<ICatcher>()) catcher->Disable();
    });
}

void CatchZone::OnDisable() {
    if (!_catchZone) return;
    _catchZone->Entered.Unsubscribe(_entered);
    _catchZone->Canceled.Unsubscribe(_canceled);
}

} // namespace game
