/*
 * Runs the button with which the hero calls the car. Entering the zone starts a timed interaction
 * and leaving it aborts one under way; finishing it calls the car and starts a cooldown that takes
 * icon and zone away until it ends. Separately, the room's animal count decides whether the
 * button's content is active at all. SetReferences has to precede enabling, because OnEnable
 * subscribes only to the objects it finds then.
 */
#include "game/TransportCode/CarCallBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/GameLoopCode/Pointer.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/TransportCode/CarCaller.h"
#include "game/UI/DigitalTimer.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/HeroCode/Hero.h"

#include <algorithm>

namespace game {

void CarCallBtn::SetReferences(const References& r) {
    _cooldownTime = r.CooldownTime;
    _interactionDuration = r.InteractionDuration;
    _content = r.Content;
    _animalRoom = r.Room;
    _icon = r.Icon;
    _cooldown.SetTimer(r.Timer);
    _interactionZone = r.InteractionZone;
    _interactable = r.Interaction;
    _pointer = r.TutorialPointer;
    _carCaller = r.Caller;
    _store = r.Store;
}

void CarCallBtn::Awake() {
    // The registry must be initialized by now, otherwise Get returns a new instance attached to no
    // scene object.
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void CarCallBtn::OnEnable() {
    // The tutorial pointer shows until the first completed call is saved; without a store it shows
    // on every enable.
    if (auto* p = _pointer.Get()) {
        if (_store && _store->Exists(SaveKey))
            p->Hide();
        else
            p->Show();
    }
    if (auto* zone = _interactionZone.Get()) {
        _entered = zone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
        _canceled = zone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
    }
    if (auto* i = _interactable.Get()) _finished = i->Finished.Subscribe([this] { OnFinished(); });
    if (auto* room = _animalRoom.Get())
        _amount = room->AmountChanged.Subscribe([this](int n) { OnAmountChanged(n); });
}

// Mirrors OnEnable so that re-enabling does not subscribe twice; targets already destroyed are
// skipped.
void CarCallBtn::OnDisable() {
    if (auto* zone = _interactionZone.Get()) {
        zone->Entered.Unsubscribe(_entered);
        zone->Canceled.Unsubscribe(_canceled);
    }
    if (auto* i = _interactable.Get()) i->Finished.Unsubscribe(_finished);
    if (auto* room = _animalRoom.Get()) room->AmountChanged.Unsubscribe(_amount);
}

void CarCallBtn::Start() {
    if (auto* icon = _icon.Get()) icon->FastShow();
    _cooldown.HideTimer();
    // Applies the current count once, since the subscription only passes on later changes; no room
    // counts as empty.
    OnAmountChanged(_animalRoom ? _animalRoom->Count() : 0);
}

bool CarCallBtn::Offered() const {
    const engine::SceneObject* content = _content.Get();
    return !_cooldown.Running() && content && content->ActiveSelf();
}

float CarCallBtn::CooldownLeft() const {
    return _cooldown.Left(GetWorld());
}

void CarCallBtn::OnAmountChanged(int count) {
    engine::SceneObject* content = _content.Get();
    if (!content) return;
    // Acts only when the state must flip: going from 0 to 1 activates the content, from 1 to 2
    // does nothing.
    if (count > 0 && !content->ActiveSelf())
        content->SetActive(true);
    else if (count == 0 && content->ActiveSelf())
        content->SetActive(false);
}

void CarCallBtn::OnEntered(engine::Collider& other) {
    // Colliders whose owner has no Hero component are ignored, here and on leaving.
    if (!other.Owner().GetComponent<Hero>()) return;
    if (auto* i = _interactable.Get()) i->StartInteraction(_interactionDuration, true);
}

void CarCallBtn::OnCanceled(engine::Collider& other) {
    if (!other.Owner().GetComponent<Hero>()) return;
    if (auto* i = _interactable.Get(); i && i->Interact()) i->AbortInteraction();
}

void CarCallBtn::OnFinished() {
    // Only the first completed call gets in here; the saved key keeps the pointer hidden in later
    // sessions.
    if (_store && !_store->Exists(SaveKey)) {
        if (auto* p = _pointer.Get()) p->Hide();
        _store->Save(SaveKey, true);
    }
    if (_carCaller) _carCaller->Call();
    // Raised before the cooldown starts, so a listener that asks Offered() does not yet see this
    // call's cooldown.
    Used.Raise();
    if (auto* icon = _icon.Get()) icon->SmoothHide();
    // Deactivating the zone's object keeps the hero from starting another call until the
    // cooldown's callback reactivates it.
    if (auto* zone = _interactionZone.Get()) zone->Owner().SetActive(false);
    _cooldown.Start(*this, *_coroutines, _cooldownTime, [this] {
        if (auto* icon = _icon.Get()) icon->SmoothShow();
        if (auto* zone = _interactionZone.Get()) zone->Owner().SetActive(true);
    });
}

} // namespace game
