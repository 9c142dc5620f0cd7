/*
 * Checks what happens to agents and queries when the navigation mesh is replaced while the world
 * runs. A typical test builds a floor synchronously, requests another mesh with BuildAsync, steps
 * frames, and detects the swap by MeshVersion going up and by probing the origin, where the wall
 * stands. In deterministic mode the swap falls at the end of the second frame after the request,
 * so frame counts here are exact expectations. The last test turns that mode off to spread a build
 * over many frame ends, then on again to show the fixed swap frame holds without a build thread.
 */
#include "NavTestScene.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"

#include <chrono>
#include <cmath>
#include <limits>

using namespace engine;
using namespace navtest;

namespace {
struct RebuildFixture : ::testing::Test, NavWorld {};
constexpr float kInf = std::numeric_limits<float>::infinity();

// Probes the origin, which the wall covers, with a radius too small to reach the mesh beside it. A
// world with no mesh also finds nothing and would read as a wall, so callers build a floor first.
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

    // Sampled again after the swap, so that each segment checked below was walked entirely on the
    // new mesh.
    std::vector<Vector3> last;
    for (NavMeshAgent* a : agents)
        last.push_back(a->GetTransform().Position());
    // Runs all 900 frames without stopping at arrival, so the checks after the loop also show that
    // the agents stay at rest.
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
    // Blocked at (-5, -5) and open at (5, 5) shows that the third request was built and the second
    // never was.
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({-5, 0, -5}, 0.3f, NavArea::AllAreas, hit));
    EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.3f, NavArea::AllAreas, hit));
    // Five frames is more than the two a build needs, so a leftover request would show up as
    // another version.
    Frame(5);
    EXPECT_EQ(nav.MeshVersion(), version + 2) << "no more builds than asked for";
}

TEST_F(RebuildFixture, SynchronousBuildOverridesABuildStillRunning) {
    ASSERT_TRUE(Build({Floor()}));
    nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
    ASSERT_TRUE(Build({Floor()}));
    // Read after the synchronous build, whose own swap must not count as a change.
    const auto version = nav.MeshVersion();
    Frame(4);
    EXPECT_EQ(nav.MeshVersion(), version) << "the older asynchronous result is dropped";
    EXPECT_FALSE(WallIsThere(nav));
}

// Each run owns a separate world, so no state carries over, and the positions are compared
// exactly, without a tolerance. Start z rises from -4 to 3.5 over the six agents while destination
// z falls from 3 to -2, so their routes cross.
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

TEST_F(RebuildFixture, AgentsComeAndGoWhileBuildsRunAndSwap) {
    // Agents destroyed, disabled, deactivated and made while builds run, while their path searches wait
    // in the queue, and in the frames of the swaps; the world is torn down with a build still running.
    ASSERT_TRUE(Build({Floor()}));
    nav.MaxPathSearchesPerFrame = 2; // keep searches waiting in the queue
    // Agents are destroyed inside the loop, so they are held by Ref, which tests false once its
    // agent is gone; a raw pointer would dangle.
    std::vector<Ref<NavMeshAgent>> agents;
    for (int frame = 0; frame < 120; ++frame) {
        // Requests a build at frames 0, 7, 14 and so on, with the wall at odd multiples of 7 and
        // the bare floor at even ones, so every swap changes the mesh.
        if (frame % 7 == 0)
            nav.BuildAsync(Settings(), frame % 14 ? std::vector{Floor(), Wall()} : std::vector{Floor()},
                           Box40());
        const float f = static_cast<float>(frame);
        auto& a = Agent({-8.0f + std::fmod(f, 5.0f), 0, -6.0f + std::fmod(f * 1.7f, 12.0f)});
        a.SetDestination({8, 0, std::fmod(f * 0.9f, 10.0f) - 5.0f});
        agents.emplace_back(a);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* ag = agents[i].Get();
            if (!ag) continue;
            // Adding the frame number moves each action to other agents every frame. In frame 20,
            // index 2 is destroyed (22 % 11 = 0), index 5 has its enabled state flipped (25 % 11 =
            // 3), index 7 its active state (27 % 11 = 5) and index 9 gets a new destination (29 %
            // 11 = 7).
            switch ((i + static_cast<std::size_t>(frame)) % 11) {
            case 0:
                ag->Owner().Destroy();
                break;
            case 3:
                ag->SetEnabled(!ag->IsEnabled());
                break;
            case 5:
                ag->Owner().SetActive(!ag->Owner().ActiveSelf());
                break;
            case 7:
                ag->SetDestination({-8, 0, 5});
                break;
            default:
                break;
            }
        }
        Frame();
        // Empty references must go before the count below, which dereferences every entry.
        std::erase_if(agents, [](const Ref<NavMeshAgent>& r) { return !r; });
        std::size_t running = 0;
        for (const auto& r : agents)
            running += r->IsActiveAndEnabled();
        // The system lists just the agents that are active and enabled, so a disabled or
        // deactivated one has to leave the list and come back when switched on.
        EXPECT_EQ(nav.Agents().size(), running) << "frame " << frame;
    }
    EXPECT_GT(nav.MeshVersion(), 10u);
    // The request made in frame 119 has had only one frame, so this one queues behind it and the
    // world ends with one build running and one waiting.
    nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
}

TEST_F(RebuildFixture, WithoutAThreadARebuildIsSpreadOverFrameEndsAndBuildsTheSameMesh) {
    ASSERT_TRUE(Build({Floor()}));
    // Built directly, outside the system, as the reference for the tile data compared after the
    // stepwise build.
    const std::unique_ptr<NavMesh> expected = NavMesh::Build(Settings(), {Floor(), Wall()}, Box40());
    ASSERT_FALSE(expected->IsEmpty());

    // No budget: one step, a part of a tile at most, at each frame end.
    nav.SetDeterministic(false);
    nav.SetBuildThread(false, std::chrono::microseconds(0));
    const auto version = nav.MeshVersion();
    nav.BuildAsync(Settings(), {Floor(), Wall()}, Box40());
    int frames = 0;
    while (nav.MeshVersion() == version && frames < 1000) {
        EXPECT_FALSE(WallIsThere(nav)) << "the old mesh serves until the swap";
        Frame();
        ++frames;
    }
    EXPECT_GT(frames, 4) << "the build is spread over several frames";
    EXPECT_LT(frames, 1000);
    EXPECT_TRUE(WallIsThere(nav));
    EXPECT_EQ(nav.Mesh()->TileData(), expected->TileData());

    // A repeatable run swaps at its fixed frame all the same, finishing the build there.
    nav.SetDeterministic(true);
    // The thread is still off and the budget still zero, so the second frame end has to finish
    // whatever work is left, however much that is.
    nav.BuildAsync(Settings(), {Floor()}, Box40());
    Frame();
    EXPECT_TRUE(nav.IsBuilding());
    Frame();
    EXPECT_FALSE(nav.IsBuilding());
    EXPECT_FALSE(WallIsThere(nav));
}
