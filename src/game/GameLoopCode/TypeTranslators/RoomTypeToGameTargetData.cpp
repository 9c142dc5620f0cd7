/*
 * Searches one list of rows in both directions, from room kind to target and from target to room
 * kind, with a linear scan each time.
 */
#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTargetData.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace game {

GameTargetType RoomTypeToGameTargetData::GetGameTargetType(AnimalRoomType roomType) const {
    auto it = std::find_if(Data.begin(), Data.end(),
                           [&](const RoomTypeToGameTarget& r) { return r.RoomType == roomType; });
    ZOO_ASSERT(it != Data.end(), "no room translator row for this room kind");
    return it->GameTargetType;
}

// Lets a caller test a target before GetRoomType, which asserts on a miss.
bool RoomTypeToGameTargetData::HasRoomWithGameTargetType(GameTargetType type) const {
    return std::find_if(Data.begin(), Data.end(), [&](const RoomTypeToGameTarget& r) {
               return r.GameTargetType == type;
           }) != Data.end();
}

AnimalRoomType RoomTypeToGameTargetData::GetRoomType(GameTargetType type) const {
    auto it = std::find_if(Data.begin(), Data.end(),
                           [&](const RoomTypeToGameTarget& r) { return r.GameTargetType == type; });
    // Checked before the dereference, since a miss leaves the iterator at Data.end().
    ZOO_ASSERT(it != Data.end(), "no room translator row for this target");
    return it->RoomType;
}

} // namespace game
