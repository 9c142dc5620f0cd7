/*
 * Scans the rows from the front for the room kind and returns its target; the assert precedes the
 * dereference because a miss yields the end iterator.
 */
#include "game/GameLoopCode/TypeTranslators/RoomSizeTypeToGameTargetData.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace game {

GameTargetType RoomSizeTypeToGameTargetData::GetGameTargetType(AnimalRoomType roomType) const {
    auto it = std::find_if(Data.begin(), Data.end(),
                           [&](const RoomTypeToGameTarget& r) { return r.RoomType == roomType; });
    ZOO_ASSERT(it != Data.end(), "no room size translator row for this room kind");
    return it->GameTargetType;
}

} // namespace game
