#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

inline constexpr std::array<std::string_view, AnimalRoomTypeCount> AnimalRoomTypeNames{
    "FoxRoom",      "WolfRoom",        "DeerRoom",         "FlamingoRoom", "WhitePandaRoom",
    "RedPandaRoom", "GiraffeRoom",     "ElephantRoom",     "LionRoom",     "PokemonRoom",
    "ParasaurRoom", "TriceraptosRoom", "VeloceraptusRoom", "RhinoRoom"};

/// The enumerator's name ("FoxRoom"); "" for a value that is not an enumerator.
constexpr std::string_view ToString(AnimalRoomType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < AnimalRoomTypeCount ? AnimalRoomTypeNames[static_cast<std::size_t>(i)] : "";
}

/// The enumerator of that name, or nothing.
constexpr std::optional<AnimalRoomType> ParseAnimalRoomType(std::string_view name) {
    for (int i = 0; i < AnimalRoomTypeCount; ++i)
        if (AnimalRoomTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<AnimalRoomType>(i);
    return std::nullopt;
}

} // namespace game
