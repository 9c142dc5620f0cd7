#include "game/GameTestWorld.h"

#include "engine/core/Time.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/TimeService.h"

#include <cmath>

namespace {

struct TimeServiceTest : gametest::GameWorldFixture {
    game::TimeService* service = nullptr;
    TimeServiceTest() {
        OpenScene();
        service = &world.CreateObject("TimeService").AddComponent<game::TimeService>();
        Step();
    }
    engine::Time& time() { return world.GetTime(); }
    /// Frames until the slide ends, checking every frame that the physics step follows the scale.
    int RunSlide(float target, float lastScale, bool rising) {
        int frames = 0;
        while (service->IsChanging() && frames < 10000) {
            Step();
            ++frames;
            const float s = time().TimeScale();
            EXPECT_FLOAT_EQ(time().FixedDeltaTime(), s * 0.02f);
            if (rising) {
                EXPECT_GE(s, lastScale);
            } else {
                EXPECT_LE(s, lastScale);
            }
            lastScale = s;
        }
        EXPECT_EQ(time().TimeScale(), target);
        return frames;
    }
};

} // namespace

TEST_F(TimeServiceTest, SlowDownAndNormalizeSlideOnScaledTime) {
    service->SlowDown();
    // The first step is taken in the calling frame.
    EXPECT_FLOAT_EQ(time().TimeScale(), 1.0f - 0.25f / 60.0f);
    const double gameStart = time().TimeSinceStart();
    const int down = RunSlide(0.2f, time().TimeScale(), false);
    // 0.8 scale units at 0.25 a second of game time: 3.2 s of game time...
    EXPECT_NEAR(time().TimeSinceStart() - gameStart, 3.2, 0.05);
    // ...but the steps shrink with the scale, so in real time it takes ln(5) / 0.25 = 6.4 s.
    EXPECT_NEAR(down, std::log(5.0) / 0.25 * 60.0, 3);
    service->Normalize();
    const int up = RunSlide(1.0f, time().TimeScale(), true);
    EXPECT_NEAR(up, std::log(5.0) / 0.25 * 60.0, 3);
}

TEST_F(TimeServiceTest, SlowDownAtTheTargetAlreadyChangesNothing) {
    service->_slowDownMultiplier = 1.0f;
    service->SlowDown();
    EXPECT_FALSE(service->IsChanging());
    EXPECT_EQ(time().TimeScale(), 1.0f);
}

TEST_F(TimeServiceTest, NormalizeFastStopsASlideAtOnce) {
    service->SlowDown();
    Step(30);
    ASSERT_LT(time().TimeScale(), 1.0f);
    service->NormalizeFast();
    EXPECT_FALSE(service->IsChanging());
    EXPECT_EQ(time().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(time().FixedDeltaTime(), 0.02f);
    Step(30);
    EXPECT_EQ(time().TimeScale(), 1.0f);
}

TEST_F(TimeServiceTest, StopFreezesDelayedCallsUntilTimeRunsAgain) {
    auto& caller = world.CreateObject("caller").AddComponent<game::CoroutineService>();
    int calls = 0;
    caller.StartRoutine(caller.CallWithDelay([&] { ++calls; }, 0.5f));
    service->Stop();
    EXPECT_EQ(time().TimeScale(), 0.0f);
    EXPECT_EQ(time().FixedDeltaTime(), 0.0f);
    Step(120);
    EXPECT_EQ(calls, 0);
    // From a standstill the slide back runs on real time, so it does get going.
    service->Normalize();
    Step(1800);
    EXPECT_EQ(time().TimeScale(), 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeServiceTest, ANewChangeCancelsTheOneUnderWay) {
    service->SlowDown();
    Step(20);
    const float mid = time().TimeScale();
    service->Normalize();
    Step();
    EXPECT_GT(time().TimeScale(), mid);
    RunSlide(1.0f, time().TimeScale(), true);
}
