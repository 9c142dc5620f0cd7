#pragma once

#include "engine/core/Event.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/AnimalType.h"

#include <optional>

namespace game {

/// What the animal spawners need to know of the building's rooms: whether a room takes a kind, whether
/// it is full, and when animals are settled. The building implements it.
class IAnimalRooms {
public:
    virtual ~IAnimalRooms() = default;
    /// Raised once the rooms exist.
    virtual engine::Event<>& RoomsInitialized() = 0;
    /// Raised with the room's kind after an animal was settled in it.
    virtual engine::Event<AnimalRoomType>& AnimalSettledInRoom() = 0;
    /// The kind of the first room that settles animals of `type`, if there is one.
    virtual std::optional<AnimalRoomType> FindRoomFor(AnimalType type) const = 0;
    virtual bool IsRoomFull(AnimalRoomType room) const = 0;
};

} // namespace game
