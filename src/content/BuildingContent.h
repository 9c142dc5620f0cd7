#pragma once

#include "game/Types/GameType.h"

namespace engine {
class Scene;
}

namespace content {

class GameContent;

/// The run-time side of a park's building: the rooms progress controller with its room, buy-place and
/// kind tables (rooms appear as their kinds open, the current target's room is offered for sale), the
/// buy places of the side wings, and the keeper's stack with its picker. Call after the park's layout,
/// the keeper and the wild life are built.
void BuildBuilding(engine::Scene& scene, GameContent& content, game::GameType park);

} // namespace content
