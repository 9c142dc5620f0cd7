#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Infrastructure/IProgressAsset.h"

#include <memory>
#include <vector>

namespace engine {
class ISaveStore;
}

namespace game {

class GameLoop;

/// Loads the shared progress from the save store once at start-up (before the game scene exists), wipes
/// everything while the player has not passed the first target, then saves each asset whenever it changes.
/// Lives in the bootstrap scene and keeps itself across scene loads.
class ProgressSaver : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    bool IsInitialized() const { return _isInitialized; }
    /// Raised once, at the end of creation.
    engine::Event<> Initialized;

    /// Adds a shared asset; assets load, reset and save in the order added (wallet, opened workers, opened
    /// animals, worker levels, keeper upgrades). The game loop goes after all of them. Before creation only.
    void AddAsset(std::unique_ptr<IProgressAsset> asset);

    engine::ISaveStore* _store = nullptr;
    GameLoop* _gameLoop = nullptr;
    /// The player asked for a new game: the store is wiped before loading.
    bool _startNewGame = false;

private:
    std::vector<std::unique_ptr<IProgressAsset>> _assets;
    bool _isInitialized = false;
    bool _subscribed = false;
};

} // namespace game
