#include "content/GameSetup.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/RecordingHapticSink.h"
#include "engine/platform/StateOut.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/TimeService.h"

#include <gtest/gtest.h>

namespace {

struct HeadlessRun {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::RecordingHapticSink haptics;
    engine::RecordingAudioBackend audio;
    engine::Joystick joystick;
    engine::StateOut stateOut;
    // The platform is given pointers to the members above, so the world is declared after them and
    // has to be gone before they are.
    std::unique_ptr<engine::World> world;

    explicit HeadlessRun(game::GameType type) {
        world = std::make_unique<engine::World>(7);
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Haptics = &haptics;
        platform.Audio = &audio;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        platform.GameType = type;
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // registration is reported here without stopping.
        EXPECT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
    }
    ~HeadlessRun() { world.reset(); }
};

class HeadlessPark : public ::testing::TestWithParam<game::GameType> {};

} // namespace

TEST_P(HeadlessPark, RunsTenSecondsFromTheBootstrapIntoThePark) {
    HeadlessRun run(GetParam());
    content::StartGame(*run.world);
    // Checked before the first frame: the change from the bootstrap scene to the park has to
    // happen within the frames run below.
    EXPECT_EQ(run.world->Scenes().ActiveScene()->Name(), "Bootstrap");
    run.world->RunFrames(600, 1.0f / 60.0f);

    EXPECT_EQ(run.world->Scenes().ActiveScene()->Name(), game::GameSceneName(GetParam()));
    EXPECT_TRUE(game::ServiceLocator::Initialized());
    EXPECT_NE(game::ServiceLocator::Get<game::TimeService>(), nullptr);
    EXPECT_FLOAT_EQ(run.world->GetTime().TimeScale(), 1.0f);
    // 600 frames of 1/60 s make 10.0 s; the tolerance absorbs the rounding of the float step.
    EXPECT_NEAR(run.world->GetTime().UnscaledTime(), 10.0, 1e-3);

    // A new game: the loop stands at its first target and the store holds only the closed wings' state.
    game::GameLoop& loop = content::RunSettings(*run.world)->Park(GetParam()).GameLoop;
    EXPECT_EQ(loop.CurrentTargetType, loop.TargetsQueue.front());
    for (const auto& [key, value] : run.store.Entries())
        EXPECT_TRUE(key == "building_room_LeftRoom" || key == "building_room_RightRoom") << key;

    // The snapshot must tell the same story as the live objects: the same scene, and the first
    // target of the queue as the current one.
    const nlohmann::json state = run.stateOut.Build(run.store);
    EXPECT_EQ(state["runtime"]["scene"], std::string(game::GameSceneName(GetParam())));
    EXPECT_EQ(state["runtime"]["currentTarget"], std::string(game::ToString(loop.TargetsQueue.front())));
}

INSTANTIATE_TEST_SUITE_P(BothParks, HeadlessPark,
                         ::testing::Values(game::GameType::Default, game::GameType::Dinosaurs),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param)); });
