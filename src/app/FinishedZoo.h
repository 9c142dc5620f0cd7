#pragma once

#include "game/Types/GameType.h"

#include <string>

namespace engine {
class ISaveStore;
class World;
} // namespace engine

namespace app {

/// Writes into `store` the progress of `park` played to the end and then built out: every target passed,
/// every animal kind opened, every room at its largest size and full, every wing and the ride bought,
/// every worker hired at the top level, every keeper upgrade at the top level and the desk tutorial
/// seen. Everything is read from the park's content, so the zoo grows with it. `world` must have had
/// content::RegisterScenes; call it before content::StartGame (the bootstrap then loads these saves),
/// or on a store of its own that a later run opens with --save-dir. False with one line in `error` when
/// the world holds no park content.
bool WriteFinishedZoo(engine::World& world, game::GameType park, engine::ISaveStore& store,
                      std::string* error = nullptr);

/// Once the park is up: brings in customers, spread over the sale rooms, until the spawner's limit.
/// Returns how many customers walk the park then.
int FillWithVisitors(engine::World& world);

/// Steps a freshly started park until its building and rooms are up (the settled animals included) and
/// then a little longer, so the first measured frames are ordinary ones. False when the park never
/// finished starting.
bool WaitUntilZooStands(engine::World& world, float frameSeconds = 1.0f / 60.0f);

} // namespace app
