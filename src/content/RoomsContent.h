#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"
#include "game/Animals/PickableAnimalSettings.h"
#include "game/Animals/SettledAnimalSettings.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Data/RoomsSizeData.h"
#include "game/Settings/JumpSettings.h"
#include "game/Settings/MoveSettings.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/AnimalType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

/// A piece of an enclosure's furniture (a den, a pond, a log...), placed relative to the room's centre.
/// Its look is the model Shared/Models/Room<Kind>.json, so a new kind of furniture is a model file.
struct RoomProp {
    std::string Kind = "Rock";
    std::string Model() const { return "Room" + Kind; }
    engine::Vector2 Position{0};
    float Scale = 1.0f;
    float Rotation = 0.0f; ///< degrees about Y
};

/// How a room looks and holds at one size: the fenced area (x, z) and the furniture inside.
struct RoomSizeLook {
    int Size = 1;
    int Cost = 0;
    engine::Vector2 Area{5};
    std::vector<RoomProp> Props;
};

/// One room kind of a park: the animals it takes, where it stands, its colours, price and sizes.
struct RoomKindContent {
    game::AnimalRoomType RoomType = game::AnimalRoomType::FoxRoom;
    std::vector<std::string> Animals;          ///< animal kind names, checked against the animal kinds
    std::vector<game::AnimalType> AnimalTypes; ///< the same, as kinds
    engine::Vector2 Position{0};               ///< centre of the room in the park (x, z)
    float Rotation = 0.0f;
    bool Watching = false; ///< watchers look at the animals (with a pay desk) instead of buying them
    engine::Color Floor, Fence, Accent;
    int Price = 0;
    std::vector<RoomSizeLook> Sizes; ///< growing; the first is the start size
};

/// content/<Park>/Rooms.json: every room kind of the park, the settling motion and the growth effects.
struct ParkRooms {
    std::vector<RoomKindContent> Rooms;
    float SettleDelay = 0.5f;
    bool MoveAnimalByJump = true;
    game::JumpSettings AnimalJump;
    game::MoveSettings AnimalMove;
    game::AnimalRoomScalerSettings Scaler; ///< its SizeData points at SizeData below once loaded
    game::RoomsSizeData SizeData;
    game::SettledAnimalSettings SettledAnimal;
    game::PickableAnimalSettings PickableAnimal;
    /// The price of each wing that can be bought ("LeftRoom", "RightRoom").
    int LeftWingPrice = 1500;
    int RightWingPrice = 3000;
    /// The settle pad in front of every gate (x across the gate, z towards the room) and the spot on it,
    /// from the pad's centre, that a catcher worker walks to. The spot must leave SettlePadMargin to the
    /// pad's edge, or a worker that stops short of it stands outside the pad and is never served.
    engine::Vector2 SettlePadSize{2.6f, 1.5f};
    engine::Vector2 WorkerSpot{-0.6f, 0.0f};
    /// A worker's body (0.3) and the distance at which it stops short of its spot (0.2).
    static constexpr float SettlePadMargin = 0.5f;

    const RoomKindContent* Find(game::AnimalRoomType type) const {
        for (const RoomKindContent& r : Rooms)
            if (r.RoomType == type) return &r;
        return nullptr;
    }
};

/// Reads and checks content/<park>/Rooms.json; throws ContentError naming file and field.
void ReadParkRooms(const std::filesystem::path& dir, const std::string& park, ParkRooms& out);

} // namespace content
