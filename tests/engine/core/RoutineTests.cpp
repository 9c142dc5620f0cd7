#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Host : public Component {};

Routine Count(int& counter, float wait) {
    for (;;) {
        co_await WaitForSeconds{wait};
        ++counter;
    }
}

Routine Steps(std::vector<int>& log, bool& gate) {
    log.push_back(1);
    co_await NextFrame{};
    log.push_back(2);
    co_await WaitUntil{[&gate] { return gate; }};
    log.push_back(3);
}

struct RoutineFixture : ::testing::Test {
    World world{1};
    Host& host = world.CreateObject("host").AddComponent<Host>();
    void Frames(int n) { world.RunFrames(n, 0.1f); }
};
} // namespace

TEST_F(RoutineFixture, WaitsGameSecondsAndTimeScaleZeroNeverEnds) {
    int counter = 0;
    host.StartRoutine(Count(counter, 0.5f));
    Frames(5);
    EXPECT_EQ(counter, 1);
    world.GetTime().SetTimeScale(0);
    Frames(50);
    EXPECT_EQ(counter, 1);
    world.GetTime().SetTimeScale(2);
    Frames(6); // 1.2 game seconds: the wait restarts when the routine resumes
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineFixture, RunsToFirstWaitAtOnceThenFrameByFrame) {
    std::vector<int> log;
    bool gate = false;
    host.StartRoutine(Steps(log, gate));
    EXPECT_EQ(log, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    gate = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, DiesWithOwnerDisableOrDestructionAndByHandle) {
    int a = 0, b = 0, c = 0;
    auto& other = world.CreateObject("other").AddComponent<Host>();
    auto& third = world.CreateObject("third").AddComponent<Host>();
    host.StartRoutine(Count(a, 0.1f));
    other.StartRoutine(Count(b, 0.1f));
    RoutineHandle h = third.StartRoutine(Count(c, 0.1f));
    Frames(2);
    host.SetEnabled(false);
    other.Owner().Destroy();
    third.StopRoutine(h);
    Frames(10);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3); // destruction waits for the end of the next frame; its routine runs until then
    EXPECT_EQ(c, 2);
    host.SetEnabled(true); // re-enabling does not bring a dead routine back
    Frames(5);
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(h);
}

TEST_F(RoutineFixture, NotStartedOnInactiveOwner) {
    int a = 0;
    host.Owner().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(Count(a, 0.1f)));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

namespace {
Routine StopsItself(Component& owner, RoutineHandle& self, int& after) {
    co_await NextFrame{};
    owner.StopRoutine(self);
    co_await NextFrame{};
    ++after;
}
} // namespace

TEST_F(RoutineFixture, StoppingItselfFromInsideIsSafe) {
    int after = 0;
    RoutineHandle h;
    h = host.StartRoutine(StopsItself(host, h, after));
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, RoutineStartedFromARoutineMayStopItsStarter) {
    Host& a = host;
    auto& b = world.CreateObject("b").AddComponent<Host>();
    int after = 0, ticks = 0;
    RoutineHandle outer;
    // The inner routine runs to its first wait inside the outer one's StartRoutine call: stopping the outer
    // routine, directly or by disabling its owner, must wait until the outer one suspends.
    auto inner = [&](bool byDisable) -> Routine {
        if (byDisable)
            a.SetEnabled(false);
        else
            a.StopRoutine(outer);
        co_await NextFrame{};
        ++ticks;
    };
    auto outerBody = [&](bool byDisable) -> Routine {
        co_await NextFrame{};
        b.StartRoutine(inner(byDisable));
        ++after; // still running: the stop takes effect at the next wait
        co_await NextFrame{};
        ++after;
    };
    for (bool byDisable : {false, true}) {
        after = ticks = 0;
        a.SetEnabled(true);
        outer = a.StartRoutine(outerBody(byDisable));
        Frames(4);
        EXPECT_EQ(after, 1) << byDisable;
        EXPECT_EQ(ticks, 1) << byDisable;
        EXPECT_EQ(world.Routines().Count(), 0u);
    }
}

// Waits on a predicate that stops its own routine in one of three ways.
struct StopPlan {
    Component& host;
    RoutineHandle handle;
    int way;
    int resumed = 0;
};
Routine StopsFromItsPredicate(StopPlan& plan) {
    // One pointer captured: the predicate stays in std::function's own buffer.
    co_await WaitUntil{[p = &plan] {
        if (p->way == 0) p->host.StopRoutine(p->handle);
        if (p->way == 1) p->host.StopAllRoutines();
        if (p->way == 2) p->host.SetEnabled(false);
        return true;
    }};
    ++plan.resumed;
}

TEST_F(RoutineFixture, WaitUntilPredicateMayStopItsOwnRoutine) {
    // The predicate lives in the routine's frame: stopping the routine from it must not free the frame
    // while the predicate runs.
    for (int way = 0; way < 3; ++way) {
        host.SetEnabled(true);
        StopPlan plan{host, {}, way};
        plan.handle = host.StartRoutine(StopsFromItsPredicate(plan));
        const RoutineHandle copy = plan.handle;
        Frames(3);
        EXPECT_EQ(plan.resumed, 0) << way;
        EXPECT_FALSE(world.Routines().IsRunning(copy)) << way;
        EXPECT_EQ(world.Routines().Count(), 0u) << way;
    }
}

namespace {
Routine WaitsOnThree(int& a, int& b, int& c) {
    // Three references: the predicate no longer fits inside std::function's own storage.
    co_await WaitUntil{[&a, &b, &c] { return a + b + c > 100; }};
    ++a;
}
} // namespace

TEST_F(RoutineFixture, StoppingAWaitingPredicateRoutineFreesItOnce) {
    int a = 0, b = 0, c = 0;
    RoutineHandle h = host.StartRoutine(WaitsOnThree(a, b, c));
    host.StartRoutine(WaitsOnThree(a, b, c));
    Frames(2);
    host.StopRoutine(h);
    host.SetEnabled(false); // the second dies with its owner's disable
    Frames(2);
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_EQ(a, 0);
}
