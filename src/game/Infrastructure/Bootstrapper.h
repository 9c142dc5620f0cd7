#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Types/GameType.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class AnalyticsHook;
class ProgressSaver;

/// Starts the game once per run: waits for the saved progress, starts analytics, fills the service
/// locator, keeps the services across scene loads and loads the park of its game type. Outside the
/// bootstrap scene (a park opened directly) it loads the bootstrap scene instead.
class Bootstrapper : public engine::Component {
public:
    static constexpr const char* BootstrapSceneName = "Bootstrap";
    static constexpr const char* GameSceneName = "Game";
    static constexpr const char* DinosaursGameSceneName = "GameDinosaurs";

    void Awake() override;
    void OnDestroy() override;

    GameType _gameType = GameType::Default;
    engine::Ref<AnalyticsHook> _analyticsHook;
    /// Builds a root carrying a SceneLoader; used only outside the bootstrap scene.
    engine::Template _sceneLoaderTemplate;
    /// Objects that are not services but must outlive the bootstrap scene.
    std::vector<engine::Ref<engine::SceneObject>> _indestructibleObjects;
    /// Whose loading must finish first; may stay empty.
    engine::Ref<ProgressSaver> _progressSaver;

private:
    void StartStep();
    void LoadBootstrapScene();
    engine::EventToken _progressLoaded;
};

} // namespace game
