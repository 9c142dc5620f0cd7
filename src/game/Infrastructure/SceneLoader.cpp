#include "game/Infrastructure/SceneLoader.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace game {

// Through the current world: the loader may be one handed out before start-up, on no object.
void SceneLoader::LoadScene(const std::string& sceneName) {
    engine::World::Current().Scenes().LoadScene(sceneName);
}

void SceneLoader::ReloadCurrentScene() {
    engine::World::Current().Scenes().ReloadCurrentScene();
}

int SceneLoader::GetSceneCount() const {
    return engine::World::Current().Scenes().SceneCount();
}

int SceneLoader::GetCurrentSceneIndex() const {
    engine::Scene* active = engine::World::Current().Scenes().ActiveScene();
    return active ? active->BuildIndex() : -1;
}

} // namespace game
