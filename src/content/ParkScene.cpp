/*
 * Puts the start-up, hero upgrade and game loop components into a park's scene, then has BuildPark
 * add the park itself.
 */
#include "content/GameContent.h"
#include "content/ParkLayout.h"
#include "content/Templates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/GameLoopCode/GameLoopCorrector.h"
#include "game/Infrastructure/Bootstrapper.h"
#include "game/Infrastructure/LevelPreparer.h"

namespace content {

void BuildParkScene(engine::Scene& scene, GameContent& content, game::GameType park) {
    // Inert once the bootstrap has run; a park opened directly goes through the bootstrap scene first.
    auto& bootstrapper = scene.CreateObject("Bootstrapper").AddComponent<game::Bootstrapper>();
    bootstrapper._gameType = park;
    bootstrapper._sceneLoaderTemplate = Templates::SceneLoader();

    // This component and the corrector below get addresses inside the content's settings, so the
    // content must outlive the scene.
    scene.CreateObject("LevelPreparer").AddComponent<game::LevelPreparer>()._heroUpgrades =
        &content.Settings().Park(park).HeroUpgrades;
    scene.CreateObject("GameLoopCorrector").AddComponent<game::GameLoopCorrector>()._gameLoop =
        &content.Settings().Park(park).GameLoop;
    BuildPark(scene, content, park);
}

} // namespace content
