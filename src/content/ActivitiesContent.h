#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Color.h"
#include "game/Cameras/CameraCaller.h"
#include "game/Cameras/CameraSettings.h"
#include "game/Extensions/Range.h"
#include "game/Settings/JumpSettings.h"
#include "game/Settings/PunchScaleSettings.h"
#include "game/TransportCode/CarCaller.h"
#include "game/TransportCode/CarSettings.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/GameType.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class StateOut;
}

namespace content {

/// What one park puts out for the side activities (content/<Park>/activities.json).
struct ParkActivities {
    std::string RideModel;                ///< model of the mount (content/Shared/Models)
    int TransportPrice = 100;             ///< what the ride stand costs
    engine::Vector2 ToolStand{0};         ///< where the cleaning tool hangs
    std::vector<engine::Vector2> Garbage; ///< garbage lying about when a park starts

    /// The visitors' car: its road runs outside the south fence, from out of sight at one end to out of
    /// sight at the other, past its stop; the call button stands beside the watching room it serves.
    game::AnimalRoomType CarRoom = game::AnimalRoomType::FlamingoRoom;
    float CarRoadZ = -40.0f;
    float CarSpawnX = 60.0f, CarStopX = 2.0f, CarFinishX = -60.0f;
    engine::Color CarBody{1, 0.8f, 0.3f, 1}, CarStripe{1, 0.5f, 0.4f, 1}, CarRoof{1, 1, 1, 1};
};

/// The camera shows, the ride and cleaning settings, and each park's stands, read once per World:
///     Shared/Cameras.json    {"DefaultBlend": 1, "RideOffset": [x, y, z], "Settings": [{"TargetType": ...}]}
///     Shared/Activities.json {"Transport": {...}, "Cleaning": {...}}
///     Game/activities.json, GameDinosaurs/activities.json
class ActivitiesContent final : public engine::System {
public:
    game::AllCamerasSettings Cameras;
    float DefaultBlend = 1.0f;
    engine::Vector3 RideCameraOffset{0, 21, -16};
    game::CameraCaller CameraCaller; ///< the run's caller of camera shows

    float TransportCooldown = 20.0f;
    float TransportInteraction = 1.0f;
    game::JumpSettings MountJump;
    float ReturnMoveDelay = 1.0f;
    float ReturnSpeed = 7.0f;

    float CleanDuration = 1.6f;
    float ToolInteractionDuration = 1.0f;
    float GarbageMinScale = 0.15f;
    game::PunchScaleSettings GarbageSpawn;

    game::CarSettings Car;
    game::CarCaller CarCaller;        ///< the run's link from the call button to the car
    float CarSpawnDelay = 1.0f;       ///< seconds between passengers stepping out
    float CarTakerSpawnDelay = 60.0f; ///< least seconds between two takers
    float CarButtonCooldown = 40.0f;
    float CarButtonInteraction = 1.0f;
    float ShowBusTime = 45.0f; ///< how long the car's step waits for the first call before it passes
    game::Range AnimalGarbageDelay{60.0f, 120.0f}; ///< seconds between the pieces a settled animal leaves

    ParkActivities Game;
    ParkActivities GameDinosaurs;
    const ParkActivities& Park(game::GameType type) const {
        return type == game::GameType::Dinosaurs ? GameDinosaurs : Game;
    }

    /// Null with one line in `error` on bad content ("content FILE: FIELD: what is wrong").
    static std::unique_ptr<ActivitiesContent> Read(const std::filesystem::path& contentDir,
                                                   std::string* error);
    /// Loads into the world once; false with the line in `error`.
    static bool Load(engine::World& world, const std::filesystem::path& contentDir, std::string* error);
    static ActivitiesContent* Of(engine::World& world) { return world.GetSystem<ActivitiesContent>(); }

    /// Where the park registered its runtime snapshot parts (unregistered when this world ends).
    engine::StateOut* RegisteredStateOut = nullptr;

    ActivitiesContent() = default;
    ~ActivitiesContent() override;
    ActivitiesContent(const ActivitiesContent&) = delete;
    ActivitiesContent(ActivitiesContent&&) = default;
};

} // namespace content
