#pragma once

#include "game/Infrastructure/GameType.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace content {

class GameContent;
struct ParkLayout;

/// The park's side activities and views, built after the keeper: the camera rig with its states, the
/// ride stand with its parked mount, the tool stand and the garbage lying about, and the keeper's
/// cleaner and hint arrow. Does nothing without the activities content (bare test worlds).
void BuildActivities(engine::Scene& scene, GameContent& content, game::GameType park, const ParkLayout& layout,
                     engine::SceneObject& keeper, engine::SceneObject& mainCamera);

} // namespace content
