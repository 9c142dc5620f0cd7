#include "NavTestScene.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using namespace navtest;

namespace {
struct RebuildFixture : ::testing::Test, NavWorld {};
constexpr float kInf = std::numeric_limits<float>::infinity();

bool WallIsThere(const NavMeshSystem& nav) {
    NavMeshHit hit;
    return !nav.SamplePosition({0, 0, 0}, 0.3f, NavArea::AllAreas, hit);
}
} // namespace

TEST_F(RebuildFixture, AgentsKeepWalkingThroughTheSwapAndThenRouteRoundTheNewWall) {
    ASSERT_TRUE(Build({Floor()}));
    std::vector<NavMeshAgent*> agents;
    for (float z : {-2.0f, 0.0f, 2.0f}) {
        agents.push_back(&Agent({-8, 0, z}));
        agents.back()->SetDestination({8, 0, z});
    }
    Frame(30);
    for (NavMeshAgent* a : agents)
        ASSERT_LT(a->GetTransform().Position().x, -3.0f) << "still short of where the wall goes";

    nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
    EXPECT_TRUE(nav.IsBuilding());
    const auto version = nav.MeshVersion();
    std::vector<float> before;
    for (NavMeshAgent* a : agents)
        before.push_back(a->GetTransform().Position().x);
    Frame(); // the old mesh stays in use meanwhile
    EXPECT_EQ(nav.MeshVersion(), version);
    EXPECT_FALSE(WallIsThere(nav));
    Frame(); // swapped at the end of this frame, two frames after the request
    EXPECT_EQ(nav.MeshVersion(), version + 1);
    EXPECT_FALSE(nav.IsBuilding());
    EXPECT_TRUE(WallIsThere(nav));
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->IsOnNavMesh());
        EXPECT_GT(agents[i]->GetTransform().Position().x, before[i] + 0.05f) << "kept walking";
    }

    std::vector<Vector3> last;
    for (NavMeshAgent* a : agents)
        last.push_back(a->GetTransform().Position());
    for (int f = 0; f < 900; ++f) {
        Frame();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const Vector3 p = agents[i]->GetTransform().Position();
            ASSERT_FALSE(CrossesWall(last[i], p)) << "agent " << i << " frame " << f;
            last[i] = p;
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_FALSE(agents[i]->HasPath());
        EXPECT_NEAR(last[i].x, 8.0f, 0.05f) << "agent " << i;
        EXPECT_EQ(agents[i]->Velocity(), Vector3(0));
    }
}

TEST_F(RebuildFixture, RequestDuringABuildRunsAfterItAndTheLatestWins) {
    ASSERT_TRUE(Build({Floor()}));
    const auto version = nav.MeshVersion();
    nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
    nav.BuildAsync(Settings(), {Floor(), Box({5, 1.5f, 5}, {1, 3, 1})}, Box40());   // queued
    nav.BuildAsync(Settings(), {Floor(), Box({-5, 1.5f, -5}, {1, 3, 1})}, Box40()); // replaces the queued one
    Frame(2);
    EXPECT_EQ(nav.MeshVersion(), version + 1);
    EXPECT_TRUE(WallIsThere(nav));
    EXPECT_TRUE(nav.IsBuilding());
    Frame(2);
    EXPECT_EQ(nav.MeshVersion(), version + 2);
    EXPECT_FALSE(nav.IsBuilding());
    EXPECT_FALSE(WallIsThere(nav));
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({-5, 0, -5}, 0.3f, NavArea::AllAreas, hit));
    EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.3f, NavArea::AllAreas, hit));
    Frame(5);
    EXPECT_EQ(nav.MeshVersion(), version + 2) << "no more builds than asked for";
}

TEST_F(RebuildFixture, SynchronousBuildOverridesABuildStillRunning) {
    ASSERT_TRUE(Build({Floor()}));
    nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
    ASSERT_TRUE(Build({Floor()}));
    const auto version = nav.MeshVersion();
    Frame(4);
    EXPECT_EQ(nav.MeshVersion(), version) << "the older asynchronous result is dropped";
    EXPECT_FALSE(WallIsThere(nav));
}

TEST_F(RebuildFixture, DeterministicRunsRepeatExactly) {
    auto run = [] {
        NavWorld w;
        w.Build({Floor()});
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            agents.push_back(
                &w.Agent({-8.0f + static_cast<float>(i) * 0.3f, 0, -4.0f + static_cast<float>(i) * 1.5f}));
            agents.back()->SetDestination({8, 0, 3.0f - static_cast<float>(i)});
        }
        w.Frame(20);
        w.nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
        w.Frame(200);
        std::vector<Vector3> out;
        for (NavMeshAgent* a : agents)
            out.push_back(a->GetTransform().Position());
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(RebuildFixture, QueriesWithoutAMeshFindNothing) {
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, kInf, NavArea::AllAreas, hit));
    NavMeshPath path;
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(nav.DebugTriangles().empty());
}
