#pragma once

#include "game/Types/AnimalRoomType.h"
#include "game/Types/AnimalType.h"

#include <optional>
#include <vector>

namespace game {

struct AnimalTypeToRoomType {
    ::game::AnimalType AnimalType = ::game::AnimalType::Fox;
    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
};

/// Which room kind each animal kind lives in; several animal kinds may share one room kind.
struct AnimalTypeToRoomTypeData {
    std::vector<AnimalTypeToRoomType> Data;

    /// The room kind of the first pair of that animal kind, if there is one (the content check makes
    /// sure every kind a park opens has one).
    std::optional<AnimalRoomType> GetRoomType(::game::AnimalType type) const {
        for (const auto& d : Data)
            if (d.AnimalType == type) return d.RoomType;
        return std::nullopt;
    }
    /// Every animal kind of that room kind, in list order.
    std::vector<::game::AnimalType> GetAnimalTypes(AnimalRoomType room) const {
        std::vector<::game::AnimalType> out;
        for (const auto& d : Data)
            if (d.RoomType == room) out.push_back(d.AnimalType);
        return out;
    }
};

} // namespace game
