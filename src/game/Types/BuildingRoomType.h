#pragma once

#include "game/Types/EnumNames.h"

#include <cstdint>

namespace game {

/// The wings of the building. The names are parts of save keys: never rename or renumber.
enum class BuildingRoomType : std::int32_t { LeftRoom = 0, RightRoom = 1, MainRoom = 2 };

inline constexpr int BuildingRoomTypeCount = 3;
template <> struct EnumNames<BuildingRoomType> {
    static constexpr EnumNameTable<BuildingRoomType, BuildingRoomTypeCount> Table{
        0, {"LeftRoom", "RightRoom", "MainRoom"}};
};

} // namespace game
