/*
 * Converts game targets to their text and back. One list of names serves both directions: ToString
 * uses the target's integer as an index into it, and ParseGameTargetType searches it and turns the
 * position found back into a target. Both depend on entry n being the name of the target with
 * value n. The range check that guards the index comes from the header, which holds its own table
 * of the same names.
 */
#include "game/Types/GameTargetType.h"

namespace game {

namespace {
// The position of a name is its target's value: "WolfRoom" stands at index 3 because WolfRoom is
// 3. A new name goes at the end, with GameTargetTypeCount raised and the same name added to the
// EnumNames table in the header. Too many names do not compile, but too few do: the rest of the
// array is then filled with empty views, which an empty search name would match.
constexpr std::array<std::string_view, GameTargetTypeCount> Names = {"None",
                                                                     "FoxRoom",
                                                                     "FoxRoomExtension",
                                                                     "WolfRoom",
                                                                     "WolfRoomExtension",
                                                                     "DeerRoom",
                                                                     "DeerRoomExtension",
                                                                     "FlamingoRoom",
                                                                     "FlamingoRoomExtension",
                                                                     "WhitePandaRoom",
                                                                     "WhitePandaRoomExtension",
                                                                     "RedPandaRoom",
                                                                     "RedPandaRoomExtension",
                                                                     "GiraffeRoom",
                                                                     "GiraffeRoomExtension",
                                                                     "CatchAnimal",
                                                                     "BuildingLeftRoom",
                                                                     "BuildingRightRoom",
                                                                     "CashierAI",
                                                                     "ShowCustomer",
                                                                     "HeroMoveSpeedUpgrade",
                                                                     "HeroCatchAmountUpgrade",
                                                                     "HeroCatchZoneScaleUpgrade",
                                                                     "HeroCatchSpeedUpgrade",
                                                                     "FirstTakeCash",
                                                                     "ElephantRoom",
                                                                     "ElephantRoomExtension",
                                                                     "LionRoom",
                                                                     "LionRoomExtension",
                                                                     "PokemonRoom",
                                                                     "PokemonRoomExtension",
                                                                     "Transport",
                                                                     "SettleToFoxRoom",
                                                                     "ShowBus",
                                                                     "CatcherAIMainRoom",
                                                                     "CatcherAILeftRoom",
                                                                     "CatcherAIRightRoom",
                                                                     "ParasaurRoom",
                                                                     "TriceraptosRoom",
                                                                     "VeloceraptusRoom",
                                                                     "ParasaurRoomExtension",
                                                                     "TriceraptosRoomExtension",
                                                                     "VeloceraptusRoomExtension",
                                                                     "RhinoRoom",
                                                                     "RhinoRoomExtension",
                                                                     "ShowInventoryUpgrade"};
} // namespace

// A value with no name gives an empty view, not an error. An enum with a fixed underlying type can
// hold numbers outside its list, so 46 is possible here. The view returned points at a string
// literal and stays valid for the whole run.
std::string_view ToString(GameTargetType type) {
    const auto v = static_cast<int32_t>(type);
    // The range check has to come before the index: the array's operator[] promises no check, and
    // a negative value cast to size_t would become a huge index.
    return IsValidGameTargetType(v) ? Names[static_cast<std::size_t>(v)] : std::string_view{};
}

// The match is exact, including case. "None" gives GameTargetType::None, while unknown text gives
// nullopt, so the two can be told apart.
std::optional<GameTargetType> ParseGameTargetType(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<GameTargetType>(i);
    return std::nullopt;
}

} // namespace game
