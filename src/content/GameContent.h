#pragma once

#include "content/GameSetup.h"
#include "content/ModelLibrary.h"
#include "engine/core/World.h"
#include "game/Infrastructure/Settings.h"

#include <memory>

namespace content {

/// Holds the run's settings and platform hooks for as long as the World lives (across every scene load).
class GameContent final : public engine::System {
public:
    GameContent(engine::World& world, const Platform& platform, std::unique_ptr<game::Settings> settings,
                ModelLibrary models = {});
    ~GameContent() override;

    game::Settings& Settings() { return *_settings; }
    const Platform& GetPlatform() const { return _platform; }
    /// The loop of the park this run plays.
    game::GameLoop& RunningLoop() { return _settings->Park(_platform.GameType).GameLoop; }
    /// The settings of the park this run plays.
    game::ParkSettings& RunningPark() { return _settings->Park(_platform.GameType); }
    /// The wallet of the park this run plays.
    game::MoneyCounter& RunningWallet() { return _settings->Park(_platform.GameType).MoneyCounter; }
    /// The toy models of content/Shared/Models (checked at start-up).
    const ModelLibrary& Models() const { return _models; }
    ModelLibrary& Models() { return _models; }

private:
    engine::World& _world;
    Platform _platform;
    std::unique_ptr<game::Settings> _settings;
    ModelLibrary _models;
};

/// The run's model library, or null outside a set-up world (bare test worlds).
const ModelLibrary* Models(engine::World& world);

/// Builders of the three scenes.
void BuildBootstrapScene(engine::Scene& scene, GameContent& content);
void BuildParkScene(engine::Scene& scene, GameContent& content, game::GameType park);

} // namespace content
