#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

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

template <> struct EnumNames<AnimalType> {
    static constexpr EnumNameTable<AnimalType, AnimalTypeCount> Table{
        0,
        {"Fox", "Wolf", "Deer", "Flamingo", "WhitePanda", "RedPanda", "Giraffe", "Elephant", "Lion",
         "Pikachu", "Parasaur", "Triceraptos", "Veloceraptus", "Rhino", "Squirtle", "Charmander"}};
};

} // namespace game
