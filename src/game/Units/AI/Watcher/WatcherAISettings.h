#pragma once

#include "engine/core/Math.h"
#include "game/Extensions/Range.h"
#include "game/Settings/JumpSettings.h"
#include "game/Units/EmojisData.h"

namespace game {

/// How watchers look at a room's animals and pay for it.
struct WatcherAISettings {
    engine::Vector3 DiamondOffset{0.6f, 0, 0.6f}; ///< where a taker's money lands, from the chosen animal
    float RotationDuration = 0.3f;
    Range StayDuration{4, 7}; ///< seconds of looking at the animals
    int PayAmount = 10;       ///< paid at a desk
    float PayDelay = 0.4f;
    float MoveToSpawnDelay = 0.9f;
    JumpSettings AnimalMoveSettings{1.2f, 0.45f, 1, engine::Ease::OutQuad};
    game::EmojisData EmojisData;
};

} // namespace game
