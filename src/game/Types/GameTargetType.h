#pragma once

#include "engine/platform/ISaveStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The targets of the game loop. The integers are saved and the names are analytics text: never renumber.
enum class GameTargetType : int32_t {
    None = 0,
    FoxRoom = 1,
    FoxRoomExtension = 2,
    WolfRoom = 3,
    WolfRoomExtension = 4,
    DeerRoom = 5,
    DeerRoomExtension = 6,
    FlamingoRoom = 7,
    FlamingoRoomExtension = 8,
    WhitePandaRoom = 9,
    WhitePandaRoomExtension = 10,
    RedPandaRoom = 11,
    RedPandaRoomExtension = 12,
    GiraffeRoom = 13,
    GiraffeRoomExtension = 14,
    CatchAnimal = 15,
    BuildingLeftRoom = 16,
    BuildingRightRoom = 17,
    CashierAI = 18,
    ShowCustomer = 19,
    HeroMoveSpeedUpgrade = 20,
    HeroCatchAmountUpgrade = 21,
    HeroCatchZoneScaleUpgrade = 22,
    HeroCatchSpeedUpgrade = 23,
    FirstTakeCash = 24,
    ElephantRoom = 25,
    ElephantRoomExtension = 26,
    LionRoom = 27,
    LionRoomExtension = 28,
    PokemonRoom = 29,
    PokemonRoomExtension = 30,
    Transport = 31,
    SettleToFoxRoom = 32,
    ShowBus = 33,
    CatcherAIMainRoom = 34,
    CatcherAILeftRoom = 35,
    CatcherAIRightRoom = 36,
    ParasaurRoom = 37,
    TriceraptosRoom = 38,
    VeloceraptusRoom = 39,
    ParasaurRoomExtension = 40,
    TriceraptosRoomExtension = 41,
    VeloceraptusRoomExtension = 42,
    RhinoRoom = 43,
    RhinoRoomExtension = 44,
    /// The staged preview of how many animals the keeper's stack holds (added after the rest; never
    /// renumber).
    ShowInventoryUpgrade = 45
};

inline constexpr int GameTargetTypeCount = 46;

/// The enumerator's name ("FoxRoom"); "" for a value that is not an enumerator.
std::string_view ToString(GameTargetType type);
/// The enumerator of that name, or nothing.
std::optional<GameTargetType> ParseGameTargetType(std::string_view name);
constexpr bool IsValidGameTargetType(int32_t value) {
    return value >= 0 && value < GameTargetTypeCount;
}

} // namespace game

template <> struct engine::EnumInfo<game::GameTargetType> {
    static bool IsValid(int32_t v) { return game::IsValidGameTargetType(v); }
};
