#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Types/GameType.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {
class AnimalRoom;
class CameraStatesController;
class Car;
class DigitalTimer;
class GameLoop;
class Pointer;
class ShowGameTarget;
class TriggerListener;
} // namespace game

namespace content {

class ActivitiesContent;
class GameContent;
class ModelLibrary;
struct ParkActivities;
struct ParkLayout;

// The pieces of the park's side activities, one builder file each: the camera rig, the ride stand, the
// cleaning, the car; and the small helpers they share.

/// The radius of a stand's interaction zone.
inline constexpr float kZoneRadius = 1.6f;

/// An empty child of `parent` at `local`.
engine::SceneObject& Child(engine::World& w, engine::Transform& parent, const char* name,
                           const engine::Vector3& local = engine::Vector3(0));
/// A trigger sphere of `radius` on `o`, listened to.
game::TriggerListener& Zone(engine::SceneObject& o, float radius);
/// The library's model `name` under `parent` (a warning when the library lacks it).
void Look(engine::World& w, engine::Transform& parent, const ModelLibrary* models, const std::string& name);
/// A "M:SS" label `height` over `parent`, facing the camera.
game::DigitalTimer& Countdown(engine::World& w, engine::Transform& parent, float height,
                              engine::SceneObject* owner = nullptr);

/// The camera rig: the main camera's brain, the follow camera and the tutorial and ride views.
game::CameraStatesController& Cameras(engine::Scene& scene, const ActivitiesContent& a,
                                      const ParkLayout& layout, game::GameLoop& loop,
                                      engine::SceneObject& keeper, engine::SceneObject& mainCamera);
/// The ride stand with its parked mount, its offer and its countdown.
void RideStand(engine::Scene& scene, GameContent& content, game::GameType parkType,
               const ActivitiesContent& a, const ParkActivities& park, const ModelLibrary* models);
/// The garbage of a park: a bag with litter round it, and the ring that fills while it is cleaned.
engine::Template GarbageTemplate(const ActivitiesContent& a, const ModelLibrary* models);
/// The stand where the cleaning tool hangs.
void ToolStand(engine::Scene& scene, const ActivitiesContent& a, const ParkActivities& park,
               const ModelLibrary* models);
/// The visitors' car on its road, with its exit places and its passengers' spawner.
game::Car& BuildCar(engine::Scene& scene, GameContent& content, game::GameType parkType,
                    const ActivitiesContent& a, const ParkActivities& park, const ModelLibrary* models);
/// The call button beside the car's watching room, its countdown and the car's step of the target queue.
void BuildCarButton(engine::Ref<game::AnimalRoom> room, GameContent& content, const ActivitiesContent& a,
                    const ParkActivities& park, const ModelLibrary* models, game::ShowGameTarget* step,
                    game::Pointer* stepPointer);

} // namespace content
