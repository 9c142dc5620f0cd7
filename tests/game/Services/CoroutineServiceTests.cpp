/*
 * Checks that a delayed call runs once after its game time and lives and dies with the component
 * that runs it. The service only makes the routine; the component passed through StartRoutine owns
 * it, so destroying, disabling or stopping there cancels the call, while destroying the service
 * does not.
 */
#include "game/GameTestWorld.h"

#include "game/Services/CoroutineService.h"

namespace {

// Has no behaviour of its own and serves only as an owner for routines.
struct Waiter : engine::Component {};

struct CoroutineServiceTest : gametest::GameWorldFixture {
    game::CoroutineService* service = nullptr;
    CoroutineServiceTest() {
        OpenScene();
        service = &world.CreateObject("CoroutineService").AddComponent<game::CoroutineService>();
    }
};

} // namespace

TEST_F(CoroutineServiceTest, CallsOnceAfterTheDelayOfGameTime) {
    auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
    int calls = 0;
    waiter.StartRoutine(service->CallWithDelay([&] { ++calls; }, 0.5f));
    Step(29); // 0.483 s
    EXPECT_EQ(calls, 0);
    // 31 frames make about 0.517 s, just past the delay of 0.5 s.
    Step(2);
    EXPECT_EQ(calls, 1);
    Step(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineServiceTest, ACallDiesWithItsOwner) {
    auto& destroyed = world.CreateObject("destroyed").AddComponent<Waiter>();
    auto& disabled = world.CreateObject("disabled").AddComponent<Waiter>();
    auto& stopped = world.CreateObject("stopped").AddComponent<Waiter>();
    int calls = 0;
    destroyed.StartRoutine(service->CallWithDelay([&] { ++calls; }, 0.2f));
    disabled.StartRoutine(service->CallWithDelay([&] { ++calls; }, 0.2f));
    engine::RoutineHandle handle = stopped.StartRoutine(service->CallWithDelay([&] { ++calls; }, 0.2f));
    // Three frames are 0.05 s, so all three calls are still pending when they are cut off in three
    // different ways.
    Step(3);
    destroyed.Owner().Destroy();
    disabled.SetEnabled(false);
    stopped.StopRoutine(handle);
    Step(60);
    EXPECT_EQ(calls, 0);
    disabled.SetEnabled(true); // a disabled owner does not resume its old calls
    Step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineServiceTest, TheServiceOutlivingTheCallerDoesNotMatter) {
    auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
    int calls = 0;
    waiter.StartRoutine(service->CallWithDelay([&] { ++calls; }, 0.1f));
    // The routine has already been handed over, so it must not need the service when the delay of
    // 0.1 s, about 6 frames, runs out.
    service->Owner().Destroy();
    Step(20);
    EXPECT_EQ(calls, 1);
}
