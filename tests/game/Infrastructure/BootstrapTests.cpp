/*
 * Checks how the game starts: loading the bootstrap scene fills the ServiceLocator and requests a
 * park scene, and a later step carries out that request. One fixture builds small bootstrap scenes
 * by hand, with park scenes that just record their name, to vary creation order, game type and a
 * missing or inactive saver. The other registers the real scenes and follows a start, a directly
 * opened park, a reload and the first save. LoadSceneNow takes effect immediately while requested
 * loads wait for a step, so the number of steps between expectations matters.
 */
#include "game/GameTestWorld.h"

#include "content/GameSetup.h"
#include "content/Templates.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/RecordingHapticSink.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Bootstrapper.h"
#include "game/Infrastructure/ProgressSaver.h"
#include "game/Infrastructure/SceneLoader.h"
#include "game/Infrastructure/Settings.h"
#include "game/SDK/AnalyticsHook.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/SfxPlayService.h"
#include "game/Services/TimeService.h"
#include "game/UI/Menu/Menu.h"

using game::ServiceLocator;

namespace {

/// Hand-built bootstrap scenes, to vary what the real builder fixes.
struct BootstrapOrderTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    game::GameLoop loop;
    std::vector<std::string> loaded;

    BootstrapOrderTest() {
        loop.TargetsQueue = {game::GameTargetType::FoxRoom, game::GameTargetType::CatchAnimal};
        // The stub parks create no objects. Their builders log a name, so the vector shows both
        // which park was loaded and how many times.
        world.Scenes().Register("Game", [this](engine::Scene&) { loaded.push_back("Game"); });
        world.Scenes().Register("GameDinosaurs",
                                [this](engine::Scene&) { loaded.push_back("GameDinosaurs"); });
    }

    enum class Order { SaverFirst, BootstrapperFirst, NoSaver };
    // Only registers the scene; the caller still has to load it. The builder runs during that
    // load, after Build has returned, which is why order and type are captured by value.
    void Build(Order order, game::GameType type = game::GameType::Default) {
        world.Scenes().Register("Bootstrap", [this, order, type](engine::Scene& scene) {
            game::ProgressSaver* saver = nullptr;
            // Shared by the two possible creation points below, so the saver is set up identically
            // whether it comes before or after the Bootstrapper.
            auto makeSaver = [&] {
                saver = &scene.CreateObject("ProgressSaver").AddComponent<game::ProgressSaver>();
                saver->_store = &store;
                saver->_gameLoop = &loop;
            };
            if (order == Order::SaverFirst) makeSaver();
            auto& b = scene.CreateObject("Bootstrapper").AddComponent<game::Bootstrapper>();
            b._gameType = type;
            if (order == Order::BootstrapperFirst) makeSaver();
            // Linked once both objects exist, whichever came first. With NoSaver the pointer is
            // still null and the Bootstrapper's field keeps its default.
            if (saver) b._progressSaver = saver;
            scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
            scene.CreateObject("TimeService").AddComponent<game::TimeService>();
        });
    }
};

} // namespace

TEST_F(BootstrapOrderTest, EitherCreationOrderStartsExactlyOnce) {
    for (Order order : {Order::SaverFirst, Order::BootstrapperFirst, Order::NoSaver}) {
        SCOPED_TRACE(static_cast<int>(order));
        // The locator is static and outlives a round. Without clearing it, services from the
        // previous order could make the Initialized check pass before this round had proved
        // anything.
        ServiceLocator::Clear();
        loaded.clear();
        Build(order);
        world.Scenes().LoadSceneNow("Bootstrap");
        EXPECT_TRUE(ServiceLocator::Initialized());
        EXPECT_TRUE(world.Scenes().HasPendingLoad());
        // One step is enough to reach the park; the extra ones give a second start time to show up
        // as another "Game" entry.
        Step(3);
        EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
        EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Game");
        // The services came along; the saver kept itself.
        auto* time = ServiceLocator::Get<game::TimeService>();
        ASSERT_NE(time, nullptr);
        // A build index of -1 marks the kept scene here, so the service has left the bootstrap
        // scene and survives the park load.
        EXPECT_EQ(time->Owner().GetScene().BuildIndex(), -1);
        if (order != Order::NoSaver) {
            EXPECT_NE(world.Scenes().KeptScene().Find("ProgressSaver"), nullptr);
        }
        for (auto* o : world.Scenes().KeptScene().RootObjects())
            o->Destroy(); // next round starts from nothing kept
        // Gives the destroyed objects a frame to go before the next round builds its own.
        Step();
    }
}

TEST_F(BootstrapOrderTest, TheGameTypeChoosesThePark) {
    Build(Order::NoSaver, game::GameType::Dinosaurs);
    world.Scenes().LoadSceneNow("Bootstrap");
    Step();
    EXPECT_EQ(loaded, std::vector<std::string>{"GameDinosaurs"});
}

TEST_F(BootstrapOrderTest, AnUnknownGameTypeLoadsNothing) {
    // A value the Bootstrapper has no park for: no scene is requested, so the bootstrap scene
    // stays active.
    Build(Order::NoSaver, static_cast<game::GameType>(5));
    world.Scenes().LoadSceneNow("Bootstrap");
    Step(2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Bootstrap");
}

TEST_F(BootstrapOrderTest, ADestroyedBootstrapperLeavesTheSaversEvent) {
    world.Scenes().Register("Bootstrap", [this](engine::Scene& scene) {
        auto& b = scene.CreateObject("Bootstrapper").AddComponent<game::Bootstrapper>();
        auto& saverObject = scene.CreateObject("ProgressSaver");
        // Deactivated before the component is added, so the saver does not initialize during the
        // load and the Bootstrapper has to wait on its event. That wait is the single subscriber
        // counted below.
        saverObject.SetActive(false); // loads later
        auto& saver = saverObject.AddComponent<game::ProgressSaver>();
        saver._store = &store;
        saver._gameLoop = &loop;
        b._progressSaver = saver;
    });
    world.Scenes().LoadSceneNow("Bootstrap");
    engine::Scene& scene = *world.Scenes().ActiveScene();
    auto* saver = scene.Find("ProgressSaver")->GetComponent<game::ProgressSaver>();
    EXPECT_EQ(saver->Initialized.SubscriberCount(), 1u);
    scene.Find("Bootstrapper")->Destroy();
    Step();
    EXPECT_EQ(saver->Initialized.SubscriberCount(), 0u);
    // The saver wakes up with nobody listening, so its initialization no longer starts the
    // services.
    scene.Find("ProgressSaver")->SetActive(true);
    EXPECT_FALSE(ServiceLocator::Initialized());
}

namespace {

/// The real scenes through the app's entry point.
struct GameFlowTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::RecordingHapticSink haptics;
    engine::RecordingAudioBackend audio;
    engine::Joystick joystick;

    // Call this first in a test: it registers the scenes but loads none. The platform struct is
    // local, but the pointers in it refer to fixture members, which last for the whole test.
    void Setup(game::GameType type = game::GameType::Default) {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Haptics = &haptics;
        platform.Audio = &audio;
        platform.Joystick = &joystick;
        platform.GameType = type;
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
    }
};

} // namespace

TEST_F(GameFlowTest, TheBootstrapSceneHoldsTheServicesAndStartsThePark) {
    Setup();
    content::StartGame(world);
    engine::Scene& bootstrap = *world.Scenes().ActiveScene();
    // Before the step a service may be in either scene, so both are searched. After it, the same
    // names without the Bootstrapper must be in the kept scene.
    for (const char* name :
         {"Bootstrapper", "ProgressSaver", "AnalyticsHook", "SDK", "Menu", "CoroutineService", "InputService",
          "NavMeshService", "SfxPlayService", "TimeService", "SceneLoader", "MyDebugUIService"})
        EXPECT_TRUE(bootstrap.Find(name) || world.Scenes().KeptScene().Find(name)) << name;
    Step();
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Game");
    for (const char* kept :
         {"ProgressSaver", "AnalyticsHook", "SDK", "Menu", "CoroutineService", "InputService",
          "NavMeshService", "SfxPlayService", "TimeService", "SceneLoader", "MyDebugUIService"})
        EXPECT_NE(world.Scenes().KeptScene().Find(kept), nullptr) << kept;
    EXPECT_EQ(world.Scenes().KeptScene().Find("Bootstrapper"), nullptr);
    EXPECT_NE(game::AnalyticsHook::Instance(), nullptr);
    EXPECT_EQ(ServiceLocator::Get<game::InputService>()->JoystickInput(), glm::vec2(0));
    // No step follows, so the service reads the joystick at the time of the call rather than a
    // value cached per frame.
    joystick.SetAxes(1, 0);
    EXPECT_EQ(ServiceLocator::Get<game::InputService>()->JoystickInput(), glm::vec2(1, 0));
}

TEST_F(GameFlowTest, OpeningAParkDirectlyGoesThroughTheBootstrap) {
    Setup(game::GameType::Dinosaurs);
    // "Game" is opened although the configured type is Dinosaurs. The first step swaps it for the
    // bootstrap scene, the second loads the park of that type, so the scene opened by hand does
    // not decide where the game ends up.
    world.Scenes().LoadSceneNow("Game");
    EXPECT_FALSE(ServiceLocator::Initialized());
    EXPECT_TRUE(world.Scenes().HasPendingLoad()); // the park's Bootstrapper asked for the bootstrap scene
    Step();
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Bootstrap");
    Step();
    // The bootstrap started normally, with its own game type.
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "GameDinosaurs");
    EXPECT_TRUE(ServiceLocator::Initialized());
    // Further frames show that the park reached through the bootstrap does not send the game back
    // there.
    Step(5);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "GameDinosaurs");
}

TEST_F(GameFlowTest, AReloadKeepsTheServicesAndPreparesTheLevelAgain) {
    Setup();
    content::StartGame(world);
    Step(2);
    auto* time = ServiceLocator::Get<game::TimeService>();
    auto* input = ServiceLocator::Get<game::InputService>();
    auto* menu = ServiceLocator::Get<game::Menu>();
    auto* coroutines = ServiceLocator::Get<game::CoroutineService>();
    // The entry's address and the menu's init count are taken before the reload. Afterwards the
    // same address means the service list was kept, and a count exactly one higher means the level
    // was prepared once more.
    const auto* firstEntry = &ServiceLocator::Services().front();
    const int inits = menu->InitCount();

    // Something left in a bad state before the reload: slow motion and input off.
    time->SlowDown();
    // Lets the slow motion run for a while, so the time scale of 1 and the ended change checked
    // later come from the reload.
    Step(30);
    input->Disable();
    ServiceLocator::Get<game::SceneLoader>()->ReloadCurrentScene();
    Step();

    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Game");
    EXPECT_EQ(ServiceLocator::Get<game::TimeService>(), time);
    EXPECT_EQ(ServiceLocator::Get<game::InputService>(), input);
    EXPECT_EQ(ServiceLocator::Get<game::CoroutineService>(), coroutines);
    EXPECT_EQ(&ServiceLocator::Services().front(), firstEntry); // not rebuilt
    EXPECT_EQ(menu->InitCount(), inits + 1);
    EXPECT_TRUE(input->Enabled);
    EXPECT_TRUE(joystick.IsEnabled());
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(time->IsChanging());
}

TEST_F(GameFlowTest, ALaterLoadOfTheBootstrapSceneDoesNothing) {
    Setup();
    content::StartGame(world);
    Step();
    // Loading the bootstrap scene again builds its objects a second time. An unchanged count shows
    // that no duplicates join the kept ones, and the active scene shows that no park is started.
    const std::size_t kept = world.Scenes().KeptScene().Objects().size();
    ServiceLocator::Get<game::SceneLoader>()->LoadScene("Bootstrap");
    Step(3);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Bootstrap");
    EXPECT_EQ(world.Scenes().KeptScene().Objects().size(), kept);
}

TEST_F(GameFlowTest, TheRunningParkNotSavedUntilItsLoopChanges) {
    Setup();
    content::StartGame(world);
    Step();
    game::GameLoop& loop = content::RunSettings(world)->Game.GameLoop;
    // Only the wings that can be bought write their (closed) state at start.
    for (const auto& [key, value] : store.Entries())
        EXPECT_TRUE(key == "building_room_LeftRoom" || key == "building_room_RightRoom") << key;
    // Moving the loop on is what writes the current target to the store; the loop above found no
    // such key after the start.
    loop.SetNextTarget();
    EXPECT_EQ(store.LoadEnum<game::GameTargetType>(game::GameLoop::CurrentTargetSaveKey),
              loop.CurrentTargetType);
    // The sink has been collecting since the start, so a total of four also means that starting
    // the park sent no events.
    EXPECT_EQ(analytics.Events().size(), 4u); // passed pair, new-target pair
}
