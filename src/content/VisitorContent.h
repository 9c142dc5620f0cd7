#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/Animals/AnimalData.h"
#include "game/ModelsStyleCode/ModelsStyleSettings.h"
#include "game/MoneyCode/CashierSettings.h"
#include "game/Storage/StorageBase.h"
#include "game/Types/GameType.h"
#include "game/Units/AI/AISpawnerSettings.h"
#include "game/Units/AI/Customer/CustomerAISettings.h"
#include "game/Units/AI/Watcher/WatcherAISettings.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitModelsData.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class StateOut;
}

namespace game {
struct Settings;
}

namespace content {

/// Where one park's visitors come in and go out, and its desk's prices and spawners.
struct ParkVisitors {
    game::CashierSettings Cashier; ///< its price list is the park's animal cost table
    game::AISpawnerSettings CustomerSpawner;
    game::AISpawnerSettings WatcherSpawner;
    std::vector<engine::Vector2> SpawnPoints;   ///< at the entrance, where visitors appear
    std::vector<engine::Vector2> DestroyPoints; ///< at the entrance, where leaving visitors are removed
    std::string DeskId = "cashier_main";        ///< the desk's unique id: the key its amount is saved under
};

/// The visitors' and the cash desk's authored data (Shared/Visitors.json and <Park>/Visitors.json),
/// loaded once per World.
class VisitorContent final : public engine::System {
public:
    game::CustomerAISettings Customer;
    game::WatcherAISettings Watcher;
    int CashierQueueLength = 6; ///< places in front of the desk
    int PileSlots = 24;         ///< bundles the desk's pile holds
    /// Run-wide: the visitors' model style switch, their second-style models and a customer's lead.
    std::unique_ptr<game::ModelsStyleSettings> ModelsStyle = std::make_unique<game::ModelsStyleSettings>();
    std::unique_ptr<game::UnitModelsData> SecondModels = std::make_unique<game::UnitModelsData>();
    std::unique_ptr<game::LeaderSettings> CustomerLeader = std::make_unique<game::LeaderSettings>();
    ParkVisitors Game, GameDinosaurs;

    ParkVisitors& Park(game::GameType type) {
        return type == game::GameType::Dinosaurs ? GameDinosaurs : Game;
    }
    const ParkVisitors& Park(game::GameType type) const {
        return type == game::GameType::Dinosaurs ? GameDinosaurs : Game;
    }

    /// Reads and checks the files; null with one line in `error`.
    static std::unique_ptr<VisitorContent> Read(const std::filesystem::path& contentDir, std::string* error);
    /// Loads into the world once and ties each park's desk and spawners to that park's wallet and loop.
    static bool Load(engine::World& world, const std::filesystem::path& contentDir, game::Settings& settings,
                     std::string* error);
    static VisitorContent* Of(engine::World& world) { return world.GetSystem<VisitorContent>(); }

    /// Adds "visitors" ({"customers", "watchers"}) and "cashier" ({"amount", "queue"}) to the run-time
    /// part of the --state-out snapshot, for as long as this world lives.
    void ProvideState(engine::StateOut& stateOut, engine::World& world);

    VisitorContent() = default;
    VisitorContent(VisitorContent&&) = default;
    ~VisitorContent() override;

private:
    engine::StateOut* _stateOut = nullptr;
};

} // namespace content
