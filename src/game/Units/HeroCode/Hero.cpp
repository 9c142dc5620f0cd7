/*
 * Records what the keeper does and holds, and switches the animator's poses to match. The Enter
 * and equip operations end in SetState or SetEquipment, which store the value before raising the
 * event, so a listener that reads the hero sees the new one. The animator is optional: without it
 * the values and events still work.
 */
#include "game/Units/HeroCode/Hero.h"

#include "game/AnimatorCode/UnitAnimator.h"

namespace game {

void Hero::Awake() {
    _unitAnimator = GetComponent<UnitAnimator>();
}

void Hero::SetState(HeroState state) {
    State = state;
    StateChanged.Raise(state);
}

void Hero::SetEquipment(HeroEquipment equipment) {
    Equipment = equipment;
    EquipmentChanged.Raise(equipment);
}

void Hero::EnterFreeState() {
    SetState(HeroState::Free);
}
void Hero::EnterCleaningState() {
    SetState(HeroState::Cleaning);
}
void Hero::EnterFeedingState() {
    SetState(HeroState::Feeding);
}
void Hero::EnterDrinkingState() {
    SetState(HeroState::Drinking);
}

void Hero::ResetEquipment() {
    // The pose changes first, so listeners of EquipmentChanged find the animator already in step.
    if (_unitAnimator) _unitAnimator->ChangeInventoryAnimationState(false);
    SetEquipment(HeroEquipment::Nothing);
}

void Hero::EquipCarried(HeroEquipment equipment) {
    // Carrying in both arms ends a healing pose.
    if (_unitAnimator) {
        _unitAnimator->ChangeHealingAnimationState(false);
        _unitAnimator->ChangeInventoryAnimationState(true);
    }
    SetEquipment(equipment);
}

void Hero::EquipAnimalsInventory() {
    EquipCarried(HeroEquipment::AnimalsInventory);
}
void Hero::EquipFoodInventory() {
    EquipCarried(HeroEquipment::FoodInventory);
}
void Hero::EquipWaterInventory() {
    EquipCarried(HeroEquipment::WaterInventory);
}

void Hero::EquipCleaningTools() {
    if (_unitAnimator) _unitAnimator->ChangeInventoryAnimationState(false);
    SetEquipment(HeroEquipment::CleaningTools);
}

void Hero::StartHealingAnimation() {
    if (_unitAnimator) _unitAnimator->ChangeHealingAnimationState(true);
    // Set even without an animator, and left alone by EquipCarried, which ends only the pose;
    // FinishHealingAnimation clears it.
    _playingHealAnimation = true;
}

void Hero::FinishHealingAnimation() {
    if (_unitAnimator) _unitAnimator->ChangeHealingAnimationState(false);
    _playingHealAnimation = false;
}

} // namespace game
