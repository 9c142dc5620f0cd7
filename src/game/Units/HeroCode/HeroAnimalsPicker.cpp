/*
 * Connects a trigger zone with the pick-up interaction of animals and with the keeper's stack.
 * Entering bodies are offered to their PickableAnimal, leaving ones cancel it, and
 * OnInteractionFinish then puts the animal into the inventory.
 */
#include "game/Units/HeroCode/HeroAnimalsPicker.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Animals/PickableAnimal.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Logic/TriggerListener.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"

namespace game {

void HeroAnimalsPicker::OnEnable() {
    if (!_pickUpZone) return;
    _entered = _pickUpZone->Entered.Subscribe([this](engine::Collider& body) {
        HeroAnimalsInventory* inventory = _animalsInventory.Get();
        auto* pickable = body.Owner().GetComponent<PickableAnimal>();
        // A full stack or a pending pick-up keeps the interaction from starting.
        if (inventory && inventory->CanStoreNew() && pickable && pickable->CanBePickedUp())
            pickable->OnPickUpZoneEnter(*this);
    });
    _canceled = _pickUpZone->Canceled.Subscribe([this](engine::Collider& body) {
        // Has no room check, so an interaction can be cancelled even if the stack has filled since
        // it began.
        if (auto* pickable = body.Owner().GetComponent<PickableAnimal>()) pickable->OnPickUpZoneCancel(*this);
    });
}

void HeroAnimalsPicker::OnDisable() {
    if (!_pickUpZone) return;
    _pickUpZone->Entered.Unsubscribe(_entered);
    _pickUpZone->Canceled.Unsubscribe(_canceled);
}

void HeroAnimalsPicker::OnInteractionFinish(PickableAnimal& pickable, SettledAnimal& settledAnimal) {
    HeroAnimalsInventory* inventory = _animalsInventory.Get();
    // Room is tested again, because another pick-up may have taken the last place during the
    // interaction.
    if (!inventory || !inventory->CanStoreNew()) return;
    pickable.OnPickUp();
    inventory->PickUp(settledAnimal, settledAnimal.RotationInHands, _moveToInventorySettings, true);
}

} // namespace game
