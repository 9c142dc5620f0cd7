#pragma once

#include "engine/platform/ISaveStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The animal kinds. The integers are stored in saves and the names are parts of save keys: never rename
/// or renumber.
enum class AnimalType : std::int32_t {
    Fox = 0,
    Wolf = 1,
    Deer = 2,
    Flamingo = 3,
    WhitePanda = 4,
    RedPanda = 5,
    Giraffe = 6,
    Elephant = 7,
    Lion = 8,
    Pikachu = 9,
    Parasaur = 10,
    Triceraptos = 11,
    Veloceraptus = 12,
    Rhino = 13,
    Squirtle = 14,
    Charmander = 15,
};

inline constexpr int AnimalTypeCount = 16;

inline constexpr std::array<std::string_view, AnimalTypeCount> AnimalTypeNames{
    "Fox",  "Wolf",    "Deer",     "Flamingo",    "WhitePanda",   "RedPanda", "Giraffe",  "Elephant",
    "Lion", "Pikachu", "Parasaur", "Triceraptos", "Veloceraptus", "Rhino",    "Squirtle", "Charmander"};

/// The enumerator's name ("Fox"); "" for a value that is not an enumerator.
constexpr std::string_view ToString(AnimalType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < AnimalTypeCount ? AnimalTypeNames[static_cast<std::size_t>(i)] : "";
}

/// The enumerator of that name, or nothing.
constexpr std::optional<AnimalType> ParseAnimalType(std::string_view name) {
    for (int i = 0; i < AnimalTypeCount; ++i)
        if (AnimalTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<AnimalType>(i);
    return std::nullopt;
}

} // namespace game

template <> struct engine::EnumInfo<game::AnimalType> {
    static bool IsValid(std::int32_t v) { return v >= 0 && v < game::AnimalTypeCount; }
};
