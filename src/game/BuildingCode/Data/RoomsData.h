#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/Types/AnimalRoomType.h"

#include <vector>

namespace game {

/// Where a room kind stands in the building and what it is built from.
struct RoomData {
    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
    engine::Template Template;        ///< the room template
    engine::Vector3 SpawnPosition{0}; ///< local to the rooms progress controller
    engine::Vector3 SpawnRotation{0}; ///< Euler degrees, local
};

struct RoomsData {
    std::vector<RoomData> Rooms;

    bool HasRoomData(AnimalRoomType type) const {
        for (const RoomData& d : Rooms)
            if (d.RoomType == type) return true;
        return false;
    }
    /// The first record of that kind; a kind without one is a content error caught at start-up.
    const RoomData& GetRoomData(AnimalRoomType type) const {
        for (const RoomData& d : Rooms)
            if (d.RoomType == type) return d;
        ZOO_ASSERT(false, "RoomsData has no room of this kind");
        return Rooms.front();
    }
};

/// The buy place of a room kind and the room's price.
struct RoomBuyPlaceData {
    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
    int Cost = 0;
    engine::Template Template; ///< the buy place template
    bool HasUniqueSpawnPosition = false;
    engine::Vector3 SpawnPosition{0}; ///< local to the controller, used when HasUniqueSpawnPosition
};

struct RoomBuyPlacesData {
    std::vector<RoomBuyPlaceData> Data;

    /// The first record of that kind, or nullptr (the kind cannot be bought).
    const RoomBuyPlaceData* GetBuyPlaceData(AnimalRoomType type) const {
        for (const RoomBuyPlaceData& d : Data)
            if (d.RoomType == type) return &d;
        return nullptr;
    }
};

} // namespace game
