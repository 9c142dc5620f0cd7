#pragma once

#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTarget.h"

#include <vector>

namespace game {

/// Which target of the game loop buys which room's size extension. The first matching row wins; a room
/// kind without a row is a data error and stops the program.
class RoomSizeTypeToGameTargetData {
public:
    std::vector<RoomTypeToGameTarget> Data;

    GameTargetType GetGameTargetType(AnimalRoomType roomType) const;
};

} // namespace game
