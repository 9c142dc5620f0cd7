#pragma once

#include "engine/core/Event.h"
#include "game/Types/AnimalType.h"

#include <algorithm>
#include <vector>

namespace game {

/// Which animal kinds the player has opened (saved), which kinds a new game starts with, and which kinds
/// are shiny. Shared by the whole run.
class OpenedAnimalsData {
public:
    static constexpr const char* SaveKey = "OpenedAnimalsData";

    /// In order of opening; may hold a kind twice (a second room of the same kind).
    std::vector<AnimalType> Animals;
    std::vector<AnimalType> StartAnimals;
    std::vector<AnimalType> ShinyAnimals;

    engine::Event<AnimalType> NewAnimalOpened;
    engine::Event<> Changed;

    bool IsOpened(AnimalType type) const { return Contains(Animals, type); }
    bool IsShinyAnimal(AnimalType type) const { return Contains(ShinyAnimals, type); }

    /// Appends the kind (also when it is there already), then raises NewAnimalOpened and Changed.
    void Add(AnimalType type) {
        Animals.push_back(type);
        NewAnimalOpened.Raise(type);
        Changed.Raise();
    }
    /// Back to a copy of StartAnimals. Raises nothing.
    void Reset() { Animals = StartAnimals; }

private:
    static bool Contains(const std::vector<AnimalType>& list, AnimalType type) {
        return std::find(list.begin(), list.end(), type) != list.end();
    }
};

} // namespace game
