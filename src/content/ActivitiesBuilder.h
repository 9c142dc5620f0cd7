#pragma once

#include "engine/core/Template.h"
#include "game/Types/GameType.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace content {

class GameContent;
class ModelLibrary;
struct ParkLayout;

/// Gives `animal` the garbage factory of a settled animal: switched off until the animal settles, then
/// it leaves a piece before its room now and then. Nothing without the activities content.
void AddAnimalGarbage(engine::SceneObject& animal, const ModelLibrary* models);

/// The park's side activities and views, built after the keeper: the camera rig with its states, the
/// ride stand with its parked mount, the tool stand and the garbage lying about, and the keeper's
/// cleaner and hint arrow. Does nothing without the activities content (bare test worlds).
void BuildActivities(engine::Scene& scene, GameContent& content, game::GameType park,
                     const ParkLayout& layout, engine::SceneObject& keeper, engine::SceneObject& mainCamera);

} // namespace content
