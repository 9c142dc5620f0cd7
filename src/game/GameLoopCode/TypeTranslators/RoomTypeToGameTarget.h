#pragma once

#include "game/Types/AnimalRoomType.h"
#include "game/Types/GameTargetType.h"

namespace game {

/// One row of a room translator: this room kind goes with this target of the game loop.
struct RoomTypeToGameTarget {
    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
    game::GameTargetType GameTargetType = game::GameTargetType::None;
};

} // namespace game
