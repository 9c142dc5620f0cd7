/*
 * Handles an animal from the moment a stack puts it down until it is picked up or its time runs
 * out. OnRelease starts both a destroy timer and a jump to the ground, and landing makes it ready
 * for pick-up. Entering the zone starts a timed interaction whose Finished event reports to the
 * remembered picker; OnPickUp then cancels the timer and frees the point.
 */
#include "game/Animals/PickableAnimal.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Animals/IAnimalPicker.h"
#include "game/Animals/PickableAnimalSettings.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Extensions/NavExtensions.h"
#include "game/Interact/Interactable.h"
#include "game/Points/Point.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"

namespace game {

void PickableAnimal::Awake() {
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void PickableAnimal::OnEnable() {
    if (_interactable)
        _finished = _interactable->Finished.Subscribe([this] {
            if (IAnimalPicker* picker = _picker.Get())
                if (SettledAnimal* settled = _settledAnimal.Get())
                    picker->OnInteractionFinish(*this, *settled);
        });
}

void PickableAnimal::OnDisable() {
    if (_interactable) _interactable->Finished.Unsubscribe(_finished);
}

void PickableAnimal::OnRelease(Point* point, const engine::Vector3& fallback) {
    _point.Reset(point);
    if (point) point->Take();
    GetTransform().SetParent(nullptr, true);
    const float delay = _settings ? _settings->DestroyDelay : 20.0f;
    // The timer counts from the release, jump included. Its handle is kept so that OnPickUp can
    // stop it, and the ref guards against an animal that is already gone.
    if (_coroutines)
        _destroyRoutine = StartRoutine(_coroutines->CallWithDelay(
            [self = engine::Ref<PickableAnimal>(this)] {
                if (self) self->Owner().Destroy();
            },
            delay));
    // Half the height is added so that the model's middle ends above the ground: a height of 0.8
    // lifts the target by 0.4.
    const engine::Vector3 target =
        NavExtensions::GetNavMeshSampledPosition(point ? point->Position() : fallback) +
        engine::Vector3(0, _height * 0.5f, 0);
    const JumpSettings s = _settings ? _settings->JumpSettings : JumpSettings{};
    // An older tween on this transform would fight with the jump.
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::Jump(GetTransform(), target, s.Height, s.JumpsNumber, s.Duration)
        .SetEase(s.Ease)
        .OnComplete([self = engine::Ref<PickableAnimal>(this)] {
            if (self) self->_canBePickedUp = true;
        });
}

void PickableAnimal::OnPickUpZoneEnter(IAnimalPicker& picker) {
    // While an interaction runs, a second picker cannot replace the first.
    if (!_interactable || _interactable->Interact()) return;
    _picker = picker;
    _interactable->StartInteraction(_settings ? _settings->InteractionDuration : 0.6f, true);
}

void PickableAnimal::OnPickUpZoneCancel(IAnimalPicker&) {
    if (!_interactable || !_interactable->Interact()) return;
    // Cleared before the abort, so that even a Finished raised during it would find nobody to
    // tell.
    _picker = nullptr;
    _interactable->AbortInteraction();
}

void PickableAnimal::OnPickUp() {
    // Without this the timer would destroy the animal after it was picked up.
    if (_destroyRoutine) StopRoutine(_destroyRoutine);
    _destroyRoutine = {};
    _canBePickedUp = false;
    if (_point) _point->Release();
}

} // namespace game
