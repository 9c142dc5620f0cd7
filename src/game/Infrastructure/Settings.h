#pragma once

#include "game/BuyCode/BuyZoneSettings.h"
#include "game/Animals/OpenedAnimalsData.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/MoneyCode/MoneyObjectsData.h"
#include "game/MoneyCode/MoneySpawnerSettings.h"
#include "game/UI/MoneyLackSettings.h"
#include "game/Infrastructure/GameType.h"
#include "game/SDK/GameTargetToEventTitleData.h"

namespace game {

/// The settings of one park.
struct ParkSettings {
    game::GameLoop GameLoop;
    /// The wallet of this park, with its start amounts.
    game::MoneyCounter MoneyCounter;
    /// How this park's buy zones take money (their wallet is MoneyCounter).
    game::BuyZoneSettings BuyZone;
    /// One drop of money in this park (a caught butterfly); its Template is made from MoneyDropKind.
    game::MoneySpawnerSettings MoneyDrop;
    std::string MoneyDropKind;
    game::OpenedAnimalsData OpenedAnimals;
};

/// Every settings asset of the run, loaded from content at start-up. Components refer to these for the
/// whole run: they outlive scene reloads.
struct Settings {
    game::GameTargetToEventTitleData GameTargetToEventTitleData;
    /// How prices flash when the wallet is short.
    game::MoneyLackSettings MoneyLack;
    /// The kinds of money lying in the world and the keeper's money zones.
    game::MoneyObjectsData MoneyObjects;
    ParkSettings Game;
    ParkSettings GameDinosaurs;

    ParkSettings& Park(GameType type) { return type == GameType::Dinosaurs ? GameDinosaurs : Game; }
    const ParkSettings& Park(GameType type) const {
        return type == GameType::Dinosaurs ? GameDinosaurs : Game;
    }
};

} // namespace game
