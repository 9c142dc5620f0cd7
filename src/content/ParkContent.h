#pragma once

#include "content/RoomsContent.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Color.h"
#include "game/GameLoopCode/TypeTranslators/RoomSizeTypeToGameTargetData.h"
#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTargetData.h"
#include "game/GameLoopCode/TypeTranslators/WorkerTypeToGameTargetData.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/BuildingRoomType.h"
#include "game/Types/GameType.h"
#include "game/Units/HeroCode/HeroMovementSettings.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class StateOut;
}

namespace content {

/// The colours a park is painted in. Every field is required in park.json ("#rrggbb").
struct ParkPalette {
    engine::Color Sky, Grass, GrassLight, Path, Fence, FencePost, BuildingFloor, BuildingWall, WingClosed,
        RoomPlace, Water, TreeTrunk, TreeCrown, Bush, Rock, Accent, Cashier, MenuSpot, TransportStand,
        WildGround;
    std::vector<engine::Color> Flowers; ///< at least one
};

/// A flat rectangle on the ground: centre (x, z) and size (x, z), in world units.
struct GroundRect {
    engine::Vector2 Center{0};
    engine::Vector2 Size{1};
};

enum class Side { North, South, East, West }; ///< +Z, -Z, +X, -X

/// One wing of the building. Until the building code opens it, a wing is closed all round.
struct ParkWing {
    std::string Type; ///< "MainRoom", "LeftRoom" or "RightRoom"
    GroundRect Area;
};

/// The wing whose ground holds a point (x, z); the main wing for a point outside them all.
game::BuildingRoomType WingAt(const std::vector<ParkWing>& wings, engine::Vector2 at);

/// A fenced meadow where wild animals roam, with one gate in the middle of one side.
struct WildArea {
    std::string Name;
    GroundRect Area;
    Side Gate = Side::North;
    float GateWidth = 4.0f;
};

/// Where later code puts an animal room.
struct RoomPlace {
    game::AnimalRoomType Room = game::AnimalRoomType::FoxRoom;
    engine::Vector2 Position{0};
};

/// A solid piece of scenery (trees, rocks, ponds...) or a decoration the keeper walks through.
struct Prop {
    enum class Kind { Tree, Palm, Bush, Rock, Pond, Bench, Lamp, FlowerBed, Volcano, Fern, Eggs };
    Kind Type = Kind::Tree;
    engine::Vector2 Position{0};
    float Scale = 1.0f;
    float Rotation = 0.0f;   ///< degrees about Y
    engine::Vector2 Size{3}; ///< ponds and flower beds
};

/// Everything one park is built from (content/<Park>/park.json).
struct ParkLayout {
    std::string File; ///< for messages
    ParkPalette Palette;
    engine::Vector2 GroundSize{90};
    engine::Vector2 BoundarySize{70}; ///< the fence round the park
    float FenceHeight = 1.2f;
    float FenceThickness = 0.4f;
    float WallHeight = 2.4f;
    float WallThickness = 0.5f;
    std::vector<GroundRect> Paths;
    std::vector<ParkWing> Wings;
    std::vector<RoomPlace> RoomPlaces;
    engine::Vector2 Cashier{0};
    engine::Vector2 MenuSpot{0};
    engine::Vector2 TransportStand{0};
    std::vector<WildArea> WildAreas;
    std::vector<Prop> Props;
    engine::Vector3 HeroSpawn{0};
    float HeroFacing = 0.0f; ///< degrees about Y
    ParkRooms Rooms;         ///< <Park>/Rooms.json
    engine::Vector3 CameraOffset{0, 15, -11};
    float CameraFieldOfView = 45.0f;
};

/// The authored data of the keeper, the targets and both parks, loaded once per World and kept for the
/// whole run (across scene reloads). Files:
///     Shared/Hero.json            {"MoveSpeed": 5, "TransportSpeedMultiplier": 1.6, ...}
///     Shared/TypeTranslators.json {"Rooms": [...], "RoomSizes": [...], "Workers": [...]}
///     Game/park.json, GameDinosaurs/park.json
class ParkContent final : public engine::System {
public:
    game::HeroMovementSettings HeroMovement;
    game::RoomTypeToGameTargetData RoomTypeToGameTarget;
    game::RoomSizeTypeToGameTargetData RoomSizeTypeToGameTarget;
    game::WorkerTypeToGameTargetData WorkerTypeToGameTarget;
    ParkLayout Game;
    ParkLayout GameDinosaurs;

    const ParkLayout& Park(game::GameType type) const {
        return type == game::GameType::Dinosaurs ? GameDinosaurs : Game;
    }

    /// Reads and checks every file. On bad content returns null with one line in `error`:
    /// "content FILE: FIELD: what is wrong".
    static std::unique_ptr<ParkContent> Read(const std::filesystem::path& contentDir, std::string* error);
    /// Loads into the world once (later calls return the same data). False with the line in `error`.
    static bool Load(engine::World& world, const std::filesystem::path& contentDir, std::string* error);
    static ParkContent* Of(engine::World& world) { return world.GetSystem<ParkContent>(); }

    /// Adds "hero" ({"position": [x, y, z], "state": "Free"}, or null without a keeper) to the run-time
    /// part of the --state-out snapshot, for as long as this world lives.
    void ProvideHeroState(engine::StateOut& stateOut, engine::World& world);

    ParkContent() = default;
    ParkContent(const ParkContent&) = default;
    ~ParkContent() override;

private:
    engine::StateOut* _stateOut = nullptr;
};

} // namespace content
