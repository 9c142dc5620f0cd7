/*
 * Gives each game loop target a fixed integer and a name, and checks whether a raw integer is one
 * of them. The enumerators run without a gap from 0, so the table needs only a first value and a
 * list of names in the same order. IsValidGameTargetType asks that table for the answer. The enum,
 * the count and the table have to change together, and so does the list of names in
 * GameTargetType.cpp, which is sized by the same count.
 */
#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// The targets of the game loop. The integers are saved and the names are analytics text: never renumber.
enum class GameTargetType : int32_t {
    // Stands for no target: GoalLineRow starts with it, and GoalLine::Describe returns empty text
    // for it.
    None = 0,
    // Up to GiraffeRoomExtension a room has an odd value and its extension the next one, as in 1
    // and 2. This does not hold for the whole enum: see ParasaurRoom.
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
    // WorkerType has its own numbers, so a cast between the two enums gives another target:
    // WorkerType::Cashier is 3, which is WolfRoom here.
    CashierAI = 18,
    ShowCustomer = 19,
    HeroMoveSpeedUpgrade = 20,
    HeroCatchAmountUpgrade = 21,
    HeroCatchZoneScaleUpgrade = 22,
    HeroCatchSpeedUpgrade = 23,
    FirstTakeCash = 24,
    // Rooms start again here, after targets of other kinds, so no single range of values covers
    // just the rooms.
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
    // Here three rooms come first and their extensions follow, so the extension is the room's
    // value plus 3: 37 goes with 40, 38 with 41 and 39 with 42. Plus 1 would turn ParasaurRoom
    // into TriceraptosRoom.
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

// One more than the highest value, 45, as the values start at 0 and have no gaps. It sizes both
// name lists, so it rises by one with each added target.
inline constexpr int GameTargetTypeCount = 46;

// Has to stand above IsValidGameTargetType: a specialisation must be declared before the first use
// that would instantiate the template for this type.
template <> struct EnumNames<GameTargetType> {
    // The leading 0 is the value of the first name; WorkerType's table starts with 3 for the same
    // reason. A name put in the middle would shift the later ones away from their values.
    static constexpr EnumNameTable<GameTargetType, GameTargetTypeCount> Table{0,
                                                                              {"None",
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
                                                                               "ShowInventoryUpgrade"}};
};

// Takes a plain integer so that a number can be tested before it is cast to the enum. None is in
// the table too, so code that needs a real target has to test for it as well.
constexpr bool IsValidGameTargetType(int32_t value) {
    return EnumNames<GameTargetType>::Table.IsValid(value);
}

} // namespace game
