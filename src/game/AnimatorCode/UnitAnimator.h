/*
 * Translates calls about a unit's condition into parameter writes on its animator. Public methods
 * pass a stored parameter id to SetBool or SetTrigger, or write the run speed directly, and each
 * write first checks that an animator is present. No values are remembered here, so an animator
 * given through SetAnimator receives just what is set after the swap.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The one place where the game talks to a unit's animation state machine, by fixed parameter names.
/// Every setter sets its one parameter; without a state machine they do nothing (callers that care
/// check HasAnimator).
class UnitAnimator : public engine::Component {
public:
    // These strings have to match the parameter names in the animator controller, because the ids
    // below are hashed from them.
    static constexpr const char* IsRunning = "IsRunning";
    static constexpr const char* InventoryHasSomething = "InventoryHasSomething";
    static constexpr const char* IsCaught = "IsCaught";
    static constexpr const char* Cleaning = "Cleaning";
    static constexpr const char* Healing = "Healing";
    static constexpr const char* RunSpeed = "RunSpeed";
    static constexpr const char* Entertain = "Entertain";
    static constexpr const char* Ride = "Ride";
    static constexpr const char* Drop = "Drop";
    static constexpr const char* Fall = "Fall";
    static constexpr const char* Jump = "Jump";

    bool HasAnimator() const { return static_cast<bool>(_animator); }
    /// A unit that swaps its model hands over the new model's state machine (or nullptr for none).
    void SetAnimator(engine::Animator* animator) { _animator.Reset(animator); }
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    void ChangeRunAnimationState(bool value) { SetBool(_isRunning, value); }
    void ChangeInventoryAnimationState(bool value) { SetBool(_inventoryHasSomething, value); }
    void ChangeCaughtAnimationState(bool value) { SetBool(_isCaught, value); }
    void ChangeCleaningAnimationState(bool value) { SetBool(_cleaning, value); }
    void ChangeHealingAnimationState(bool value) { SetBool(_healing, value); }
    // The one float parameter, so it makes its own animator check instead of going through a
    // helper.
    void SetRunAnimationSpeed(float value) {
        if (_animator) _animator->SetFloat(_runSpeed, value);
    }
    void ChangeEntertainAnimationState(bool value) { SetBool(_entertain, value); }
    void ChangeRideAnimationState(bool value) { SetBool(_ride, value); }
    // Drop, fall and jump are one-off events: they fire a trigger and take no value, unlike the
    // states above, which the caller switches on and off.
    void PlayDropAnimation() { SetTrigger(_drop); }
    void PlayFallAnimation() { SetTrigger(_fall); }
    void PlayJumpAnimation() { SetTrigger(_jump); }

private:
    // The null check lives here so that callers can report state changes on units without an
    // animator.
    void SetBool(int id, bool value) {
        if (_animator) _animator->SetBool(id, value);
    }
    void SetTrigger(int id) {
        if (_animator) _animator->SetTrigger(id);
    }

    engine::Ref<engine::Animator> _animator;
    // Each name is hashed once when the component is built, so the setters do no string work. The
    // ids depend on the names alone and stay valid when the animator is replaced.
    const int _isRunning = engine::Animator::StringToHash(IsRunning);
    const int _inventoryHasSomething = engine::Animator::StringToHash(InventoryHasSomething);
    const int _isCaught = engine::Animator::StringToHash(IsCaught);
    const int _cleaning = engine::Animator::StringToHash(Cleaning);
    const int _healing = engine::Animator::StringToHash(Healing);
    const int _runSpeed = engine::Animator::StringToHash(RunSpeed);
    const int _entertain = engine::Animator::StringToHash(Entertain);
    const int _ride = engine::Animator::StringToHash(Ride);
    const int _drop = engine::Animator::StringToHash(Drop);
    const int _fall = engine::Animator::StringToHash(Fall);
    const int _jump = engine::Animator::StringToHash(Jump);
};

} // namespace game
