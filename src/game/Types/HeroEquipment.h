#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// What the keeper holds in his hands. The integers are fixed (CleaningTools is 3, WaterInventory 4).
enum class HeroEquipment : std::int32_t {
    Nothing = 0,
    AnimalsInventory = 1,
    FoodInventory = 2,
    CleaningTools = 3,
    WaterInventory = 4,
};

/// The enumerator's name ("AnimalsInventory"); "" for a value that is not an enumerator.
constexpr std::string_view ToString(HeroEquipment equipment) {
    switch (equipment) {
    case HeroEquipment::Nothing:
        return "Nothing";
    case HeroEquipment::AnimalsInventory:
        return "AnimalsInventory";
    case HeroEquipment::FoodInventory:
        return "FoodInventory";
    case HeroEquipment::CleaningTools:
        return "CleaningTools";
    case HeroEquipment::WaterInventory:
        return "WaterInventory";
    }
    return "";
}

} // namespace game
