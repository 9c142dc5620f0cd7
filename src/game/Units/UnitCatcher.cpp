/*
 * Ring events sort wild animals into three lists: waiting, being caught, and outside within the
 * grace delay. An animal in its grace delay stays in the caught list too, so it keeps its slot.
 * Starting a catch schedules a delayed finish, leaving schedules a delayed abort, and coming back
 * cancels that abort. When a catch finishes or is aborted, TryNext offers the freed slot to the
 * front of the waiting list. The lists and delayed calls hold Refs, and ForgetDead clears out
 * animals destroyed meanwhile.
 */
#include "game/Units/UnitCatcher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Animals/WildAnimal.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/DelayedCall.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/UnitLeader.h"

#include <algorithm>

namespace game {

// The scene objects are also kept as Refs, which the rest of the class tests before use; settings
// and opened-animals data stay plain pointers and must outlive this component.
void UnitCatcher::SetReferences(const References& references) {
    _refs = references;
    _catchZone.Reset(references.CatchZone);
    _catchZoneCollider.Reset(references.CatchZoneCollider);
    _catchZoneModel.Reset(references.CatchZoneModel);
    _catchZoneRotationPlayer.Reset(references.CatchZoneRotationPlayer);
}

void UnitCatcher::Awake() {
    _leader = GetComponent<UnitLeader>();
    // The ring starts off until Enable is called. References must be set before this, or the
    // collider and model are not switched off here.
    Disable();
}

void UnitCatcher::OnEnable() {
    if (!_catchZone) return;
    _entered = _catchZone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
    _canceled = _catchZone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
}

void UnitCatcher::OnDisable() {
    if (!_catchZone) return;
    _catchZone->Entered.Unsubscribe(_entered);
    _catchZone->Canceled.Unsubscribe(_canceled);
}

void UnitCatcher::Enable() {
    if (_catchZoneRotationPlayer) _catchZoneRotationPlayer->Play();
    if (_refs.ShowModel && _catchZoneModel) _catchZoneModel->SetActive(true);
    _canCatch = true;
    if (_catchZoneCollider) _catchZoneCollider->SetEnabled(true);
}

// Switches the ring, not the component: the zone subscriptions stay, and the lists and pending
// calls are not touched here.
void UnitCatcher::Disable() {
    if (_refs.ShowModel && _catchZoneModel) _catchZoneModel->SetActive(false);
    if (_catchZoneRotationPlayer) _catchZoneRotationPlayer->Stop();
    _canCatch = false;
    if (_catchZoneCollider) _catchZoneCollider->SetEnabled(false);
}

float UnitCatcher::CatchTimeFor(const WildAnimal& animal) const {
    // A CatchTime of 2 with a multiplier of 1.5 gives 3 for a big animal; without settings even a
    // big one takes 1.
    const float time = _refs.Settings ? _refs.Settings->CatchTime : 1.0f;
    return animal.IsBig && _refs.Settings ? time * _refs.Settings->BigAnimalCatchTimeMultiplier : time;
}

bool UnitCatcher::Contains(const std::vector<engine::Ref<WildAnimal>>& list, const WildAnimal& animal) {
    return std::any_of(list.begin(), list.end(), [&animal](const auto& r) { return r.Get() == &animal; });
}

void UnitCatcher::Erase(std::vector<engine::Ref<WildAnimal>>& list, const WildAnimal& animal) {
    auto it = std::find_if(list.begin(), list.end(), [&animal](const auto& r) { return r.Get() == &animal; });
    if (it != list.end()) list.erase(it);
}

std::vector<WildAnimal*> UnitCatcher::Alive(const std::vector<engine::Ref<WildAnimal>>& list) {
    std::vector<WildAnimal*> out;
    for (const auto& r : list)
        if (r) out.push_back(r.Get());
    return out;
}

void UnitCatcher::OnEntered(engine::Collider& collider) {
    if (!_canCatch || !_leader || !_leader->CanAddNewAnimal()) return;
    auto* animal = collider.Owner().GetComponent<WildAnimal>();
    if (!animal || animal->IsCaught() || animal->InCooldown()) return;
    const bool shiny = _refs.OpenedAnimals && _refs.OpenedAnimals->IsShinyAnimal(animal->Type);
    // Checked before the opened test, so a shiny animal this unit may not catch is ignored without
    // the closed reaction.
    if (shiny && !_refs.CanCatchShiny) return;
    // Without opened-animals data each kind counts as closed.
    if (!_refs.OpenedAnimals || !_refs.OpenedAnimals->IsOpened(animal->Type)) {
        animal->OnCatchClosed(GetTransform());
        return;
    }
    if (CanStartCatch(*animal)) {
        StartCatch(*animal);
        return;
    }
    // Back within its grace delay: CanStartCatch refused it as an abort target, and its first
    // catch is still running, so that one goes on instead of a new one.
    if (Contains(_abortTargets, *animal) && _catchZone && _catchZone->IsInZone(animal->Owner())) {
        ContinueCatch(*animal);
        return;
    }
    if (!Contains(_animalsInZone, *animal)) _animalsInZone.emplace_back(animal);
}

bool UnitCatcher::CanStartCatch(WildAnimal& animal) const {
    // Running catches have not joined the line yet, so they are counted against its free places:
    // with 3 places and 2 catches one more may start, with 3 catches none.
    return !_startingCatching && !animal.IsCaught() && _leader && (!_accepts || _accepts(animal)) &&
           static_cast<int>(Alive(_caughtAnimals).size()) < _leader->RemainingSpace() &&
           !animal.IsCatching() && !Contains(_abortTargets, animal);
}

void UnitCatcher::StartCatch(WildAnimal& animal) {
    // Keeps a nested call from starting another catch while this one is half set up. It must be
    // cleared before TryNext, or CanStartCatch would refuse.
    _startingCatching = true;
    _caughtAnimals.emplace_back(animal);
    const float time = CatchTimeFor(animal);
    animal.OnStartCatching(GetTransform(), time);
    // The delayed call holds a Ref because the animal may be destroyed before the time is up.
    engine::Ref<WildAnimal> target(animal);
    engine::RoutineHandle handle = StartRoutine(DelayedCall(
        [this, target] {
            if (WildAnimal* a = target.Get()) FinishCatching(*a);
        },
        time));
    _finishCalls.emplace_back(target, handle);
    _startingCatching = false;
    TryNext();
}

void UnitCatcher::TryNext() {
    // Dead entries go first, so that the front of the list is an animal that still exists.
    ForgetDead();
    if (_animalsInZone.empty()) return;
    WildAnimal* first = _animalsInZone.front().Get();
    if (first && CanStartCatch(*first)) StartCatch(*first);
}

void UnitCatcher::OnCanceled(engine::Collider& collider) {
    auto* animal = collider.Owner().GetComponent<WildAnimal>();
    if (!animal) return;
    if (Contains(_caughtAnimals, *animal)) {
        _startAbort = GetWorld().GetTime().TimeSinceStart();
        if (!Contains(_abortTargets, *animal)) _abortTargets.emplace_back(animal);
        // A second leave before coming back keeps one pending abort, timed from the first.
        if (std::none_of(_abortCalls.begin(), _abortCalls.end(),
                         [animal](const auto& c) { return c.first.Get() == animal; })) {
            engine::Ref<WildAnimal> target(animal);
            const float delay = _refs.Settings ? _refs.Settings->AbortDelay : 0.5f;
            engine::RoutineHandle handle = StartRoutine(DelayedCall(
                [this, target] {
                    if (WildAnimal* a = target.Get()) AbortCatching(*a);
                },
                delay));
            _abortCalls.emplace_back(target, handle);
        }
    }
    // Drops it from the waiting list only; a running catch stays in the caught list until it
    // finishes or aborts.
    Erase(_animalsInZone, *animal);
}

void UnitCatcher::ContinueCatch(WildAnimal& animal) {
    Erase(_abortTargets, animal);
    // Left pending, the abort would end the catch that has just been resumed.
    CancelAndForget(_abortCalls, animal);
    animal.AddDuration(static_cast<float>(GetWorld().GetTime().TimeSinceStart() - _startAbort));
}

void UnitCatcher::CancelAndForget(Calls& calls, const WildAnimal& animal) {
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&animal](const auto& c) { return c.first.Get() == &animal; });
    if (it == calls.end()) return;
    // Copied out first, because erasing the entry invalidates the iterator. Finish and abort calls
    // also remove their own entries this way, from inside the routine being stopped.
    engine::RoutineHandle handle = it->second;
    calls.erase(it);
    StopRoutine(handle);
}

void UnitCatcher::FinishCatching(WildAnimal& animal) {
    // The finish call keeps running during the grace delay. With a catch time of 1 and a delay of
    // 0.5, an animal that leaves at 0.7 is caught at 1.0, before its abort is due at 1.2.
    Erase(_abortTargets, animal);
    CancelAndForget(_finishCalls, animal);
    CancelAndForget(_abortCalls, animal);
    animal.OnFinishCatching();
    if (_leader) _leader->PickUp(animal);
    Erase(_animalsInZone, animal);
    // The slot is given up after the animal has joined the line, and before TryNext, which counts
    // the slots in use.
    Erase(_caughtAnimals, animal);
    TryNext();
}

void UnitCatcher::AbortCatching(WildAnimal& animal) {
    CancelAndForget(_finishCalls, animal);
    CancelAndForget(_abortCalls, animal);
    // Must happen before TryNext, since CanStartCatch refuses abort targets.
    Erase(_abortTargets, animal);
    if (animal.IsCaught()) return;
    animal.OnAbortCatching();
    if (_catchZone && _catchZone->IsInZone(animal.Owner())) {
        // Still in the ring, so it waits again and can be caught anew.
        if (!Contains(_animalsInZone, animal)) _animalsInZone.emplace_back(animal);
    } else {
        Erase(_animalsInZone, animal);
    }
    Erase(_caughtAnimals, animal);
    TryNext();
}

void UnitCatcher::ForgetDead() {
    auto dead = [](const auto& r) { return !r; };
    std::erase_if(_animalsInZone, dead);
    std::erase_if(_caughtAnimals, dead);
    std::erase_if(_abortTargets, dead);
    for (Calls* calls : {&_finishCalls, &_abortCalls}) {
        // Stopped before the entries are erased, because the handles are lost with them.
        for (auto& [animal, handle] : *calls)
            if (!animal) StopRoutine(handle);
        std::erase_if(*calls, [](const auto& c) { return !c.first; });
    }
}

void UnitCatcher::Update() {
    // An animal destroyed during its catch (settled by someone else, cleared by its spawner) leaves the
    // bookkeeping at once, so it holds no catch slot.
    const std::size_t before = _caughtAnimals.size() + _animalsInZone.size();
    ForgetDead();
    // ForgetDead can only shrink these lists, so a changed sum means that an animal was dropped
    // and the next one may now have its turn.
    if (_caughtAnimals.size() + _animalsInZone.size() != before) TryNext();
}

} // namespace game
