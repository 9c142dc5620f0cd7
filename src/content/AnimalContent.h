#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Color.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/AnimalsSpawnerSettings.h"
#include "game/Animals/ButterflySettings.h"
#include "game/Animals/ShinyAnimalSpawnerSettings.h"
#include "game/Animals/WildAnimalSettings.h"
#include "game/Extensions/Range.h"
#include "game/Types/AnimalType.h"
#include "game/Types/CustomerMoveType.h"
#include "game/Types/GameType.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/LeaderSettings.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class StateOut;
}

namespace game {
struct Settings;
}

namespace content {

/// How one animal kind looks and moves.
struct AnimalKind {
    game::AnimalType Type = game::AnimalType::Fox;
    std::string Model;
    engine::Color Coat{1, 1, 1, 1};
    std::vector<engine::Color> Variants;
    float Speed = 2.0f;
    float EscapeSpeed = 4.5f;
    bool Big = false;
    /// How a visitor takes it home from its room: carried in the arms, walking along, or ridden.
    game::CustomerMoveType Lead = game::CustomerMoveType::InHands;
};

/// The animals of one wild area of a park.
struct WildAreaAnimals {
    struct Spawn {
        game::AnimalType Type = game::AnimalType::Fox;
        int Count = 1;
    };
    std::vector<Spawn> Spawns;
    int StartAmount = 4;
    game::AnimalsSpawnerSettings Spawner; ///< the shared settings with this area's start amount
};

struct ShinySpot {
    game::AnimalType Type = game::AnimalType::Pikachu;
    std::string Area;
};

struct ButterflyMeadow {
    engine::Vector2 Center{0};
    engine::Vector2 Size{6};
    int MaxAmount = 5;
    game::Range SpawnDelay{1.5f, 3.0f};
};

struct ParkAnimals {
    std::vector<game::AnimalType> StartAnimals;
    std::vector<game::AnimalType> ShinyAnimals;
    std::map<std::string, WildAreaAnimals> Areas;
    std::vector<ShinySpot> Shiny;
    std::optional<ButterflyMeadow> Butterflies;
};

/// The animals' authored data (Shared/Animals.json and <Park>/Animals.json), loaded once per World.
class AnimalContent final : public engine::System {
public:
    game::CatchSettings Catch;
    game::LeaderSettings Leader;
    int FollowPlaces = 8;
    float RingRadius = 2.6f;
    game::WildAnimalSettings Wild;
    game::AnimalsSpawnerSettings Spawner;
    game::ShinyAnimalSpawnerSettings ShinySpawner;
    game::ButterflySettings Butterfly;
    float ButterflySpeed = 1.6f;
    std::map<game::AnimalType, AnimalKind> Kinds;
    game::ColoredAnimalsData Colors;
    ParkAnimals Game, GameDinosaurs;

    const ParkAnimals& Park(game::GameType type) const {
        return type == game::GameType::Dinosaurs ? GameDinosaurs : Game;
    }
    const AnimalKind* Kind(game::AnimalType type) const {
        auto it = Kinds.find(type);
        return it == Kinds.end() ? nullptr : &it->second;
    }

    /// Reads and checks the files; the wild areas named must exist in the parks' layouts and every model
    /// must be in the model library (checked by the caller through CheckAgainst). Null with one line.
    static std::unique_ptr<AnimalContent> Read(const std::filesystem::path& contentDir, std::string* error);
    /// Loads into the world once and fills each park's opened-animal data in `settings`.
    static bool Load(engine::World& world, const std::filesystem::path& contentDir, game::Settings& settings,
                     std::string* error);
    static AnimalContent* Of(engine::World& world) { return world.GetSystem<AnimalContent>(); }

    /// Adds "wild" (kind name -> wild animals of the park) and "catches" (catches in progress) to the
    /// run-time part of the --state-out snapshot, for as long as this world lives.
    void ProvideState(engine::StateOut& stateOut, engine::World& world);

    AnimalContent() = default;
    AnimalContent(AnimalContent&&) = default;
    ~AnimalContent() override;

private:
    engine::StateOut* _stateOut = nullptr;
};

} // namespace content
