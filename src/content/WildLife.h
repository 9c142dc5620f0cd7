#pragma once

#include "engine/core/Template.h"
#include "game/Types/AnimalType.h"
#include "game/Types/GameType.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
class StateOut;
class World;
} // namespace engine

namespace game {
struct Settings;
}

namespace content {

class AnimalContent;
class GameContent;
class ModelLibrary;
class ParkContent;
struct AnimalKind;

/// Physics layers of the animals and of the wild areas' zones: the two do not meet, so hundreds of
/// wandering animals cost the areas' zones nothing.
inline constexpr int AnimalLayer = 8;
inline constexpr int WildZoneLayer = 9;

/// A wild animal of one kind: its toy model, agent, catch bar, locked sign, catch sparkle and the
/// tutorial target on it. `shiny` adds a sparkle that shows it is a rare one.
engine::Template WildAnimalTemplate(const AnimalKind& kind, const AnimalContent& animals,
                                    const ModelLibrary* models, bool shiny = false);

/// The keeper's catch ring, follow places and full sign, for the park's opened kinds and target queue.
void AddHeroCatching(engine::SceneObject& keeper, GameContent& content, game::GameType park);

/// The keeper's stack preview (stand-ins of the park's first kind fill his stack at the menu spot) and
/// the tutorial target that runs it.
void AddInventoryPreview(engine::SceneObject& keeper, engine::SceneObject& menuSpot, GameContent& content,
                         game::GameType park);

/// Every wild area's animals (spawn points, spawner, factory, monitor, catch, activation and release
/// zones), the shiny spawners and the butterfly meadow, plus their part of --state-out.
void BuildWildLife(engine::Scene& scene, GameContent& content, game::GameType park);

/// One line naming what is wrong, or "": every area named in the animal files exists in its park, and
/// every kind's model is in the library.
std::string CheckAnimalContent(const AnimalContent& animals, const ParkContent& parks,
                               const ModelLibrary& models);

/// One line naming what is wrong, or "": each catcher worker's wild area brings every kind that the rooms
/// of its wing take (those the park has at all), so a hired catcher can keep its wing stocked.
std::string CheckCatcherAreas(const AnimalContent& animals, const ParkContent& parks,
                              const game::Settings& settings);

} // namespace content
