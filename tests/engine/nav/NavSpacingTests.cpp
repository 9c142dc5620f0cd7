#include "NavTestScene.h"

#include "engine/nav/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace navtest;

namespace {
struct SpacingFixture : ::testing::Test, NavWorld {
    NavMeshAgent& Body(const Vector3& at, float radius) {
        NavMeshAgent& a = Agent(at);
        a.Radius = radius;
        return a;
    }
};

float Flat(const NavMeshAgent& a, const NavMeshAgent& b) {
    const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
    return std::hypot(d.x, d.z);
}

// How far an agent stands from a place on the ground plane (the mesh lies a little above the floor).
float FlatTo(const NavMeshAgent& a, const Vector3& place) {
    const Vector3 p = a.GetTransform().Position();
    return std::hypot(p.x - place.x, p.z - place.z);
}

bool Arrived(const NavMeshAgent& a) {
    return !a.PathPending() && !a.HasPath();
}
} // namespace

TEST(NavSpacingShare, TheBodyThatWeighsLessGivesWay) {
    struct Case {
        float A, B, ShareOfA;
    } cases[] = {
        {1, 1, 0.5f},  // two walkers share the push
        {1, 0, 1.0f},  // nothing moves an obstacle
        {0, 1, 0.0f},  //
        {0, 0, 0.0f},  // two obstacles stay where they are
        {1, 3, 0.25f}, // the heavier gives less
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NavSpacing::Share(c.A, c.B), c.ShareOfA) << c.A << " " << c.B;
}

TEST_F(SpacingFixture, TwoWalkersHeadOnStepRoundEachOtherAndBothArrive) {
    ASSERT_TRUE(Build({Floor()}));
    auto& a = Body({-6, 0, 0}, 0.4f);
    auto& b = Body({6, 0, 0.05f}, 0.4f);
    a.SetDestination({6, 0, 0});
    b.SetDestination({-6, 0, 0});
    float closest = 100;
    for (int i = 0; i < 600 && !(Arrived(a) && Arrived(b)); ++i) {
        Frame();
        closest = std::min(closest, Flat(a, b));
    }
    EXPECT_TRUE(Arrived(a));
    EXPECT_TRUE(Arrived(b));
    EXPECT_GE(closest, 0.8f * 0.9f) << "they overlapped by more than a tenth of a radius";
    EXPECT_NEAR(a.GetTransform().Position().x, 6.0f, 0.1f);
    EXPECT_NEAR(b.GetTransform().Position().x, -6.0f, 0.1f);
}

TEST_F(SpacingFixture, AWalkerGoesRoundOneThatStandsAndBarelyMovesIt) {
    ASSERT_TRUE(Build({Floor()}));
    auto& standing = Body({0, 0, 0}, 0.5f);
    auto& walker = Body({-6, 0, 0.1f}, 0.5f);
    Frame();
    const Vector3 before = standing.GetTransform().Position();
    walker.SetDestination({6, 0, 0});
    float closest = 100;
    for (int i = 0; i < 600 && !Arrived(walker); ++i) {
        Frame();
        closest = std::min(closest, Flat(walker, standing));
    }
    EXPECT_TRUE(Arrived(walker));
    EXPECT_GE(closest, 0.9f);
    EXPECT_LT(glm::distance(standing.GetTransform().Position(), before), 0.5f);
    EXPECT_FALSE(standing.HasPath()) << "a pushed agent keeps standing";
}

TEST_F(SpacingFixture, AnObstacleIsNeverMovedAndAgentsAreMovedOutOfIt) {
    ASSERT_TRUE(Build({Floor()}));
    auto& keeper = world.CreateObject("keeper");
    keeper.GetTransform().SetPosition({2, 0, 2});
    keeper.AddComponent<NavMeshObstacle>().Radius = 0.4f;
    auto& a = Body({2.1f, 0, 2}, 0.3f);
    auto& thin = Agent({1.9f, 0, 2}); // no radius: takes no part
    Frame(2);
    EXPECT_EQ(keeper.GetTransform().Position(), Vector3(2, 0, 2));
    const Vector3 p = a.GetTransform().Position();
    EXPECT_GE(std::hypot(p.x - 2, p.z - 2), 0.7f * 0.9f);
    EXPECT_NEAR(thin.GetTransform().Position().x, 1.9f, 1e-4f);
    // Switched off, the obstacle no longer pushes.
    keeper.GetComponent<NavMeshObstacle>()->SetEnabled(false);
    EXPECT_TRUE(nav.Obstacles().empty());
}

TEST_F(SpacingFixture, BodiesOnOneSpotPartTheSameWayInEveryRun) {
    auto run = [] {
        NavWorld w;
        EXPECT_TRUE(w.Build({Floor()}));
        std::vector<NavMeshAgent*> crowd;
        for (int i = 0; i < 6; ++i) {
            crowd.push_back(&w.Agent({0, 0, 0}));
            crowd.back()->Radius = 0.3f;
        }
        w.Frame(30);
        std::vector<Vector3> at;
        for (NavMeshAgent* a : crowd)
            at.push_back(a->GetTransform().Position());
        return at;
    };
    const auto first = run(), second = run();
    EXPECT_EQ(first, second);
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = i + 1; j < first.size(); ++j)
            EXPECT_GE(std::hypot(first[i].x - first[j].x, first[i].z - first[j].z), 0.6f * 0.9f) << i << j;
}

// Nobody stands pressed at a taken place for good: the walker shoves the one standing there aside, takes
// the place, and the other stays close by, since its own place is taken now.
TEST_F(SpacingFixture, AWalkerWhosePlaceIsTakenShovesTheOneStandingThereAsideAndArrives) {
    ASSERT_TRUE(Build({Floor()}));
    auto& standing = Body({3, 0, 0}, 0.3f);
    standing.SetDestination({3, 0, 0}); // it walked there: the place is its own
    Frame(3);
    ASSERT_TRUE(Arrived(standing));
    auto& walker = Body({-4, 0, 0.02f}, 0.3f);
    walker.StoppingDistance = 0.05f;
    walker.SetDestination({3, 0, 0}); // where the other one stands
    int frames = 0;
    for (; frames < 1200 && !Arrived(walker); ++frames)
        Frame();
    EXPECT_TRUE(Arrived(walker)) << "it must not push forever at a taken place";
    EXPECT_LT(frames, 900);
    Frame(120);
    EXPECT_LT(FlatTo(walker, {3, 0, 0}), 0.2f);
    EXPECT_GE(Flat(standing, walker), 0.6f * 0.9f);
    EXPECT_LT(FlatTo(standing, {3, 0, 0}), 1.5f) << "shoved aside, not away";
}

// A worker at its desk, the keeper steps onto the spot, and steps away again.
TEST_F(SpacingFixture, OnePushedOffItsPlaceByTheKeeperWalksBackOnceHeHasGone) {
    ASSERT_TRUE(Build({Floor()}));
    auto& worker = Body({3, 0, 0}, 0.3f);
    worker.SetDestination({3, 0, 0});
    Frame(3);
    auto& keeper = world.CreateObject("keeper");
    keeper.GetTransform().SetPosition({3.2f, 0, 0.1f});
    auto& body = keeper.AddComponent<NavMeshObstacle>();
    body.Radius = 0.4f;
    Frame(30);
    const Vector3 aside = worker.GetTransform().Position();
    EXPECT_GE(std::hypot(aside.x - 3.2f, aside.z - 0.1f), 0.7f * 0.9f) << "out of the keeper's way";
    keeper.GetTransform().SetPosition({8, 0, 5});
    Frame(180);
    EXPECT_LT(FlatTo(worker, {3, 0, 0}), 0.1f) << "back at its place";
    EXPECT_TRUE(Arrived(worker));
}

// A queue of three standing on places a little more than a body apart, and a fourth walking down the
// line to the place behind them and back past them: nobody in the queue is pushed off its place.
TEST_F(SpacingFixture, AWalkerAlongAQueueLeavesEveryoneOnTheirPlaces) {
    ASSERT_TRUE(Build({Floor()}));
    std::vector<NavMeshAgent*> queue;
    for (int i = 0; i < 3; ++i) {
        const Vector3 place(0, 0, -1.05f * static_cast<float>(i));
        queue.push_back(&Body(place + Vector3(0.3f, 0, 0), 0.3f));
        queue.back()->StoppingDistance = 0.05f;
        queue.back()->SetDestination(place);
    }
    Frame(120);
    auto& walker = Body({0.2f, 0, 4}, 0.3f);
    walker.StoppingDistance = 0.05f;
    walker.SetDestination({0, 0, -3.15f});
    float closest = 100;
    for (int i = 0; i < 900 && !Arrived(walker); ++i) {
        Frame();
        for (NavMeshAgent* q : queue)
            closest = std::min(closest, Flat(*q, walker));
    }
    EXPECT_TRUE(Arrived(walker));
    EXPECT_NEAR(walker.GetTransform().Position().z, -3.15f, 0.1f) << "it takes the place behind the queue";
    walker.SetDestination({0.2f, 0, 4});
    for (int i = 0; i < 900 && !Arrived(walker); ++i) {
        Frame();
        for (NavMeshAgent* q : queue)
            closest = std::min(closest, Flat(*q, walker));
    }
    EXPECT_TRUE(Arrived(walker)) << "and walks back past them";
    EXPECT_GE(closest, 0.6f * 0.9f);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Vector3 place(0, 0, -1.05f * static_cast<float>(i));
        EXPECT_LT(FlatTo(*queue[i], place), 0.1f) << i;
    }
}

// A body standing in a gap just wide enough for one: a walker that must pass shoves it aside, and it
// walks back to its place once the walker is through.
TEST_F(SpacingFixture, AWalkerHeldUpInANarrowGapGetsThroughAndTheOneInItGoesBack) {
    // Two walls across x = 0 with a gap between z = 0 and z = 1.8 (the mesh keeps 0.5 off each).
    ASSERT_TRUE(Build({Floor(), Box({0, 1.5f, -5}, {1, 3, 10}), Box({0, 1.5f, 6.8f}, {1, 3, 10})}));
    auto& blocker = Body({0, 0, 0.9f}, 0.3f);
    blocker.SetDestination({0, 0, 0.9f});
    Frame(3);
    auto& walker = Body({-4, 0, 0.9f}, 0.3f);
    walker.SetDestination({4, 0, 0.9f});
    int frames = 0;
    for (; frames < 1200 && !Arrived(walker); ++frames)
        Frame();
    EXPECT_TRUE(Arrived(walker)) << "never walled in for good";
    EXPECT_NEAR(walker.GetTransform().Position().x, 4.0f, 0.1f);
    Frame(240);
    EXPECT_LT(FlatTo(blocker, {0, 0, 0.9f}), 0.1f);
}

TEST_F(SpacingFixture, AFollowerWithAHighPriorityNumberStepsAsideForAWalker) {
    ASSERT_TRUE(Build({Floor()}));
    auto& follower = Body({0, 0, 0}, 0.4f);
    follower.AvoidancePriority = 80;
    auto& walker = Body({-2, 0, 0.05f}, 0.4f);
    walker.SetDestination({0, 0, 0});
    follower.SetDestination({0, 0, 0}); // both want the same spot, every frame
    for (int i = 0; i < 240; ++i) {
        follower.SetDestination({0, 0, 0});
        Frame();
    }
    const Vector3 w = walker.GetTransform().Position();
    EXPECT_LT(std::hypot(w.x, w.z), 0.2f) << "the walker holds the spot";
    EXPECT_GE(Flat(follower, walker), 0.8f * 0.9f);
}

TEST_F(SpacingFixture, APushNeverCarriesAnAgentThroughAWall) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    auto& pinned = Body({-1.05f, 0, 0}, 0.5f); // against the wall's face (the mesh keeps 0.5 off it)
    auto& pusher = Body({-4, 0, 0}, 0.5f);
    pusher.SetDestination({-1, 0, 0});
    std::vector<Vector3> trail{pinned.GetTransform().Position()};
    for (int i = 0; i < 300; ++i) {
        Frame();
        trail.push_back(pinned.GetTransform().Position());
    }
    for (std::size_t i = 1; i < trail.size(); ++i)
        ASSERT_FALSE(CrossesWall(trail[i - 1], trail[i])) << "frame " << i;
    EXPECT_LT(pinned.GetTransform().Position().x, -0.9f);
    EXPECT_TRUE(pinned.IsOnNavMesh());
}

// The keeper presses a walker that stands against a wall: he is held up a moment, then presses on.
TEST_F(SpacingFixture, AnObstacleThatYieldsStepsBackFromABodyAWallHoldsForAMomentOnly) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    auto& pinned = Body({-1.05f, 0, 0}, 0.4f);
    pinned.SetDestination({-1.05f, 0, 0});
    Frame(3);
    auto& keeper = world.CreateObject("keeper");
    auto& body = keeper.AddComponent<NavMeshObstacle>();
    body.Radius = 0.4f;
    body.YieldsToWalls = true;
    body.YieldSeconds = 1.0f;
    // Pressing toward the wall a little every frame, as a thumb does.
    auto press = [&] {
        const Vector3 p = keeper.GetTransform().Position();
        keeper.GetTransform().SetPosition({std::min(p.x + 0.05f, -1.05f), 0, 0});
        Frame();
    };
    keeper.GetTransform().SetPosition({-2.2f, 0, 0});
    float closest = 100;
    for (int i = 0; i < 50; ++i) { // under a second
        press();
        const Vector3 k = keeper.GetTransform().Position(), a = pinned.GetTransform().Position();
        closest = std::min(closest, std::hypot(k.x - a.x, k.z - a.z));
    }
    EXPECT_GE(closest, 0.8f * 0.9f) << "held up while the wall keeps the body where it is";
    const float heldAt = keeper.GetTransform().Position().x;
    EXPECT_LT(heldAt, -1.05f - 0.8f * 0.9f);
    for (int i = 0; i < 60; ++i)
        press();
    // After that he presses on (never walled in), and the body slides along the wall out of his way.
    const Vector3 k = keeper.GetTransform().Position(), a = pinned.GetTransform().Position();
    EXPECT_GT(k.x, heldAt + 0.3f);
    EXPECT_GT(std::abs(a.z), 0.5f);
    EXPECT_LT(a.x, -0.9f) << "not through the wall";
    EXPECT_GE(std::hypot(k.x - a.x, k.z - a.z), 0.8f * 0.9f);
}

TEST(NavSpacingDeepest, MeasuresTheDeepestOverlapAsAPartOfTheSmallerRadius) {
    struct Case {
        const char* What;
        Vector3 A, B;
        float RadiusA, RadiusB;
        float Depth;
    } cases[] = {
        {"apart", {0, 0, 0}, {1, 0, 0}, 0.3f, 0.3f, 0.0f},
        {"touching", {0, 0, 0}, {0.6f, 0, 0}, 0.3f, 0.3f, 0.0f},
        {"a fifth in", {0, 0, 0}, {0.54f, 0, 0}, 0.3f, 0.3f, 0.2f},
        {"of the smaller", {0, 0, 0}, {0, 0, 0.9f}, 0.8f, 0.2f, 0.5f},
        {"another floor", {0, 0, 0}, {0, 3, 0}, 0.3f, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        NavWorld w;
        ASSERT_TRUE(w.Build({Floor(), Box({0, 2.5f, 0}, {4, 0.2f, 4})}));
        NavMeshAgent& a = w.Agent(c.A);
        NavMeshAgent& b = w.Agent(c.B);
        a.Radius = c.RadiusA;
        b.Radius = c.RadiusB;
        w.nav.Spacing.Iterations = 0; // measured as placed
        w.Frame();
        const NavSpacing::Overlap o = NavSpacing::Deepest(w.nav.Agents(), w.nav.Obstacles());
        EXPECT_NEAR(o.Depth, c.Depth, 0.02f) << c.What;
        EXPECT_EQ(o.Bodies, 2) << c.What;
    }
}
