#pragma once

#include "game/Extensions/Range.h"

namespace game {

struct AnimalsSpawnerSettings {
    int StartAnimalsAmount = 4;        ///< created one after another at start
    Range StartSpawnDelay{0.2f, 0.4f}; ///< seconds between the start animals
    Range SpawnDelayRange{5.0f, 8.0f}; ///< seconds between later spawns
};

} // namespace game
