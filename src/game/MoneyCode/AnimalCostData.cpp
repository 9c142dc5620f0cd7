/*
 * Finds a price by linear search; a kind without a row asserts, then yields 0.
 */
#include "game/MoneyCode/AnimalCostData.h"

#include "engine/core/Assert.h"

namespace game {

int AnimalCostData::GetAnimalCost(AnimalType type) const {
    for (const AnimalCost& c : AnimalCosts)
        if (c.Type == type) return c.Cost;
    ZOO_ASSERT(false, "an animal kind without a price");
    return 0;
}

} // namespace game
