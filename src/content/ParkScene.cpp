/*
 * Fills a scene with one park: start-up helpers set for that park, then the park itself through
 * BuildPark, then a health object and two providers for the state output. ParkHealth finds the
 * building by name, so that lookup has to come after BuildPark. The building, the park content and
 * the state output are each tested for, and what depends on an absent one is skipped.
 */
#include "content/GameContent.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/Templates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshSystem.h"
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

    // LevelPreparer and GameLoopCorrector are given addresses inside the settings, not copies, so
    // the settings must stay in place while these components use them.
    scene.CreateObject("LevelPreparer").AddComponent<game::LevelPreparer>()._heroUpgrades =
        &content.Settings().Park(park).HeroUpgrades;
    scene.CreateObject("GameLoopCorrector").AddComponent<game::GameLoopCorrector>()._gameLoop =
        &content.Settings().Park(park).GameLoop;
    BuildPark(scene, content, park);

    // The park's own life, for --state-out and the developer overlay.
    auto& health = scene.CreateObject("ParkHealth").AddComponent<game::ParkHealth>();
    if (engine::SceneObject* building = scene.Find(ParkNames::Building))
        health._building.Reset(building->GetComponent<game::Building>());
    // The lambda holds its own copy of Wings and does not go back to the park content when called.
    // A room is matched by x and z alone; its height plays no part.
    if (const ParkContent* parks = ParkContent::Of(scene.GetWorld()))
        health._wingOf = [wings = parks->Park(park).Wings](const game::AnimalRoom& room) {
            const engine::Vector3 at = room.GetTransform().Position();
            return WingAt(wings, {at.x, at.z});
        };
    // The provider lives on after this function returns, so it holds a Ref and tests it at each
    // call: with the health component gone it answers with a JSON null.
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut)
        stateOut->RegisterProvider("health", [h = engine::Ref<game::ParkHealth>(health)]() -> nlohmann::json {
            return h ? h->Report() : nlohmann::json();
        });
    // How close the walking bodies came: the deepest overlap of two, looked at once a second.
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut) {
        engine::World& w = scene.GetWorld();
        engine::NavMeshSystem::Of(w).WatchCrowd(true);
        // This provider holds a plain World pointer, so it may be called only while that world
        // exists.
        stateOut->RegisterProvider("crowd", [w = &w]() -> nlohmann::json {
            const auto& nav = engine::NavMeshSystem::Of(*w);
            const auto& c = nav.Crowd();
            return {{"samples", c.Samples},
                    {"mostBodies", c.MostBodies},
                    {"deepSamples", c.Deep},
                    {"deepest", c.Worst.Depth},
                    {"deepestAt", c.WorstAt},
                    {"deepestPair", {c.Worst.A, c.Worst.B}},
                    {"deepestWhere", {c.Worst.At.x, c.Worst.At.z}},
                    {"passes", nav.Spacing.Passes()}};
        });
    }
}

} // namespace content
