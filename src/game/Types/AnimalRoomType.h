#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// The room kinds of the building. The names are parts of save keys and the integers are stored: never
/// rename or renumber.
enum class AnimalRoomType : std::int32_t {
    FoxRoom = 0,
    WolfRoom = 1,
    DeerRoom = 2,
    FlamingoRoom = 3,
    WhitePandaRoom = 4,
    RedPandaRoom = 5,
    GiraffeRoom = 6,
    ElephantRoom = 7,
    LionRoom = 8,
    PokemonRoom = 9,
    ParasaurRoom = 10,
    TriceraptosRoom = 11,
    VeloceraptusRoom = 12,
    RhinoRoom = 13,
};

inline constexpr int AnimalRoomTypeCount = 14;

template <> struct EnumNames<AnimalRoomType> {
    static constexpr EnumNameTable<AnimalRoomType, AnimalRoomTypeCount> Table{
        0,
        {"FoxRoom", "WolfRoom", "DeerRoom", "FlamingoRoom", "WhitePandaRoom", "RedPandaRoom", "GiraffeRoom",
         "ElephantRoom", "LionRoom", "PokemonRoom", "ParasaurRoom", "TriceraptosRoom", "VeloceraptusRoom",
         "RhinoRoom"}};
};

} // namespace game
