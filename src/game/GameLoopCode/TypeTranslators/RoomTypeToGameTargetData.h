#pragma once

#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTarget.h"

#include <vector>

namespace game {

/// Which target of the game loop buys which animal room. Lookups take the first matching row; a lookup
/// without a row is a data error and stops the program.
class RoomTypeToGameTargetData {
public:
    std::vector<RoomTypeToGameTarget> Data;

    GameTargetType GetGameTargetType(AnimalRoomType roomType) const;
    bool HasRoomWithGameTargetType(GameTargetType type) const;
    AnimalRoomType GetRoomType(GameTargetType type) const;
};

} // namespace game
