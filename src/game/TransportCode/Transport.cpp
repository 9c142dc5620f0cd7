/*
 * Runs a ride stand from one trigger zone: entering starts a timed interaction, leaving aborts it,
 * and OnFinished decides by the keeper's state at that moment whether to mount him, dismount him
 * or do nothing. The parked model's active flag doubles as state: while it is hidden the ride is
 * out. An early dismount and ReturnTransport both show the model again and start the cooldown,
 * during which OnEntered starts nothing. SetReferences has to come before OnEnable, which
 * subscribes to the zone and interaction it stores.
 */
#include "game/TransportCode/Transport.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/DigitalTimer.h"
#include "game/Units/HeroCode/HeroMovement.h"

#include <algorithm>

namespace game {

void Transport::SetReferences(const References& r) {
    _cooldownTime = r.CooldownTime;
    _interactionTime = r.InteractionTime;
    _cooldown.SetTimer(r.Timer);
    _transportModel = r.TransportModel;
    _interactable = r.Interaction;
    _interactionZone = r.InteractionZone;
    _jumpTargetPoint = r.JumpTargetPoint;
    _jumpSettings = r.Jump;
}

void Transport::Awake() {
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void Transport::OnEnable() {
    if (auto* zone = _interactionZone.Get()) {
        _entered = zone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
        _canceled = zone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
    }
    if (auto* i = _interactable.Get()) _finished = i->Finished.Subscribe([this] { OnFinished(); });
}

// The handlers capture this, so they are dropped while the stand is disabled; the next OnEnable
// subscribes them anew.
void Transport::OnDisable() {
    if (auto* zone = _interactionZone.Get()) {
        zone->Entered.Unsubscribe(_entered);
        zone->Canceled.Unsubscribe(_canceled);
    }
    if (auto* i = _interactable.Get()) i->Finished.Unsubscribe(_finished);
}

void Transport::Start() {
    _cooldown.HideTimer();
    // Taken while the model is parked. Mount places the keeper here and also uses it as the
    // landing point when there is no jump target.
    if (auto* m = _transportModel.Get()) _transportModelDefaultPosition = m->Position();
}

bool Transport::Interacting() const {
    const auto* i = _interactable.Get();
    return i && i->Interact();
}

float Transport::CooldownLeft() const {
    return _cooldown.Left(GetWorld());
}

void Transport::OnEntered(engine::Collider& other) {
    auto* movement = other.Owner().GetComponent<HeroMovement>();
    if (!movement) return;
    if (movement->WithTransport() && !_leftSinceMount) return;
    if (_cooldown.Running() || Interacting()) return;
    // Finished carries no argument, so the keeper is remembered here for OnFinished.
    _heroMovement.Reset(movement);
    _interactable->StartInteraction(_interactionTime, true);
}

void Transport::OnCanceled(engine::Collider& other) {
    auto* movement = other.Owner().GetComponent<HeroMovement>();
    if (!movement) return;
    // The exit sent when mounting switches his controller off does not count as walking out.
    if (movement->CanMove()) _leftSinceMount = true;
    // Leaving after 0.6 seconds of a 1 second interaction mounts nobody, and the next entry asks
    // for the full time again.
    if (Interacting()) _interactable->AbortInteraction();
}

void Transport::OnFinished() {
    HeroMovement* movement = _heroMovement.Get();
    if (!movement) return;
    if (movement->WithTransport()) {
        movement->DisableTransport();
        if (auto* m = _transportModel.Get()) m->Owner().SetActive(true);
        StartCooldown();
        return;
    }
    // The ride ended while he stood here to get off: its model is still running home or the stand is
    // resting, and neither gives a new ride.
    const engine::Transform* model = _transportModel.Get();
    if (_cooldown.Running() || (model && !model->Owner().ActiveSelf())) return;
    Mount(*movement);
}

void Transport::Mount(HeroMovement& movement) {
    engine::Transform* model = _transportModel.Get();
    const engine::Quaternion rotation = model ? model->Rotation() : engine::IdentityRotation();
    if (model) model->Owner().SetActive(false);
    _leftSinceMount = false;
    // Paired with the Enable in the jump callback: the keeper has no control until the jump
    // reports its end.
    movement.Disable();
    movement.GetTransform().SetPosition(_transportModelDefaultPosition);
    movement.EnableTransport(*this, _transportModelDefaultPosition);
    movement.SetTransportRotation(rotation);
    const engine::Vector3 target =
        _jumpTargetPoint ? _jumpTargetPoint->Position() : _transportModelDefaultPosition;
    // The jump may outlast this call, so the callback holds a Ref and skips Enable if the keeper
    // is gone by then.
    engine::Ref<HeroMovement> ref(movement);
    movement.Jump(target, _jumpSettings ? *_jumpSettings : JumpSettings{}, [ref] {
        if (auto* m = ref.Get()) m->Enable();
    });
    // Raised outside the jump callback, so listeners must not count on Enable having run.
    Mounted.Raise();
}

void Transport::ReturnTransport() {
    if (auto* m = _transportModel.Get()) m->Owner().SetActive(true);
    StartCooldown();
}

// With a cooldown time of 20, OnEntered and OnFinished turn down new rides for 20 seconds from
// here.
void Transport::StartCooldown() {
    _cooldown.Start(*this, *_coroutines, _cooldownTime);
}

} // namespace game
