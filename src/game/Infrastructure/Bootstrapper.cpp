/*
 * Runs start-up as a chain that can pause or detour. Awake goes straight to StartStep or waits for
 * the saver's Initialized event; StartStep then either loads the bootstrap scene and stops, or
 * fills the ServiceLocator, marks what must survive and loads the park. The locator's initialized
 * state is shared by every Bootstrapper and keeps the chain from running twice.
 */
#include "game/Infrastructure/Bootstrapper.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/Infrastructure/ProgressSaver.h"
#include "game/Infrastructure/SceneLoader.h"
#include "game/SDK/AnalyticsHook.h"
#include "game/Services/ServiceLocator.h"

#include <string>

namespace game {

void Bootstrapper::Awake() {
    if (ServiceLocator::Initialized()) return;
    // The saver raises Initialized once, so subscribing after that would wait forever; a saver
    // that is already done, or none at all, goes straight on.
    if (_progressSaver && !_progressSaver->IsInitialized()) {
        _progressLoaded = _progressSaver->Initialized.Subscribe([this] { StartStep(); });
        return;
    }
    StartStep();
}

void Bootstrapper::OnDestroy() {
    if (_progressSaver) _progressSaver->Initialized.Unsubscribe(_progressLoaded);
}

void Bootstrapper::LoadBootstrapScene() {
    SceneLoader* loader = nullptr;
    if (_sceneLoaderTemplate) {
        engine::SceneObject& root = GetWorld().Instantiate(_sceneLoaderTemplate);
        loader = root.GetComponentInChildren<SceneLoader>(true);
    }
    if (!loader) {
        engine::Log::Error("Bootstrapper: the scene-loader template builds no SceneLoader; staying in " +
                           Owner().GetScene().Name());
        return;
    }
    loader->LoadScene(BootstrapSceneName);
}

void Bootstrapper::StartStep() {
    if (Owner().GetScene().Name() != BootstrapSceneName) {
        LoadBootstrapScene();
        return;
    }

    if (_analyticsHook) _analyticsHook->Initialize();
    ServiceLocator::Initialize(GetWorld());

    engine::SceneManager& scenes = GetWorld().Scenes();
    // Objects must be marked before the LoadScene below, which discards whatever is not kept.
    for (const auto& object : _indestructibleObjects)
        if (object) scenes.KeepAcrossLoads(*object);
    // The root of each service is kept, so a service on a child object brings its whole hierarchy
    // along.
    for (const auto& entry : ServiceLocator::Services())
        if (engine::Component* service = entry.Component())
            scenes.KeepAcrossLoads(service->GetTransform().Root().Owner());

    SceneLoader* loader = ServiceLocator::Get<SceneLoader>();
    if (!loader) {
        engine::Log::Error("Bootstrapper: the bootstrap scene has no SceneLoader; no park is loaded");
        return;
    }
    switch (_gameType) {
    case GameType::Default:
        loader->LoadScene(GameSceneName);
        break;
    case GameType::Dinosaurs:
        loader->LoadScene(DinosaursGameSceneName);
        break;
    }
}

} // namespace game
