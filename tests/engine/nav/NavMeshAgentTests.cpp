#include "NavTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace engine;
using namespace navtest;

namespace {
struct AgentFixture : ::testing::Test, NavWorld {};

// Steps until the agent has arrived (or the frame budget runs out); records its positions.
std::vector<Vector3> WalkUntilArrived(NavWorld& w, NavMeshAgent& a, int maxFrames = 1200) {
    std::vector<Vector3> trail{a.GetTransform().Position()};
    for (int i = 0; i < maxFrames; ++i) {
        w.Frame();
        trail.push_back(a.GetTransform().Position());
        if (!a.PathPending() && a.RemainingDistance() <= a.StoppingDistance && !a.HasPath()) break;
    }
    return trail;
}
} // namespace

TEST_F(AgentFixture, WalksRoundTheWallAndStopsAtTheDestination) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    auto& agent = Agent({-5, 0, 0});
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(agent.PathPending()); // searched at the end of the frame
    EXPECT_FALSE(agent.HasPath());
    Frame();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 14.0f);
    EXPECT_GT(glm::length(agent.Velocity()), 0.0f);

    const auto trail = WalkUntilArrived(*this, agent);
    for (std::size_t i = 1; i < trail.size(); ++i)
        ASSERT_FALSE(CrossesWall(trail[i - 1], trail[i])) << "frame " << i;
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.0f, 0.05f);
    EXPECT_NEAR(agent.GetTransform().Position().z, 0.0f, 0.05f);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent.Velocity(), Vector3(0));
    EXPECT_FALSE(agent.HasPath());
    // Arrived in about the time the path takes at top speed (accelerating and braking cost a little).
    EXPECT_LT(static_cast<float>(trail.size()) / 60.0f, 16.4f / agent.Speed + 2.0f);
}

TEST_F(AgentFixture, StopsWithinStoppingDistanceWithNothingRemaining) {
    ASSERT_TRUE(Build({Floor()}));
    for (float stopping : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(stopping);
        auto& agent = Agent({-8, 0, 2});
        agent.StoppingDistance = stopping;
        agent.SetDestination({6, 0, 2});
        WalkUntilArrived(*this, agent);
        const Vector3 at = agent.GetTransform().Position();
        EXPECT_NEAR(at.y, 0.0f, 0.1f);
        const float left = glm::distance(Vector3(at.x, 0, at.z), Vector3(6, 0, 2));
        EXPECT_LE(left, stopping + 0.05f);
        EXPECT_GE(left, stopping - 0.05f) << "should not walk past the stopping distance";
        EXPECT_EQ(agent.RemainingDistance(), 0.0f);
        EXPECT_EQ(agent.Velocity(), Vector3(0));
        EXPECT_FALSE(agent.PathPending());
        // A destination already within stopping distance is reached at once.
        agent.SetDestination(agent.GetTransform().Position() + Vector3(stopping * 0.5f, 0, 0));
        Frame();
        EXPECT_FALSE(agent.HasPath());
        EXPECT_EQ(agent.RemainingDistance(), 0.0f);
        agent.Owner().Destroy();
        Frame();
    }
}

TEST_F(AgentFixture, TurnsTowardItsMotionAtItsAngularSpeed) {
    ASSERT_TRUE(Build({Floor()}));
    auto& agent = Agent({0, 0, 0});
    agent.AngularSpeed = 90.0f;
    agent.SetDestination({-8, 0, 0}); // facing +z, walking to -x: a quarter turn
    Frame();
    const float turned = AngleBetween(agent.GetTransform().Rotation(), IdentityRotation());
    EXPECT_NEAR(turned, 90.0f / 60.0f, 0.2f);
    Frame(60);
    EXPECT_NEAR(glm::dot(agent.GetTransform().Forward(), Vector3(-1, 0, 0)), 1.0f, 1e-3f);
}

TEST_F(AgentFixture, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    // Two floors with a gap between them.
    ASSERT_TRUE(Build({Box({-6, -0.5f, 0}, {8, 1, 8}), Box({6, -0.5f, 0}, {8, 1, 8})}));
    auto& agent = Agent({-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    Frame();
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathPartial);
    WalkUntilArrived(*this, agent);
    EXPECT_NEAR(agent.GetTransform().Position().x, -2.5f, 0.15f); // the edge less the radius
    EXPECT_EQ(agent.Velocity(), Vector3(0));
}

TEST_F(AgentFixture, DisabledOrOffTheMeshItCannotMove) {
    auto& early = Agent({0, 0, 0});
    EXPECT_FALSE(early.SetDestination({5, 0, 0})) << "no mesh yet";
    ASSERT_TRUE(Build({Floor()}));
    EXPECT_TRUE(early.IsOnNavMesh()) << "placed on the first mesh";

    auto& off = Agent({50, 0, 0});
    EXPECT_FALSE(off.IsOnNavMesh());
    EXPECT_FALSE(off.SetDestination({0, 0, 0}));

    early.SetEnabled(false);
    EXPECT_FALSE(early.IsOnNavMesh());
    EXPECT_FALSE(early.SetDestination({5, 0, 0}));
    early.SetEnabled(true);
    ASSERT_TRUE(early.SetDestination({5, 0, 0}));
    Frame(10);
    EXPECT_GT(early.GetTransform().Position().x, 0.0f);

    // Stopped: keeps the path but brakes to exactly zero, then goes on.
    early.SetIsStopped(true);
    Frame(60);
    EXPECT_EQ(early.Velocity(), Vector3(0));
    EXPECT_TRUE(early.HasPath());
    const float x = early.GetTransform().Position().x;
    Frame();
    EXPECT_EQ(early.GetTransform().Position().x, x);
    early.SetIsStopped(false);
    WalkUntilArrived(*this, early);
    EXPECT_NEAR(early.GetTransform().Position().x, 5.0f, 0.05f);
}

TEST_F(AgentFixture, WarpAndMovingTheTransformPutItOnTheMeshThere) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    auto& agent = Agent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    Frame(5);
    EXPECT_FALSE(agent.Warp({50, 0, 0})) << "nowhere near the mesh";
    ASSERT_TRUE(agent.Warp({4, 0.3f, -8}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);

    agent.SetDestination({-5, 0, 0});
    Frame(5);
    agent.GetTransform().SetPosition({3, 0, 8}); // moved from outside, e.g. by a tween
    const auto trail = WalkUntilArrived(*this, agent);
    for (std::size_t i = 2; i < trail.size(); ++i)
        ASSERT_FALSE(CrossesWall(trail[i - 1], trail[i])) << "frame " << i;
    EXPECT_NEAR(agent.GetTransform().Position().x, -5.0f, 0.05f);
}

TEST_F(AgentFixture, ResettingThePathBrakesToAStop) {
    ASSERT_TRUE(Build({Floor()}));
    auto& agent = Agent({-8, 0, 0});
    agent.SetDestination({8, 0, 0});
    Frame(60);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    Frame(60);
    EXPECT_EQ(agent.Velocity(), Vector3(0));
    EXPECT_LT(agent.GetTransform().Position().x, 4.0f);
}

// Like a led animal: the destination is set anew every frame while it slides across the wall's line (part
// of the time inside the wall). The agent goes round the wall's end, never through it, and stops where the
// destination came to rest.
TEST_F(AgentFixture, FollowsADestinationMovedEveryFrame) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    auto& agent = Agent({-4, 0, 3});
    Vector3 last = agent.GetTransform().Position();
    float farthestZ = last.z;
    for (int f = 0; f < 600; ++f) {
        const float t = std::min(1.0f, static_cast<float>(f) / 240.0f);
        ASSERT_TRUE(agent.SetDestination({-4.0f + 8.0f * t, 0, 3}));
        Frame();
        const Vector3 p = agent.GetTransform().Position();
        ASSERT_FALSE(CrossesWall(last, p)) << "frame " << f;
        farthestZ = std::max(farthestZ, p.z);
        last = p;
    }
    EXPECT_GT(farthestZ, 6.0f) << "round the wall's end";
    EXPECT_NEAR(last.x, 4.0f, 0.05f);
    EXPECT_NEAR(last.z, 3.0f, 0.05f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), Vector3(0));
}

// A slalom through three walls: the agent walks the searched path corner by corner (its trail is no
// longer than the path, so no corner is walked back to) and arrives in the time the path takes.
TEST_F(AgentFixture, WalksASlalomCornerByCornerAlongTheSearchedPath) {
    const NavMeshBuildSource walls[] = {Box({-4, 1.5f, -3}, {1, 3, 14}), Box({0, 1.5f, 3}, {1, 3, 14}),
                                        Box({4, 1.5f, -3}, {1, 3, 14})};
    ASSERT_TRUE(Build({Floor(), walls[0], walls[1], walls[2]}));
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-8, 0, 0}, {8, 0, 0}, NavArea::AllAreas, path));
    ASSERT_GE(path.Corners.size(), 5u) << "bends round every wall";
    auto& agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    const auto trail = WalkUntilArrived(*this, agent);
    float walked = 0;
    for (std::size_t i = 1; i < trail.size(); ++i) {
        walked += glm::distance(trail[i - 1], trail[i]);
        for (const NavMeshBuildSource& w : walls) {
            const Vector3 c(w.Transform[3]);
            const Vector3 p = trail[i];
            ASSERT_FALSE(std::abs(p.x - c.x) < w.Size.x * 0.5f && std::abs(p.z - c.z) < w.Size.z * 0.5f)
                << "frame " << i << " inside a wall";
        }
    }
    EXPECT_NEAR(agent.GetTransform().Position().x, 8.0f, 0.05f);
    EXPECT_LE(walked, path.Length() * 1.01f + 0.05f);
    EXPECT_LT(static_cast<float>(trail.size()) / 60.0f, path.Length() / agent.Speed + 2.0f);
}

// An arrived agent asked again and again for the same destination (as a follower whose leader waits)
// stays where it stopped; whatever changed since (its stopping distance, a move from outside, a warp)
// sends it on to that same destination again.
TEST_F(AgentFixture, TheSameDestinationAgainKeepsAnArrivedAgentUnlessSomethingChanged) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    const Vector3 destination{5, 0, 0};
    auto& agent = Agent({-5, 0, 0});
    agent.StoppingDistance = 2.0f;
    agent.SetDestination(destination);
    WalkUntilArrived(*this, agent);
    const Vector3 stopped = agent.GetTransform().Position();
    ASSERT_GT(glm::distance(stopped, destination), 1.9f);
    for (int f = 0; f < 5; ++f) {
        ASSERT_TRUE(agent.SetDestination(destination));
        EXPECT_TRUE(agent.PathPending()) << "answered at the frame end, like any request";
        Frame();
        EXPECT_FALSE(agent.PathPending());
        EXPECT_FALSE(agent.HasPath());
        EXPECT_EQ(agent.GetTransform().Position(), stopped);
    }
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nearer stopping distance", [&agent] { agent.StoppingDistance = 0.5f; }},
        {"moved from outside",
         [&agent] {
             agent.GetTransform().SetPosition({-6, 0, -8});
         }},
        {"warped",
         [&agent] {
             agent.Warp({-6, 0, 8});
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        const Vector3 before = agent.GetTransform().Position();
        ASSERT_TRUE(agent.SetDestination(destination));
        WalkUntilArrived(*this, agent);
        const Vector3 at = agent.GetTransform().Position();
        EXPECT_GT(glm::distance(at, before), 0.5f);
        EXPECT_NEAR(glm::distance(Vector3(at.x, 0, at.z), destination), 0.5f, 0.05f);
        ASSERT_TRUE(agent.SetDestination(destination)); // settles there again
        Frame(2);
        EXPECT_EQ(agent.GetTransform().Position(), at);
    }
}

// However the agent's world position changes from outside between frames (its own transform, a parent
// moved, a new parent), it carries on from where it was put instead of being pulled back to where it
// walked; a turn from outside moves nothing, so it keeps its walk.
TEST_F(AgentFixture, AnyMoveFromOutsideIsNoticedAlsoThroughItsParent) {
    ASSERT_TRUE(Build({Floor(), Wall()}));
    const struct {
        const char* what;
        std::function<void(Transform& agent, Transform& parent, Transform& other)> change;
        Vector3 shift; // where the agent is put, from where it stood
    } moves[] = {
        {"its own position",
         [](Transform& a, Transform&, Transform&) { a.SetPosition(a.Position() + Vector3(0, 0, 3)); },
         {0, 0, 3}},
        {"its parent moved",
         [](Transform&, Transform& p, Transform&) { p.SetPosition(p.Position() + Vector3(0, 0, 3)); },
         {0, 0, 3}},
        {"its parent moved after its pose was read",
         [](Transform& a, Transform& p, Transform&) {
             (void)a.Position();
             p.SetPosition(p.Position() + Vector3(0, 0, -2));
         },
         {0, 0, -2}},
        {"moved under another parent",
         [](Transform& a, Transform&, Transform& o) { a.SetParent(&o, false); },
         {0, 0, 4}},
        {"turned from outside",
         [](Transform& a, Transform&, Transform&) {
             a.SetRotation(EulerToQuaternion({0, 90, 0}));
         },
         {0, 0, 0}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        auto& parent = world.CreateObject("parent");
        auto& other = world.CreateObject("other");
        other.GetTransform().SetPosition({0, 0, 4});
        auto& o = world.CreateObject("agent", &parent.GetTransform());
        o.GetTransform().SetPosition({-6, 0, -2});
        auto& agent = o.AddComponent<NavMeshAgent>();
        ASSERT_TRUE(agent.SetDestination({-6, 0, 6}));
        Frame(40);
        const Vector3 stood = o.GetTransform().Position();
        ASSERT_GT(glm::distance(stood, Vector3(-6, 0, -2)), 0.5f) << "walking";
        m.change(o.GetTransform(), parent.GetTransform(), other.GetTransform());
        const Vector3 put = stood + m.shift;
        Frame();
        EXPECT_LT(glm::distance(o.GetTransform().Position(), put), 0.2f) << "goes on from where it was put";
        const auto trail = WalkUntilArrived(*this, agent);
        const Vector3 end = o.GetTransform().Position();
        EXPECT_NEAR(glm::distance(Vector3(end.x, 0, end.z), Vector3(-6, 0, 6)), 0.0f, 0.05f);
        world.Destroy(parent);
        world.Destroy(other);
        Frame();
    }
}
