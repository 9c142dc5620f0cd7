#pragma once

namespace game {

struct ShinyAnimalSpawnerSettings {
    float CheckDelay = 20.0f; ///< seconds between chance rolls
    int SpawnChance = 25;     ///< percent
};

} // namespace game
