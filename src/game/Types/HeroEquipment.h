#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// What the keeper holds in his hands. The integers are fixed (CleaningTools is 3, WaterInventory 4).
enum class HeroEquipment : std::int32_t {
    Nothing = 0,
    AnimalsInventory = 1,
    FoodInventory = 2,
    CleaningTools = 3,
    WaterInventory = 4,
};

template <> struct EnumNames<HeroEquipment> {
    static constexpr EnumNameTable<HeroEquipment, 5> Table{
        0, {"Nothing", "AnimalsInventory", "FoodInventory", "CleaningTools", "WaterInventory"}};
};

} // namespace game
