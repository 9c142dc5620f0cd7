#pragma once

#include "game/Types/AnimalType.h"

#include <vector>

namespace game {

struct AnimalCost {
    AnimalType Type = AnimalType::Fox;
    int Cost = 0;
};

/// What a customer pays for each animal kind.
struct AnimalCostData {
    std::vector<AnimalCost> AnimalCosts;

    bool Has(AnimalType type) const {
        for (const AnimalCost& c : AnimalCosts)
            if (c.Type == type) return true;
        return false;
    }
    /// The first row of that kind; content is checked at start-up to price every kind.
    int GetAnimalCost(AnimalType type) const;
};

} // namespace game
