#pragma once

#include "engine/core/Template.h"
#include "game/Extensions/Range.h"
#include "game/Types/GameTargetType.h"

namespace game {

class GameLoop;

/// What the visitor spawners read; each spawner says which fields it uses.
struct AISpawnerSettings {
    int UnitsPerRoom = 2;
    int MaxUnitsNumber = 8;
    Range SpawnDelay{4, 8};         ///< seconds between periodic spawns (Min to Max + 1)
    Range StartSpawnDelay{0.5f, 1}; ///< seconds between the first wave's visitors
    engine::Template Template;      ///< the visitor to create
    GameTargetType SpawnBefore = GameTargetType::None;
    game::GameLoop* GameLoop = nullptr;
};

} // namespace game
