#pragma once

#include "game/BuyCode/BuyZoneSettings.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/WelcomeBack.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/MoneyCode/MoneyObjectsData.h"
#include "game/MoneyCode/MoneySpawnerSettings.h"
#include "game/SDK/GameTargetToEventTitleData.h"
#include "game/Types/GameType.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/UI/GoalLinesData.h"
#include "game/UI/MoneyLackSettings.h"
#include "game/Units/AI/Workers/CatcherAISettings.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/AI/Workers/WorkersData.h"
#include "game/Units/AI/Workers/WorkersUIData.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/HeroCode/Upgrades/HeroCatchZoneSettings.h"
#include "game/Units/HeroCode/Upgrades/HeroInventoryCostData.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"
#include "game/Units/LeaderSettings.h"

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

    /// Hired workers, their level tracks and their menu cards (content <Park>/Upgrades.json).
    game::OpenedWorkersData OpenedWorkers;
    game::WorkersProgressData WorkersProgress;
    game::WorkersUIData WorkersUI;
    /// Where each worker kind starts and how it looks; how catchers pace themselves and catch.
    std::vector<game::WorkerPlacement> WorkerPlacements;
    game::CatcherAISettings CatcherAI;
    game::CatchSettings WorkerCatch;
    game::LeaderSettings WorkerLeader;
    float WorkerRingRadius = 2.2f;
    /// The keeper's upgrade tracks and the settings they write (the keeper's catcher, leader and ring use
    /// these very assets, so a bought level takes effect at once).
    game::HeroUpgradesData HeroUpgrades;
    game::CatchSettings HeroCatch;
    game::LeaderSettings HeroLeader;
    game::HeroCatchZoneSettings HeroCatchZone;
    game::HeroInventoryCostData HeroInventoryCost;
    /// What the HUD's goal line says for each target of the queue.
    game::GoalLinesData Goals;
};

/// Every settings asset of the run, loaded from content at start-up. Components refer to these for the
/// whole run: they outlive scene reloads.
struct Settings {
    game::GameTargetToEventTitleData GameTargetToEventTitleData;
    /// How prices flash when the wallet is short.
    game::MoneyLackSettings MoneyLack;
    /// The kinds of money lying in the world and the keeper's money zones.
    game::MoneyObjectsData MoneyObjects;
    /// How the park catches up on the time the player was away.
    game::WelcomeBackSettings WelcomeBack;
    ParkSettings Game;
    ParkSettings GameDinosaurs;

    ParkSettings& Park(GameType type) { return type == GameType::Dinosaurs ? GameDinosaurs : Game; }
    const ParkSettings& Park(GameType type) const {
        return type == GameType::Dinosaurs ? GameDinosaurs : Game;
    }
};

} // namespace game
