#include "NavTestScene.h"

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <limits>

using namespace engine;
using namespace navtest;

namespace {
constexpr float kAnyDistance = std::numeric_limits<float>::infinity();

float MaxCornerZ(const NavMeshPath& p) {
    float z = 0;
    for (const Vector3& c : p.Corners)
        z = std::max(z, std::abs(c.z));
    return z;
}
} // namespace

TEST(NavMeshBuild, PathGoesRoundTheWall) {
    auto mesh = NavMesh::Build(Settings(), {Floor(), Wall()}, Box40());
    ASSERT_FALSE(mesh->IsEmpty());
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
    // Round an end of the wall (z = +-6, plus the agent's radius), never through it.
    EXPECT_GE(MaxCornerZ(path), 6.0f);
    for (std::size_t i = 1; i < path.Corners.size(); ++i)
        EXPECT_FALSE(CrossesWall(path.Corners[i - 1], path.Corners[i])) << "leg " << i;
    EXPECT_NEAR(path.Length(), 2.0f * std::sqrt(5.0f * 5.0f + 6.5f * 6.5f), 1.0f);
    EXPECT_NEAR(path.Corners.back().x, 5.0f, 0.05f);
}

TEST(NavMeshBuild, NotWalkableVolumeCutsTheFloorAndOtherAreasAreReported) {
    // A strip across the whole floor splits it into two halves.
    const auto strip = Modifier({0, 0, 0}, {2, 4, 30});
    auto cut = NavMesh::Build(Settings(), {Floor(), strip}, Box40());
    NavMeshPath path;
    ASSERT_TRUE(cut->CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.Corners.back().x, -1.4f); // stops before the strip and the agent's radius
    NavMeshHit hit;
    EXPECT_FALSE(cut->SamplePosition({0, 0, 0}, 0.5f, NavArea::AllAreas, hit));

    auto jump =
        NavMesh::Build(Settings(), {Floor(), Modifier({0, 0, 0}, {2, 4, 30}, NavArea::Jump)}, Box40());
    ASSERT_TRUE(jump->SamplePosition({0, 0, 0}, 0.5f, NavArea::AllAreas, hit));
    EXPECT_EQ(hit.Area, NavArea::Jump);
    ASSERT_TRUE(jump->CalculatePath({-5, 0, 0}, {5, 0, 0}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
    // Leaving Jump out of the mask makes the strip a gap again.
    ASSERT_TRUE(jump->CalculatePath({-5, 0, 0}, {5, 0, 0}, 1 << NavArea::Walkable, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathPartial);
}

// Area costs set after the mesh has answered queries (and kept its filters) steer the next paths: a
// costly jump strip is walked round through the gap at its end, a cheap one is crossed straight.
TEST(NavMeshBuild, AreaCostsChangedBetweenQueriesSteerThePath) {
    auto mesh =
        NavMesh::Build(Settings(), {Floor(), Modifier({0, 0, -2}, {2, 4, 16}, NavArea::Jump)}, Box40());
    auto crossesStrip = [&mesh] {
        NavMeshPath path;
        EXPECT_TRUE(mesh->CalculatePath({-5, 0, -3}, {5, 0, -3}, NavArea::AllAreas, path));
        EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
        return MaxCornerZ(path) < 4.0f;
    };
    const struct {
        float cost;
        bool straight;
    } steps[] = {{1.0f, true}, {30.0f, false}, {1.0f, true}, {30.0f, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cost);
        mesh->SetAreaCost(NavArea::Jump, step.cost);
        EXPECT_EQ(crossesStrip(), step.straight);
    }
}

TEST(NavMeshBuild, SamplingFromAboveAndFromOutside) {
    auto mesh = NavMesh::Build(Settings(), {Floor(), Wall()}, Box40());
    NavMeshHit hit;
    struct Case {
        Vector3 from;
        float radius;
        bool hits;
        Vector3 expected;
    };
    const Case cases[] = {
        {{3, 5, 3}, kAnyDistance, true, {3, 0, 3}}, // straight down from above
        {{3, 5, 3}, 4.0f, false, {}},               // too far above for the radius
        {{30, 0, 0}, 1.0f, false, {}},              // outside the floor
        // Unlimited: the eroded floor edge, 0.6 or 0.8 in (the edge lies on a voxel boundary, so rounding
        // may take one more voxel, depending on where the tile starts).
        {{30, 0, 0}, kAnyDistance, true, {9.3f, 0, 0}},
        {{30, 0, 0}, std::numeric_limits<float>::max(), true, {9.3f, 0, 0}},
        {{0, 0, 0}, 0.5f, false, {}}, // inside the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.y << "," << c.from.z);
        ASSERT_EQ(mesh->SamplePosition(c.from, c.radius, NavArea::AllAreas, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.Position.x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit.Position.y, c.expected.y, 0.25f);
        EXPECT_NEAR(hit.Position.z, c.expected.z, 0.25f);
        EXPECT_NEAR(hit.Distance, glm::distance(hit.Position, c.from), 1e-3f);
    }
    auto empty = NavMesh::Build(Settings(), {}, Box40());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_FALSE(empty->SamplePosition({0, 0, 0}, kAnyDistance, NavArea::AllAreas, hit));
}

TEST(NavMeshBuild, DebugTrianglesCoverTheFloorOnly) {
    auto mesh = NavMesh::Build(Settings(), {Floor(), Wall()}, Box40());
    const auto tris = mesh->DebugTriangles();
    ASSERT_FALSE(tris.empty());
    ASSERT_EQ(tris.size() % 3, 0u);
    EXPECT_EQ(mesh->DebugTriangleAreas().size(), tris.size() / 3);
    float area = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(std::abs(tris[i + k].x), 10.0f);
            EXPECT_LE(std::abs(tris[i + k].z), 10.0f);
        }
        const Vector3 c = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
        if (c.y < 0.5f) {
            EXPECT_FALSE(std::abs(c.x) < 0.5f && std::abs(c.z) < 6.0f) << "floor under the wall";
        }
        area += 0.5f * glm::length(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
    }
    // The floor less the agent's radius (0.6 or 0.8: whole voxels, see above) at its edges, less the wall
    // and its margin.
    EXPECT_NEAR(area, 18.6f * 18.6f - 2.2f * 13.2f, 15.0f);
}

TEST(NavMeshBuild, RotatedAndRoundObstaclesAreSolid) {
    NavMeshBuildSource rotated = Wall();
    rotated.Transform =
        glm::translate(Matrix4(1), {0, 1.5f, 0}) * glm::mat4_cast(EulerToQuaternion({0, 90, 0}));
    NavMeshBuildSource ball;
    ball.SourceShape = NavMeshBuildSource::Shape::Sphere;
    ball.Transform = glm::translate(Matrix4(1), {-5, 0.5f, -5});
    ball.Size = Vector3(3);
    NavMeshBuildSource pillar;
    pillar.SourceShape = NavMeshBuildSource::Shape::Capsule;
    pillar.Transform = glm::translate(Matrix4(1), {5, 1, 5});
    pillar.Size = {2, 4, 2};
    auto mesh = NavMesh::Build(Settings(), {Floor(), rotated, ball, pillar}, Box40());
    NavMeshHit hit;
    EXPECT_FALSE(mesh->SamplePosition({3, 0, 0}, 0.3f, NavArea::AllAreas, hit))
        << "the wall now runs along x";
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 7}, 0.3f, NavArea::AllAreas, hit));
    EXPECT_FALSE(mesh->SamplePosition({-5, 0, -5}, 0.5f, NavArea::AllAreas, hit));
    EXPECT_FALSE(mesh->SamplePosition({5, 0, 5}, 0.5f, NavArea::AllAreas, hit));
    EXPECT_TRUE(mesh->SamplePosition({5, 0, 8}, 0.3f, NavArea::AllAreas, hit));
}

// The nearest polygon anywhere, searched with the polygons' boxes, is exactly the one a search of every
// polygon in the mesh's order finds (the first of equally near ones): same polygon, same point. Points
// above, beside and far off a floor cut by obstacles and a jump strip, with and without the jump area.
TEST(NavMeshBuild, NearestAnywhereMatchesASearchOfEveryPolygon) {
    auto mesh = NavMesh::Build(Settings(),
                               {Floor(), Wall(), Box({5, 1, 5}, {2, 2, 3}), Box({-6, 1, -4}, {3, 2, 1.5f}),
                                Modifier({0, 0, -8}, {20, 4, 1.2f}, NavArea::Jump)},
                               Box40());
    ASSERT_FALSE(mesh->IsEmpty());
    const dtNavMesh& nav = *mesh->Detour();
    for (const std::int32_t mask : {NavArea::AllAreas, std::int32_t{1} << NavArea::Walkable}) {
        dtQueryFilter filter;
        mesh->MakeFilter(mask, filter);
        for (float x = -31; x <= 31; x += 1.7f)
            for (float z = -31; z <= 31; z += 2.3f)
                for (float y : {-2.0f, 0.0f, 4.0f}) {
                    const Vector3 p{x, y, z};
                    dtPolyRef best = 0;
                    float bestSq = INFINITY, bestPoint[3] = {0, 0, 0};
                    for (int t = 0; t < nav.getMaxTiles(); ++t) {
                        const dtMeshTile* tile = nav.getTile(t);
                        if (!tile || !tile->header) continue;
                        for (int k = 0; k < tile->header->polyCount; ++k) {
                            const dtPoly& poly = tile->polys[k];
                            if (poly.getType() != DT_POLYTYPE_GROUND ||
                                !(poly.flags & filter.getIncludeFlags()) ||
                                (poly.flags & filter.getExcludeFlags()))
                                continue;
                            const dtPolyRef ref = nav.getPolyRefBase(tile) | static_cast<dtPolyRef>(k);
                            float c[3];
                            if (dtStatusFailed(mesh->Query()->closestPointOnPoly(ref, &p.x, c, nullptr)))
                                continue;
                            const float d = (c[0] - p.x) * (c[0] - p.x) + (c[1] - p.y) * (c[1] - p.y) +
                                            (c[2] - p.z) * (c[2] - p.z);
                            if (d < bestSq) {
                                bestSq = d;
                                best = ref;
                                std::copy(c, c + 3, bestPoint);
                            }
                        }
                    }
                    Vector3 found{0};
                    SCOPED_TRACE(testing::Message()
                                 << "mask " << mask << " at " << x << "," << y << "," << z);
                    ASSERT_EQ(mesh->FindNearestAnywhere(p, filter, found), best);
                    EXPECT_EQ(found, Vector3(bestPoint[0], bestPoint[1], bestPoint[2]));
                }
    }
}
