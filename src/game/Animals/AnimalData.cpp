/*
 * Looks up an animal kind's icon and picks one of its colour variants at random, by linear search
 * through the configured lists.
 */
#include "game/Animals/AnimalData.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

namespace game {

const AnimalIcon& AnimalIconsData::GetIcon(AnimalType type) const {
    for (const auto& icon : AnimalIcons)
        if (icon.Type == type) return icon;
    ZOO_ASSERT(false, "an animal kind without an icon");
    // Where the assertion does not halt, the first icon is used, so the list must not be empty.
    return AnimalIcons.front();
}

engine::Color ColoredAnimalsData::GetRandomColorMaterial(AnimalType type) const {
    for (const auto& record : Data)
        if (record.Type == type && !record.Materials.empty())
            return record.Materials[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(record.Materials.size())))];
    ZOO_ASSERT(false, "an animal kind without colour variants");
    return engine::Color(1, 1, 1, 1);
}

} // namespace game
