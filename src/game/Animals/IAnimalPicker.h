#pragma once

namespace game {

class PickableAnimal;
class SettledAnimal;

/// Whoever picks a settled animal out of its room (the keeper): told when standing at it has finished.
class IAnimalPicker {
public:
    virtual ~IAnimalPicker() = default;
    virtual void OnInteractionFinish(PickableAnimal& pickable, SettledAnimal& settledAnimal) = 0;
};

} // namespace game
