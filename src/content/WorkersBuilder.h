#pragma once

#include "game/Types/GameType.h"

namespace engine {
class Scene;
}

namespace content {

class GameContent;

/// The park's workers: a spawn point per kind, their templates (a uniform each) and the spawner that puts
/// the hired ones into the park.
void BuildWorkers(engine::Scene& scene, GameContent& content, game::GameType park);

} // namespace content
