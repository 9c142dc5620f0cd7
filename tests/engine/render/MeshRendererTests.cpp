/*
 * Changes a mesh's surroundings step by step and checks that the placement the renderer hands out
 * equals one computed from scratch. A single loop runs a table of named changes: it reads the
 * placement so that there is something kept, applies the change, then reads again and compares.
 * Nothing is reset between rows, so each one runs on the state the earlier ones left, and
 * reordering them alters what is tested.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// The kept matrix and bounds must follow every change that moves the drawn mesh, through the
// renderer's own fields, its transform and any ancestor, and match what MeshToWorld and WorldBounds work
// out fresh.
TEST(MeshRendererPlacement, FollowsEveryChangeThatMovesTheMesh) {
    World world{1};
    auto& grand = world.CreateObject("Grandparent");
    auto& parent = world.CreateObject("Parent", &grand.GetTransform());
    auto& other = world.CreateObject("OtherParent");
    other.GetTransform().SetPosition({-4, 0, 9});
    auto& child = world.CreateObject("Child", &parent.GetTransform());
    auto& r = child.AddComponent<MeshRenderer>();
    r.Mesh = PrimitiveMesh::Cylinder;
    struct Case {
        const char* Name;
        std::function<void()> Change;
    };
    // The lambdas capture by reference and run only in the loop below, on the live objects. The
    // first row is the control: a second read with no change in between must still match.
    const Case cases[] = {
        {"nothing changed", [] {}},
        {"its own position",
         [&] {
             child.GetTransform().SetLocalPosition({1, 2, 3});
         }},
        {"its own rotation",
         [&] {
             child.GetTransform().SetLocalEulerAngles({0, 40, 0});
         }},
        {"its own scale",
         [&] {
             child.GetTransform().SetLocalScale({2, 1, 1});
         }},
        {"the parent moves",
         [&] {
             parent.GetTransform().SetLocalPosition({5, 0, 0});
         }},
        {"the grandparent turns",
         [&] {
             grand.GetTransform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"the grandparent twice before a frame",
         [&] {
             // No read falls between the two moves, so the second one arrives when the kept
             // placement is already out of date. The result must reflect a height of 3, not 1.
             grand.GetTransform().SetLocalPosition({0, 1, 0});
             grand.GetTransform().SetLocalPosition({0, 3, 0});
         }},
        {"a new parent", [&] { child.GetTransform().SetParent(&other.GetTransform(), false); }},
        {"the offset",
         [&] {
             r.Offset = {0, 0.5f, 0};
         }},
        {"the size",
         [&] {
             r.Size = {0.3f, 2, 0.3f};
         }},
        {"the mesh", [&] { r.Mesh = PrimitiveMesh::Sphere; }},
    };
    for (const Case& c : cases) {
        (void)r.CurrentPlacement(); // kept from before the change
        c.Change();
        const MeshRenderer::Placement& p = r.CurrentPlacement();
        const Matrix4 fresh = r.MeshToWorld();
        const Bounds bounds = r.WorldBounds();
        // A mismatch does not stop the loops, so one run reports each differing cell with the name
        // of its case.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_FLOAT_EQ(p.MeshToWorld[col][row], fresh[col][row]) << c.Name;
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(p.World.Center[a], bounds.Center[a]) << c.Name;
            EXPECT_FLOAT_EQ(p.World.Extents[a], bounds.Extents[a]) << c.Name;
        }
    }
}

} // namespace
