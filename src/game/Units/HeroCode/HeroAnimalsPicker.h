#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Animals/IAnimalPicker.h"
#include "game/Settings/JumpSettings.h"

namespace engine {
class Collider;
}

namespace game {

class HeroAnimalsInventory;
class PickableAnimal;
class SettledAnimal;
class TriggerListener;

/// Picks up animals lying on the ground near the keeper into his stack.
class HeroAnimalsPicker : public engine::Component, public IAnimalPicker {
public:
    // Set up by the template before the object wakes.
    engine::Ref<TriggerListener> _pickUpZone;
    engine::Ref<HeroAnimalsInventory> _animalsInventory;
    JumpSettings _moveToInventorySettings;

    /// The pick-up interaction of that animal has finished.
    void OnInteractionFinish(PickableAnimal& pickable, SettledAnimal& settledAnimal) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _entered, _canceled;
};

} // namespace game
