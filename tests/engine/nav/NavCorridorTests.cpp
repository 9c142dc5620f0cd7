#include "NavTestScene.h"

#include "engine/nav/NavCorridor.h"
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace engine;
using namespace navtest;

namespace {

struct CorridorFixture : ::testing::Test, NavWorld {
    const NavMesh* mesh = nullptr;
    dtPathCorridor ours, detours;

    void Make(std::vector<NavMeshBuildSource> sources) {
        ASSERT_TRUE(Build(std::move(sources)));
        mesh = nav.Mesh();
        ASSERT_NE(mesh, nullptr);
        if (!ours.getPath()) {
            ours.init(256);
            detours.init(256);
        }
    }
    unsigned int PolyAt(const Vector3& p, Vector3& on) const {
        return mesh->FindNearest(p, mesh->AgentExtents(), mesh->Filter(NavArea::AllAreas), on);
    }
    // Both corridors start at `from` with the searched path to `to`.
    void Start(const Vector3& from, const Vector3& to) {
        Vector3 a, b;
        const unsigned int start = PolyAt(from, a), end = PolyAt(to, b);
        ASSERT_TRUE(start && end);
        dtPolyRef polys[256];
        int n = 0;
        ASSERT_TRUE(dtStatusSucceed(mesh->Query()->findPath(
            start, end, &a.x, &b.x, &mesh->Filter(NavArea::AllAreas), polys, &n, 256)));
        Set(start, a, b, std::vector<dtPolyRef>(polys, polys + n));
    }
    void Set(unsigned int start, const Vector3& at, const Vector3& target,
             const std::vector<dtPolyRef>& path) {
        for (dtPathCorridor* c : {&ours, &detours}) {
            c->reset(start, &at.x);
            c->setCorridor(&target.x, path.data(), static_cast<int>(path.size()));
        }
    }
    // One step of both; every bit of the position, target and polygons must agree.
    void Step(const Vector3& to) {
        const dtQueryFilter* filter = &mesh->Filter(NavArea::AllAreas);
        const std::vector<dtPolyRef> old(ours.getPath(), ours.getPath() + ours.getPathCount());
        std::vector<unsigned int> before{1, 2, 3};
        const bool tailKept = MoveCorridor(ours, &to.x, *mesh, filter, &before);
        const std::vector<dtPolyRef> now(ours.getPath(), ours.getPath() + ours.getPathCount());
        if (tailKept) {
            ASSERT_LE(now.size(), old.size());
            EXPECT_TRUE(std::equal(now.begin(), now.end(), old.end() - static_cast<long>(now.size())))
                << "the polygons left are the last ones of the old corridor";
        } else {
            EXPECT_EQ(before, old) << "the polygons before the move are handed back";
        }
        detours.movePosition(&to.x, mesh->Query(), filter);
        ASSERT_EQ(std::memcmp(ours.getPos(), detours.getPos(), sizeof(float) * 3), 0)
            << ours.getPos()[0] << " " << ours.getPos()[1] << " " << ours.getPos()[2] << " vs "
            << detours.getPos()[0] << " " << detours.getPos()[1] << " " << detours.getPos()[2];
        ASSERT_EQ(std::memcmp(ours.getTarget(), detours.getTarget(), sizeof(float) * 3), 0);
        ASSERT_EQ(std::vector<dtPolyRef>(ours.getPath(), ours.getPath() + ours.getPathCount()),
                  std::vector<dtPolyRef>(detours.getPath(), detours.getPath() + detours.getPathCount()));
    }
};

} // namespace

// Small steps stay in one polygon (the shortcut), long ones cross several, some run into the wall or off
// the mesh, one is not a number: the corridor ends up exactly where Detour's own move puts it.
TEST_F(CorridorFixture, MovesExactlyAsDetoursCorridorMove) {
    Make({Floor(), Wall()});
    Start({-5, 0, 0}, {5, 0, 0});
    const struct {
        const char* what;
        std::vector<Vector3> steps;
    } walks[] = {
        {"short steps toward the end of the wall",
         {{-5, 0, -0.05f}, {-4.9f, 0.3f, -0.2f}, {-4.8f, -0.2f, -0.5f}, {-4.7f, 0, -1}, {-4.6f, 0, -1.5f}}},
        {"long steps over several polygons", {{-4, 0, -5}, {-2, 0, -7.5f}, {2, 0, -7.5f}, {4, 0, -3}}},
        {"into the wall and back out", {{-0.1f, 0, -3}, {0.4f, 1, -3}, {1.5f, 0, -3}, {3, 0, -2}}},
        {"off the edge of the floor", {{3, 0, -9}, {3, 0, -12}, {3, 0, -9.5f}}},
        {"not a number", {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {4, 0, 0}}},
        {"standing still", {{4, 0, 0}, {4, 0, 0}}},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.what);
        for (const Vector3& s : walk.steps)
            ASSERT_NO_FATAL_FAILURE(Step(s));
    }
}

// A corridor may pass its first polygon again further on: a step inside that polygon cuts the loop off,
// keeping the path from its last visit on.
TEST_F(CorridorFixture, AStepInsideTheFirstPolygonDropsALoopBackToIt) {
    Make({Floor(), Wall()});
    Vector3 a, b, c;
    const unsigned int first = PolyAt({-5, 0, 0}, a), second = PolyAt({-5, 0, -8}, b),
                       third = PolyAt({5, 0, 8}, c);
    ASSERT_TRUE(first && second && third);
    ASSERT_NE(first, second);
    ASSERT_NE(first, third);
    Set(first, a, c, {first, second, first, third});
    ASSERT_NO_FATAL_FAILURE(Step(a + Vector3(0.01f, 0, 0.01f)));
    EXPECT_EQ(ours.getPathCount(), 2);
}

namespace {
// A floor raised off the zero height, with a ramp up onto a block at its far end.
std::vector<NavMeshBuildSource> RaisedFloorAndRamp() {
    NavMeshBuildSource ramp = Box({0, 0, 0}, {4, 0.4f, 8});
    ramp.Transform = glm::translate(Matrix4(1), Vector3(0, 1.0f, 2)) *
                     glm::rotate(Matrix4(1), glm::radians(-14.0f), Vector3(1, 0, 0));
    return {Box({0, -0.13f, 0}, {20, 1, 20}), ramp, Box({0, 1.1f, 8}, {4, 1.6f, 4})};
}
} // namespace

// Level polygons answer their height from the mesh's own table; the ramp's come from Detour: both agree
// with Detour's move on the way up and down.
TEST_F(CorridorFixture, MovesExactlyAsDetoursCorridorMoveOverLevelGroundAndARamp) {
    Make(RaisedFloorAndRamp());
    Start({0, 0.4f, -6}, {0, 1.9f, 8});
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir > 0 ? "up" : "down");
        for (int i = 0; i <= 140; ++i) {
            const float z = dir > 0 ? -6.0f + 0.1f * i : 8.0f - 0.1f * i;
            const float x = 0.3f * std::sin(0.2f * static_cast<float>(i));
            ASSERT_NO_FATAL_FAILURE(Step({x, ours.getPos()[1], z})) << "step " << i;
        }
    }
}

TEST_F(CorridorFixture, OnlyLevelPolygonsHaveALevelHeight) {
    const struct {
        const char* what;
        std::vector<NavMeshBuildSource> sources;
        Vector3 at;
        bool level;
    } cases[] = {
        {"raised floor", {Box({0, -0.13f, 0}, {20, 1, 20})}, {-2, 0.37f, 3}, true},
        {"ramp", RaisedFloorAndRamp(), {0, 1.0f, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.sources);
        Vector3 on;
        const unsigned int ref = PolyAt(c.at, on);
        ASSERT_NE(ref, 0u);
        float level = 0;
        float detour = 0;
        ASSERT_TRUE(dtStatusSucceed(mesh->Query()->getPolyHeight(ref, &on.x, &detour)));
        EXPECT_EQ(mesh->LevelHeight(ref, level), c.level) << "height " << detour;
        if (c.level) {
            EXPECT_EQ(level, detour);
        }
    }
    float none = 0;
    EXPECT_FALSE(mesh->LevelHeight(0, none)) << "no polygon";
    EXPECT_FALSE(mesh->LevelHeight(0xffffffffu, none)) << "past the last tile";
}

// A step on a level floor takes the height from the table: still exactly Detour's.
TEST_F(CorridorFixture, MovesExactlyAsDetoursCorridorMoveOnARaisedLevelFloor) {
    Make({Box({0, -0.13f, 0}, {20, 1, 20})});
    Start({-6, 0.4f, -6}, {6, 0.4f, 6});
    Vector3 on;
    float level = 0;
    ASSERT_TRUE(mesh->LevelHeight(PolyAt({-6, 0.4f, -6}, on), level)) << "the floor is level";
    for (int i = 0; i <= 120; ++i)
        ASSERT_NO_FATAL_FAILURE(Step({-6.0f + 0.1f * i, 0.2f, -6.0f + 0.1f * i})) << "step " << i;
}
