#pragma once

#include "engine/platform/ISaveStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The wings of the building. The names are parts of save keys: never rename or renumber.
enum class BuildingRoomType : std::int32_t { LeftRoom = 0, RightRoom = 1, MainRoom = 2 };

inline constexpr int BuildingRoomTypeCount = 3;
inline constexpr std::array<std::string_view, BuildingRoomTypeCount> BuildingRoomTypeNames{
    "LeftRoom", "RightRoom", "MainRoom"};

constexpr std::string_view ToString(BuildingRoomType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < BuildingRoomTypeCount ? BuildingRoomTypeNames[static_cast<std::size_t>(i)] : "";
}

constexpr std::optional<BuildingRoomType> ParseBuildingRoomType(std::string_view name) {
    for (int i = 0; i < BuildingRoomTypeCount; ++i)
        if (BuildingRoomTypeNames[static_cast<std::size_t>(i)] == name)
            return static_cast<BuildingRoomType>(i);
    return std::nullopt;
}

} // namespace game

template <> struct engine::EnumInfo<game::BuildingRoomType> {
    static bool IsValid(int32_t v) { return v >= 0 && v < game::BuildingRoomTypeCount; }
};
