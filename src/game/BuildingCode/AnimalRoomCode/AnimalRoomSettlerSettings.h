#pragma once

#include "game/Settings/JumpSettings.h"
#include "game/Settings/MoveSettings.h"

namespace game {

struct BringingAnimalsData;
struct ColoredAnimalsData;

/// How a room's settler moves animals in; shared by every room of a park.
struct AnimalRoomSettlerSettings {
    float SettleDelay = 0.5f;     ///< seconds between two animals
    bool MoveAnimalByJump = true; ///< jump rather than glide
    JumpSettings AnimalJumpSettings;
    MoveSettings AnimalMoveSettings;
    const ::game::ColoredAnimalsData* ColoredAnimalsData = nullptr;
    const ::game::BringingAnimalsData* BringingAnimalsData = nullptr;
};

} // namespace game
