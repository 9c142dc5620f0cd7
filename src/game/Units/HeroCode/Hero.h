#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Logic/IHero.h"
#include "game/Types/HeroEquipment.h"
#include "game/Types/HeroState.h"

namespace game {

class UnitAnimator;

/// Names the keeper's body (zones find it on the collider that entered them) and holds his activity,
/// what he holds in his hands, and whether he is busy with an interaction or healing. Every operation
/// raises its event, also when the value does not change.
class Hero : public engine::Component, public IHero {
public:
    HeroState State = HeroState::Free;
    HeroEquipment Equipment = HeroEquipment::Nothing;

    bool Interacting() const { return _interacting; }
    bool PlayingHealAnimation() const { return _playingHealAnimation; }

    void EnterFreeState();
    void EnterCleaningState();
    void EnterFeedingState();
    void EnterDrinkingState();

    void ResetEquipment();
    void EquipAnimalsInventory();
    void EquipFoodInventory();
    void EquipWaterInventory();
    /// Tools are not carried in the arms: the carrying pose goes off; healing stays as it was.
    void EquipCleaningTools();

    void StartInteraction() { _interacting = true; }
    void FinishInteraction() { _interacting = false; }
    void StartHealingAnimation();
    void FinishHealingAnimation();

    engine::Event<HeroState> StateChanged;
    engine::Event<HeroEquipment> EquipmentChanged;

    void Awake() override;

private:
    void SetState(HeroState state);
    void SetEquipment(HeroEquipment equipment);
    void EquipCarried(HeroEquipment equipment);

    bool _interacting = false;
    bool _playingHealAnimation = false;
    engine::Ref<UnitAnimator> _unitAnimator;
};

} // namespace game
