#pragma once

#include "game/Animals/OpenedAnimalsData.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/GameType.h"
#include "game/SDK/GameTargetToEventTitleData.h"

namespace game {

/// The settings of one park.
struct ParkSettings {
    game::GameLoop GameLoop;
    game::OpenedAnimalsData OpenedAnimals;
};

/// Every settings asset of the run, loaded from content at start-up. Components refer to these for the
/// whole run: they outlive scene reloads.
struct Settings {
    game::GameTargetToEventTitleData GameTargetToEventTitleData;
    ParkSettings Game;
    ParkSettings GameDinosaurs;

    ParkSettings& Park(GameType type) { return type == GameType::Dinosaurs ? GameDinosaurs : Game; }
    const ParkSettings& Park(GameType type) const {
        return type == GameType::Dinosaurs ? GameDinosaurs : Game;
    }
};

} // namespace game
