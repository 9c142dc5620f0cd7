/*
 * Sets up the start scene in two halves, split by a check on the service locator. Each build makes
 * a Bootstrapper, while the saver, analytics, SDK objects, menu and services are made just once,
 * on the first build. The platform record supplies the outside parts such as save store, audio and
 * joystick, and GameContent supplies the settings, wallet and game loop. The bootstrapper comes
 * first because the saver, the hook and two of the scene objects are then stored in its fields.
 */
#include "content/GameContent.h"
#include "content/MenuBuilder.h"
#include "content/ParkContent.h"
#include "content/Templates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Infrastructure/Bootstrapper.h"
#include "game/Infrastructure/MoneyCounterProgress.h"
#include "game/Infrastructure/OpenedAnimalsProgress.h"
#include "game/Infrastructure/ProgressSaver.h"
#include "game/Infrastructure/SceneLoader.h"
#include "game/Infrastructure/WorkersAndUpgradesProgress.h"
#include "game/Logging/MyDebugUIService.h"
#include "game/SDK/AnalyticsHook.h"
#include "game/SDK/AttributionInitializer.h"
#include "game/SDK/VantrelChecker.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/Services/TimeService.h"
#include "game/UI/Menu/Menu.h"

namespace content {

void BuildBootstrapScene(engine::Scene& scene, GameContent& content) {
    const Platform& platform = content.GetPlatform();

    // Made ahead of the early return, so a reloaded scene has its own bootstrapper with game type
    // and loader template. On such a reload the saver, hook and object list are not filled in
    // here.
    auto& bootstrapper = scene.CreateObject("Bootstrapper").AddComponent<game::Bootstrapper>();
    bootstrapper._gameType = platform.GameType;
    bootstrapper._sceneLoaderTemplate = Templates::SceneLoader();
    // Everything below is kept across loads from the first run of this scene on; a later load of the
    // scene must not make second copies of them.
    if (game::ServiceLocator::Initialized()) return;

    // The saver takes each progress asset as a unique_ptr and so owns the adapters. The wallet and
    // park settings they are built from belong to the content.
    auto& saver = scene.CreateObject("ProgressSaver").AddComponent<game::ProgressSaver>();
    saver._store = platform.SaveStore;
    saver._gameLoop = &content.RunningLoop();
    saver._startNewGame = platform.NewGame;
    saver.AddAsset(std::make_unique<game::MoneyCounterProgress>(content.RunningWallet()));
    saver.AddAsset(std::make_unique<game::OpenedAnimalsProgress>(
        content.Settings().Park(platform.GameType).OpenedAnimals));
    // A reference, not a copy: the assets below and the menu are given the same settings object
    // that the opened-animals asset above was built from.
    game::ParkSettings& park = content.Settings().Park(platform.GameType);
    saver.AddAsset(std::make_unique<game::OpenedWorkersProgress>(park.OpenedWorkers));
    saver.AddAsset(std::make_unique<game::WorkerLevelsProgress>(park.WorkersProgress));
    saver.AddAsset(std::make_unique<game::HeroUpgradesProgress>(park.HeroUpgrades));
    bootstrapper._progressSaver = saver;

    auto& analyticsObject = scene.CreateObject("AnalyticsHook");
    auto& hook = analyticsObject.AddComponent<game::AnalyticsHook>();
    hook._gameTargetToEventTitleData = &content.Settings().GameTargetToEventTitleData;
    hook._sink = platform.Analytics;
    bootstrapper._analyticsHook = hook;
    bootstrapper._indestructibleObjects.emplace_back(analyticsObject);

    // Both SDK components share one object, so a single entry in the bootstrapper's list covers
    // them.
    auto& sdkObject = scene.CreateObject("SDK");
    sdkObject.AddComponent<game::AttributionInitializer>();
    sdkObject.AddComponent<game::VantrelChecker>();
    bootstrapper._indestructibleObjects.emplace_back(sdkObject);

    // One object per component service.
    MenuBuilder::Build(scene.CreateObject("Menu"), park,
                       ParkContent::Of(scene.GetWorld())->WorkerTypeToGameTarget,
                       content.Settings().MoneyLack);
    scene.CreateObject("CoroutineService").AddComponent<game::CoroutineService>();
    scene.CreateObject("InputService").AddComponent<game::InputService>().SetJoystick(platform.Joystick);
    scene.CreateObject("NavMeshService").AddComponent<game::NavMeshService>();
    scene.CreateObject("SfxPlayService").AddComponent<game::SfxPlayService>().SetBackend(platform.Audio);
    scene.CreateObject("TimeService").AddComponent<game::TimeService>();
    scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
    auto& debugUi = scene.CreateObject("MyDebugUIService").AddComponent<game::MyDebugUIService>();
    debugUi._labelTemplate = Templates::DebugLabel();
    debugUi._parent = debugUi.GetTransform();
}

} // namespace content
