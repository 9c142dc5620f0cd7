#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Animals/Animal.h"
#include "game/Types/AnimalType.h"
#include "game/Units/UnitInventory.h"

#include <vector>

namespace game {

class DefaultPointsStorage;

/// A unit's stack of animals: queries by kind, and putting every carried animal down at release places.
class UnitAnimalsInventory : public UnitInventory<Animal> {
public:
    // Set up by the template before the object wakes.
    engine::Ref<DefaultPointsStorage> _releasePoints;

    const std::vector<engine::Ref<Animal>>& Animals() const { return _inventory; }

    virtual engine::EventToken SubscribeAnimalPickUpped(std::function<void()> handler) {
        return _animalPickUpped.Subscribe(std::move(handler));
    }
    virtual void UnsubscribeAnimalPickUpped(engine::EventToken& token) {
        _animalPickUpped.Unsubscribe(token);
    }

    /// The animal's own pick-up reaction, then it flies onto the stack.
    virtual void PickUp(Animal& animal, const engine::Vector3& euler, const JumpSettings& s,
                        Callback onComplete = {});
    virtual void PickUp(Animal& animal, const engine::Vector3& euler, const MoveSettings& s,
                        Callback onComplete = {});

    bool CanGive(const std::vector<AnimalType>& types) const { return Give(types) != nullptr; }
    bool CanGive(AnimalType type) const { return Give(type) != nullptr; }
    /// The lowest carried animal of one of those kinds (it stays in the stack), or nullptr.
    Animal* Give(const std::vector<AnimalType>& types) const;
    Animal* Give(AnimalType type) const;
    using UnitInventory<Animal>::CanGive;
    using UnitInventory<Animal>::Give;

    /// Keeps the stack without holes: the top animal drops into the gap at once.
    void Remove(Animal& animal) override { RemoveWithoutHoles(animal); }
    /// Puts every carried animal down: pickable ones jump to a free release place.
    virtual void ReleaseAnimals();

    void Awake() override { Init(); }

protected:
    /// Frees the animal's own place and destroys it.
    void ResetAnimal(Animal& animal);
    void RaiseAnimalPickUpped() { _animalPickUpped.Raise(); }

private:
    engine::Event<> _animalPickUpped;
};

} // namespace game
