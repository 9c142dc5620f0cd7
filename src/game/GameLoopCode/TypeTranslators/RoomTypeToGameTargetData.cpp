/*
 * Searches one table in both directions by linear scan, from room kind to target and from target
 * to room kind.
 */
#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTargetData.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace game {

GameTargetType RoomTypeToGameTargetData::GetGameTargetType(AnimalRoomType roomType) const {
    auto it = std::ranges::find(Data, roomType, &RoomTypeToGameTarget::RoomType);
    ZOO_ASSERT(it != Data.end(), "no room translator row for this room kind");
    return it->GameTargetType;
}

// Asks without asserting, so call it before GetRoomType when a target may belong to something
// other than a room.
bool RoomTypeToGameTargetData::HasRoomWithGameTargetType(GameTargetType type) const {
    return std::ranges::find(Data, type, &RoomTypeToGameTarget::GameTargetType) != Data.end();
}

AnimalRoomType RoomTypeToGameTargetData::GetRoomType(GameTargetType type) const {
    auto it = std::ranges::find(Data, type, &RoomTypeToGameTarget::GameTargetType);
    ZOO_ASSERT(it != Data.end(), "no room translator row for this target");
    return it->RoomType;
}

} // namespace game
