#include "NavTestScene.h"

#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace engine;
using namespace navtest;

namespace {

constexpr float kAnyTileDistance = std::numeric_limits<float>::infinity();

// Tiles of 32 voxels (6.4 m): the 40 m box is a grid of 7 x 7, the last row and column narrower.
NavMeshBuildSettings Tiled(int tileSize = 32) {
    NavMeshBuildSettings s = Settings();
    s.TileSize = tileSize;
    return s;
}

constexpr int kTiles = 7 * 7;

// A quad of `size` at height `y`, facing up, as mesh data.
std::shared_ptr<const NavMeshTriangles> Platform(float size, float y) {
    auto m = std::make_shared<NavMeshTriangles>();
    const float h = size * 0.5f;
    m->Vertices = {{-h, y, -h}, {-h, y, h}, {h, y, -h}, {h, y, h}};
    m->Indices = {0, 1, 2, 2, 1, 3};
    return m;
}

NavMeshBuildSource MeshSource(std::shared_ptr<const NavMeshTriangles> data, const Vector3& at) {
    NavMeshBuildSource s;
    s.SourceShape = NavMeshBuildSource::Shape::Mesh;
    s.Transform = glm::translate(Matrix4(1), at);
    s.MeshData = std::move(data);
    return s;
}

// A 36 x 36 floor (reaching into every tile) with walls, a raised platform and a not-walkable patch.
std::vector<NavMeshBuildSource> Yard() {
    return {Box({0, -0.5f, 0}, {36, 1, 36}),
            Box({-8, 1.5f, -8}, {1, 3, 10}),
            Box({6, 1.5f, 4}, {12, 3, 1}),
            Box({10, 1.5f, -10}, {3, 3, 3}),
            MeshSource(Platform(4, 0.3f), {-10, 0, 10}),
            Modifier({2, 0, -12}, {4, 4, 2})};
}

// The same tiles to the byte, and so the same walkable answers: triangles, nearest points and paths over a
// grid of points.
void ExpectSameWalkable(const NavMesh& a, const NavMesh& b) {
    EXPECT_EQ(a.TilePolygonCounts(), b.TilePolygonCounts());
    EXPECT_TRUE(a.TileData() == b.TileData()) << "tile bytes differ";
    EXPECT_EQ(a.DebugTriangles(), b.DebugTriangles());
    EXPECT_EQ(a.DebugTriangleAreas(), b.DebugTriangleAreas());
    for (float x = -19; x <= 19; x += 2.5f)
        for (float z = -19; z <= 19; z += 2.5f) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << z);
            NavMeshHit ha, hb;
            ASSERT_EQ(a.SamplePosition({x, 0.5f, z}, 1.5f, NavArea::AllAreas, ha),
                      b.SamplePosition({x, 0.5f, z}, 1.5f, NavArea::AllAreas, hb));
            EXPECT_EQ(ha.Position, hb.Position);
            EXPECT_EQ(ha.Area, hb.Area);
            NavMeshPath pa, pb;
            ASSERT_EQ(a.CalculatePath({-15, 0, -15}, {x, 0, z}, NavArea::AllAreas, pa),
                      b.CalculatePath({-15, 0, -15}, {x, 0, z}, NavArea::AllAreas, pb));
            EXPECT_EQ(pa.Status, pb.Status);
            EXPECT_EQ(pa.Corners, pb.Corners);
        }
}

} // namespace

TEST(NavMeshTiles, RebuildAfterALocalChangeEqualsAFullBuildAndRedoesOnlyTilesNearIt) {
    const auto before = NavMesh::Build(Tiled(), Yard(), Box40());
    ASSERT_FALSE(before->IsEmpty());
    EXPECT_EQ(before->BuildStats().TilesBuilt, kTiles);
    EXPECT_EQ(before->BuildStats().TilesReused, 0);
    EXPECT_EQ(before->BuildStats().TilesFromKeptGround, 0);

    // What the rebuild must do with the tiles the change reaches.
    enum class Expect {
        Nothing,    // no input changed
        SameVoxels, // the input changed by less than a voxel: nothing to build
        Build,      // some tiles change: built from the ground's voxels kept last time
        BuildAll,   // the ground changed: every tile is built from scratch
    };
    struct Change {
        std::string what;
        Expect expect;
        std::function<void(std::vector<NavMeshBuildSource>&)> apply;
    };
    const Change changes[] = {
        {"nothing", Expect::Nothing, [](auto&) {}},
        // Its faces stay inside the voxels they were in (x = -8.5 and -7.5 are mid-voxel).
        {"a wall moves a hair", Expect::SameVoxels,
         [](auto& s) {
             s[1].Transform = glm::translate(Matrix4(1), {-8.003f, 1.5f, -8});
         }},
        {"a wall shrinks a hair", Expect::SameVoxels,
         [](auto& s) {
             s[2].Size = {12, 3, 0.996f};
         }},
        {"a wall moves", Expect::Build,
         [](auto& s) {
             s[1].Transform = glm::translate(Matrix4(1), {-7, 1.5f, -8});
         }},
        {"a wall is added", Expect::Build,
         [](auto& s) {
             s.push_back(Box({12, 1.5f, 12}, {4, 3, 1}));
         }},
        {"a wall is taken away", Expect::Build, [](auto& s) { s.erase(s.begin() + 3); }},
        {"a box grows", Expect::Build,
         [](auto& s) {
             s[3].Size = {4, 3, 4};
         }},
        {"a wall's area changes", Expect::Build, [](auto& s) { s[2].Area = NavArea::Jump; }},
        {"mesh content changes in place", Expect::Build, [](auto& s) { s[4].MeshData = Platform(4, 0.45f); }},
        {"a modifier moves", Expect::Build,
         [](auto& s) {
             s[5].Transform = glm::translate(Matrix4(1), {2, 0, -11});
         }},
        {"a modifier's area changes", Expect::Build, [](auto& s) { s[5].Area = NavArea::Jump; }},
        // A big walkable slab over most of the yard, after everything else: the tiles' big triangles
        // now end later than last time.
        {"a big slab is added last", Expect::Build,
         [](auto& s) {
             s.push_back(MeshSource(Platform(30, 0.2f), {0, 0, 0}));
         }},
        {"the ground is raised", Expect::BuildAll,
         [](auto& s) {
             s[0].Transform = glm::translate(Matrix4(1), {0, -0.3f, 0});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        auto sources = Yard();
        c.apply(sources);
        std::string error;
        const auto incremental = NavMesh::Build(Tiled(), sources, Box40(), &error, before->TileCache());
        ASSERT_EQ(error, "");
        const auto full = NavMesh::Build(Tiled(), sources, Box40());
        const NavMeshBuildStats& st = incremental->BuildStats();
        EXPECT_EQ(st.TilesBuilt + st.TilesReused + st.TilesSameVoxels, kTiles);
        switch (c.expect) {
        case Expect::Nothing:
            EXPECT_EQ(st.TilesReused, kTiles);
            break;
        case Expect::SameVoxels:
            EXPECT_EQ(st.TilesBuilt, 0);
            EXPECT_GE(st.TilesSameVoxels, 1);
            EXPECT_EQ(st.TilesFromKeptGround, st.TilesSameVoxels);
            break;
        case Expect::Build:
            EXPECT_GE(st.TilesBuilt, 1);
            EXPECT_EQ(st.TilesFromKeptGround, st.TilesBuilt + st.TilesSameVoxels);
            break;
        case Expect::BuildAll:
            EXPECT_EQ(st.TilesBuilt, kTiles) << "the ground reaches into every tile";
            EXPECT_EQ(st.TilesFromKeptGround, 0);
            break;
        }
        if (c.expect != Expect::BuildAll && c.what != "a big slab is added last") {
            // Every change here fits in a 2 x 2 block of tiles; with the border it reaches at most 3 x 3.
            EXPECT_LE(st.TilesBuilt + st.TilesSameVoxels, 9);
        }
        ExpectSameWalkable(*incremental, *full);
    }
}

TEST(NavMeshTiles, RebuildsChainFromTheLatestMesh) {
    // Each build takes over from the one before, also tiles it took over itself.
    auto sources = Yard();
    auto mesh = NavMesh::Build(Tiled(), sources, Box40());
    for (int i = 0; i < 4; ++i) {
        sources.push_back(Box({-14.0f + static_cast<float>(i) * 8.0f, 1.5f, 14}, {1, 3, 1}));
        mesh = NavMesh::Build(Tiled(), sources, Box40(), nullptr, mesh->TileCache());
        EXPECT_GE(mesh->BuildStats().TilesReused, kTiles - 9);
    }
    ExpectSameWalkable(*mesh, *NavMesh::Build(Tiled(), sources, Box40()));
}

// Each step rebuilds from the mesh of the step before, which keeps the voxels after the big triangles of
// the tiles it built or found the same. A step whose tiles start with other triangles than those kept must
// rasterise them from scratch.
TEST(NavMeshTiles, RebuildsStartFromTheVoxelsKeptByTheMeshBefore) {
    struct Step {
        const char* what;
        std::function<void(std::vector<NavMeshBuildSource>&)> apply;
        bool fromKept; // every tile rasterised starts from kept voxels; else none does
    };
    const Step steps[] = {
        {"a wall moves a hair",
         [](auto& s) {
             s[1].Transform = glm::translate(Matrix4(1), {-8.003f, 1.5f, -8});
         },
         true},
        {"a wall is added beside it",
         [](auto& s) {
             s.push_back(Box({-10, 1.5f, -4}, {3, 3, 0.5f}));
         },
         true},
        {"a big slab is added last",
         [](auto& s) {
             s.push_back(MeshSource(Platform(30, 0.2f), {0, 0, 0}));
         },
         true},
        {"a wall is added after the slab",
         [](auto& s) {
             s.push_back(Box({4, 1.5f, 12}, {3, 3, 0.5f}));
         },
         true},
        // Under the slab, ahead of it in the list: the tiles' big triangles no longer start as kept.
        {"a wall moves under the slab",
         [](auto& s) {
             s[3].Transform = glm::translate(Matrix4(1), {9, 1.5f, -9});
         },
         false},
        {"then one after the slab moves",
         [](auto& s) {
             s.back().Transform = glm::translate(Matrix4(1), {5, 1.5f, 12});
         },
         true},
    };
    auto sources = Yard();
    auto mesh = NavMesh::Build(Tiled(), sources, Box40());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(sources);
        std::string error;
        mesh = NavMesh::Build(Tiled(), sources, Box40(), &error, mesh->TileCache());
        ASSERT_EQ(error, "");
        const NavMeshBuildStats& st = mesh->BuildStats();
        EXPECT_GE(st.TilesBuilt + st.TilesSameVoxels, 1);
        EXPECT_EQ(st.TilesFromKeptGround, step.fromKept ? st.TilesBuilt + st.TilesSameVoxels : 0);
        ExpectSameWalkable(*mesh, *NavMesh::Build(Tiled(), sources, Box40()));
    }
}

TEST(NavMeshTiles, ChangedSettingsOrBoxRebuildEverything) {
    const auto before = NavMesh::Build(Tiled(), Yard(), Box40());
    struct Case {
        const char* what;
        NavMeshBuildSettings settings;
        NavMeshBounds box;
    };
    NavMeshBuildSettings radius = Tiled(), climb = Tiled(), voxel = Tiled();
    radius.AgentRadius = 0.4f;
    climb.AgentClimb = 0.2f;
    voxel.VoxelHeight = 0.05f;
    const Case cases[] = {
        {"agent radius", radius, Box40()},
        {"agent climb", climb, Box40()},
        {"voxel height", voxel, Box40()},
        {"tile size", Tiled(40), Box40()},
        {"box moved", Tiled(), {{0.2f, 0, 0}, {40, 10, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mesh = NavMesh::Build(c.settings, Yard(), c.box, nullptr, before->TileCache());
        EXPECT_EQ(mesh->BuildStats().TilesReused, 0);
        EXPECT_GT(mesh->BuildStats().TilesBuilt, 0);
        ExpectSameWalkable(*mesh, *NavMesh::Build(c.settings, Yard(), c.box));
    }
}

TEST(NavMeshTiles, AFloorOverManyTilesIsOneWalkableSurface) {
    // Tiles of 16 voxels (3.2 m): the 20 m floor spans 7 x 7 tiles, in all of which it is walkable.
    const auto mesh = NavMesh::Build(Tiled(16), {Floor()}, Box40());
    const auto counts = mesh->TilePolygonCounts();
    ASSERT_EQ(counts.size(), 13u * 13u);
    for (int tz = 0; tz < 13; ++tz)
        for (int tx = 0; tx < 13; ++tx) {
            const float x0 = -20.0f + static_cast<float>(tx) * 3.2f,
                        z0 = -20.0f + static_cast<float>(tz) * 3.2f;
            const bool inside = x0 >= -10 && x0 + 3.2f <= 10 && z0 >= -10 && z0 + 3.2f <= 10;
            const bool outside = x0 >= 10 || x0 + 3.2f <= -10 || z0 >= 10 || z0 + 3.2f <= -10;
            const int n = counts[static_cast<std::size_t>(tx + tz * 13)];
            if (inside) {
                EXPECT_GT(n, 0) << tx << "," << tz;
            }
            if (outside) {
                EXPECT_EQ(n, 0) << tx << "," << tz;
            }
        }
    // Straight across the diagonal, through a dozen tile borders without a bend.
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-9, 0, -9}, {9, 0, 9}, NavArea::AllAreas, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 18.0f, 0.05f);
    // Nearest points from far outside, also with a finite radius much larger than the grid.
    NavMeshHit hit;
    for (float radius : {kAnyTileDistance, 5e5f}) {
        ASSERT_TRUE(mesh->SamplePosition({200, 0, 0}, radius, NavArea::AllAreas, hit));
        EXPECT_NEAR(hit.Position.x, 9.3f, 0.25f);
        EXPECT_NEAR(hit.Position.z, 0.0f, 0.25f);
    }
}

TEST(NavMeshTiles, AgentWalksAcrossTileBordersRoundAWallAndOnThroughARebuild) {
    NavWorld w;
    ASSERT_TRUE(w.nav.Build(Tiled(16), {Floor(), Wall()}, Box40()));
    auto& agent = w.Agent({-8, 0, -1});
    ASSERT_TRUE(agent.SetDestination({8, 0, 1}));
    Vector3 last = agent.GetTransform().Position();
    for (int f = 0; f < 1200 && (agent.PathPending() || agent.HasPath()); ++f) {
        if (f == 30) w.nav.BuildAsync(Tiled(16), {Floor(), Wall(), Box({-6, 1.5f, 7}, {1, 3, 1})}, Box40());
        w.Frame();
        const Vector3 p = agent.GetTransform().Position();
        ASSERT_FALSE(CrossesWall(last, p)) << "frame " << f;
        last = p;
    }
    EXPECT_EQ(w.nav.MeshVersion(), 2u);
    const NavMeshBuildStats& st = w.nav.Mesh()->BuildStats();
    EXPECT_GT(st.TilesReused, st.TilesBuilt) << "the rebuild took over the tiles away from the new box";
    EXPECT_NEAR(last.x, 8.0f, 0.05f);
    EXPECT_NEAR(last.z, 1.0f, 0.05f);
}

TEST(NavMeshTiles, ADestinationMovedFarAlongANarrowWalkCutIntoManyTilesIsReached) {
    // A 2 m walk cut by 1.6 m tiles into a polygon each: the path's end, moved along the surface past
    // more polygons than Detour's move keeps, must still lead the agent to the new destination.
    NavWorld w;
    NavMeshBuildSettings s = Tiled(16);
    s.VoxelSize = 0.1f;
    ASSERT_TRUE(w.nav.Build(s, {Box({0, -0.5f, 0}, {38, 1, 2})}, Box40()));
    ASSERT_GT(w.nav.Mesh()->PolygonCount(), 20);
    auto& agent = w.Agent({-17, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-16.5f, 0, 0}));
    w.Frame(5);
    ASSERT_TRUE(agent.SetDestination({17, 0, 0}));
    for (int f = 0; f < 1800 && (agent.PathPending() || agent.HasPath()); ++f)
        w.Frame();
    EXPECT_NEAR(agent.GetTransform().Position().x, 17.0f, 0.05f);
}

// A polygon handed in as a hint (found near here before, far off, on an area the mask leaves out, from
// another mesh, or garbage) only narrows the search: nearest polygon and point are exactly those found
// without it, over tile borders, the raised platform and points off the mesh.
TEST(NavMeshTiles, HintsNeverChangeTheNearestPolygon) {
    auto sources = Yard();
    sources.push_back(Modifier({-2, 0, 8}, {2, 4, 8}, NavArea::Jump));
    const auto mesh = NavMesh::Build(Tiled(), sources, Box40());
    const auto other = NavMesh::Build(Tiled(), {Floor()}, Box40());
    ASSERT_FALSE(mesh->IsEmpty());
    auto polygonAt = [](const NavMesh& m, const Vector3& p) {
        NavMeshHit hit;
        return m.SamplePosition(p, kAnyTileDistance, NavArea::AllAreas, hit) ? hit.Polygon : 0u;
    };
    const unsigned int far = polygonAt(*mesh, {15, 0, 15});
    const unsigned int jump = polygonAt(*mesh, {-2, 0, 8});
    const unsigned int foreign = polygonAt(*other, {0, 0, 0});
    ASSERT_NE(far, 0u);
    ASSERT_NE(jump, 0u);
    ASSERT_EQ(mesh->AreaOf(jump), NavArea::Jump);
    const std::int32_t walkableOnly = std::int32_t{1} << NavArea::Walkable;
    const Vector3 reach = mesh->AgentExtents();
    for (const std::int32_t mask : {NavArea::AllAreas, walkableOnly}) {
        const auto& filter = mesh->Filter(mask);
        for (float x = -23; x <= 23; x += 1.3f)
            for (float z = -23; z <= 23; z += 1.7f)
                for (float y : {-0.5f, 0.2f, 1.0f}) {
                    const Vector3 p{x, y, z};
                    Vector3 plain{0}, plainAnywhere{0};
                    const unsigned int inReach = mesh->FindNearest(p, reach, filter, plain);
                    const unsigned int anywhere = mesh->FindNearestAnywhere(p, filter, plainAnywhere);
                    NavMeshHit plainHit;
                    mesh->SamplePosition(p, 1.5f, mask, plainHit);
                    const unsigned int here = polygonAt(*mesh, p),
                                       beside = polygonAt(*mesh, p + Vector3(1.1f, 0, -0.8f));
                    for (const unsigned int hint : {here, beside, far, jump, foreign, 0xdeadbeefu}) {
                        SCOPED_TRACE(testing::Message() << "mask " << mask << " at " << x << "," << y << ","
                                                        << z << " hint " << hint);
                        Vector3 hinted{0};
                        ASSERT_EQ(mesh->FindNearest(p, reach, filter, hinted, hint), inReach);
                        EXPECT_EQ(hinted, inReach ? plain : Vector3(0));
                        ASSERT_EQ(mesh->FindNearestAnywhere(p, filter, hinted, hint), anywhere);
                        EXPECT_EQ(hinted, plainAnywhere);
                        NavMeshHit hit;
                        ASSERT_EQ(mesh->SamplePosition(p, 1.5f, mask, hit, hint), plainHit.Hit);
                        EXPECT_EQ(hit.Position, plainHit.Position);
                        EXPECT_EQ(hit.Polygon, plainHit.Polygon);
                    }
                }
    }
}
