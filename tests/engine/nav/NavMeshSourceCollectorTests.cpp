/*
 * Checks which colliders in a world become navmesh sources, and that a mesh built from them is
 * blocked where they stand. The fixture puts box colliders into its own world, collects sources
 * through a layer mask and samples points on the built mesh. Colliders are fully configured first,
 * because collecting reads them from the world.
 */
#include "NavTestScene.h"

#include "engine/nav/NavMeshSourceCollector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace navtest;

namespace {
struct CollectorFixture : ::testing::Test, NavWorld {
    BoxCollider& BoxAt(const Vector3& pos, const Vector3& size, int layer = 0) {
        auto& o = world.CreateObject("box");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(pos);
        auto& c = o.AddComponent<BoxCollider>();
        c.Size = size;
        return c;
    }
    std::vector<NavMeshBuildSource> Collect(std::uint32_t mask = 0xffffffffu) {
        std::vector<NavMeshBuildSource> out;
        NavMeshSourceCollector::CollectColliders(world, Box40(), mask, NavArea::Walkable, out);
        return out;
    }
    bool Walkable(const NavMesh& m, const Vector3& p) {
        NavMeshHit hit;
        // The 0.3 reach is too short to find floor beside an obstacle: a box 1 wide plus the 0.5
        // agent radius blocks about 1.0 from its centre.
        return m.SamplePosition(p, 0.3f, NavArea::AllAreas, hit);
    }
};
} // namespace

TEST_F(CollectorFixture, SolidCollidersOnTheMaskInsideTheBoxBecomeGeometry) {
    BoxAt({0, -0.5f, 0}, {20, 1, 20});                 // floor
    auto& wall = BoxAt({0, 1.5f, 0}, {1, 3, 12});      // wall
    wall.GetTransform().SetEulerAngles({0, 90, 0});    // runs along x now
    BoxAt({5, 1.5f, 5}, {1, 3, 1}, 3);                 // on layer 3
    BoxAt({-5, 1.5f, -5}, {1, 3, 1}).IsTrigger = true; // a trigger blocks nothing
    BoxAt({100, 0, 0}, {1, 1, 1});                     // outside the box
    auto& off = BoxAt({-5, 1.5f, 5}, {1, 3, 1});
    off.SetEnabled(false);
    auto& ball = world.CreateObject("ball");
    ball.GetTransform().SetPosition({5, 0.5f, -5});
    ball.AddComponent<SphereCollider>().Radius = 1.5f;
    auto& pillar = world.CreateObject("pillar");
    pillar.GetTransform().SetPosition({-7, 1, 0});
    auto& capsule = pillar.AddComponent<CapsuleCollider>();
    capsule.Radius = 1;
    capsule.Height = 4;

    // Floor, wall, layer 3 box, ball and pillar make five; the trigger, far and disabled boxes are
    // dropped.
    EXPECT_EQ(Collect().size(), 5u);
    auto mesh = NavMesh::Build(Settings(), Collect(~(1u << 3)), Box40());
    EXPECT_TRUE(Walkable(*mesh, {0, 0, 7}));
    // Unturned, the wall would span only x = -0.5 to 0.5 and leave this point free.
    EXPECT_FALSE(Walkable(*mesh, {3, 0, 0})) << "the turned wall";
    EXPECT_TRUE(Walkable(*mesh, {5, 0, 5})) << "layer 3 is outside the mask";
    EXPECT_TRUE(Walkable(*mesh, {-5, 0, -5})) << "trigger";
    EXPECT_TRUE(Walkable(*mesh, {-5, 0, 5})) << "disabled collider";
    EXPECT_FALSE(Walkable(*mesh, {5, 0, -5})) << "sphere";
    EXPECT_FALSE(Walkable(*mesh, {-7, 0, 0})) << "capsule";
    // With all layers collected the same point is blocked, so only the mask freed it above.
    EXPECT_FALSE(Walkable(*NavMesh::Build(Settings(), Collect(), Box40()), {5, 0, 5}));
}
