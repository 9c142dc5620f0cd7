#include "content/GameContent.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/Templates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/StateOut.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameLoopCorrector.h"
#include "game/Infrastructure/Bootstrapper.h"
#include "game/Infrastructure/LevelPreparer.h"
#include "game/Infrastructure/ParkHealth.h"

#include <cmath>

namespace content {

void BuildParkScene(engine::Scene& scene, GameContent& content, game::GameType park) {
    // Inert once the bootstrap has run; a park opened directly goes through the bootstrap scene first.
    auto& bootstrapper = scene.CreateObject("Bootstrapper").AddComponent<game::Bootstrapper>();
    bootstrapper._gameType = park;
    bootstrapper._sceneLoaderTemplate = Templates::SceneLoader();

    scene.CreateObject("LevelPreparer").AddComponent<game::LevelPreparer>()._heroUpgrades =
        &content.Settings().Park(park).HeroUpgrades;
    scene.CreateObject("GameLoopCorrector").AddComponent<game::GameLoopCorrector>()._gameLoop =
        &content.Settings().Park(park).GameLoop;
    BuildPark(scene, content, park);

    // The park's own life, for --state-out and the developer overlay.
    auto& health = scene.CreateObject("ParkHealth").AddComponent<game::ParkHealth>();
    if (engine::SceneObject* building = scene.Find(ParkNames::Building))
        health._building.Reset(building->GetComponent<game::Building>());
    if (const ParkContent* parks = ParkContent::Of(scene.GetWorld()))
        health._wingOf = [wings = parks->Park(park).Wings](const game::AnimalRoom& room) {
            const engine::Vector3 at = room.GetTransform().Position();
            return WingAt(wings, {at.x, at.z});
        };
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut)
        stateOut->RegisterProvider("health", [h = engine::Ref<game::ParkHealth>(health)]() -> nlohmann::json {
            return h ? h->Report() : nlohmann::json();
        });
}

} // namespace content
