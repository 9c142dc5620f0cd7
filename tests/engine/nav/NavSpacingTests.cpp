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

TEST_F(SpacingFixture, AWalkerWhosePlaceIsTakenNudgesTheOneStandingThereAsideAndArrives) {
    ASSERT_TRUE(Build({Floor()}));
    auto& standing = Body({3, 0, 0}, 0.3f);
    auto& walker = Body({-4, 0, 0.02f}, 0.3f);
    walker.StoppingDistance = 0.05f;
    walker.SetDestination({3, 0, 0}); // where the other one stands
    int frames = 0;
    for (; frames < 1200 && !Arrived(walker); ++frames)
        Frame();
    EXPECT_TRUE(Arrived(walker)) << "it must not push forever at a taken place";
    EXPECT_LT(frames, 600);
    Frame(5);
    EXPECT_GE(Flat(standing, walker), 0.6f * 0.9f);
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
