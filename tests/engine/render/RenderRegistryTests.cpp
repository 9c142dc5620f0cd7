#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The list keeps the order renderers were enabled in while they come and go, in any mix of disabling,
// re-enabling and destroying between reads; a renderer is never listed twice.
TEST(RenderRegistry, KeepsEnableOrderThroughRemovalsAndReadds) {
    World world{1};
    std::vector<MeshRenderer*> r;
    for (int i = 0; i < 6; ++i)
        r.push_back(&world.CreateObject("Thing").AddComponent<MeshRenderer>());
    EXPECT_EQ(RenderRegistry::Of(world).Renderers(), r);

    r[1]->SetEnabled(false);
    r[4]->Owner().SetActive(false);
    r[1]->SetEnabled(true); // back at the end, as a newly enabled one
    r[2]->SetEnabled(false);
    r[2]->SetEnabled(false); // a second disable changes nothing
    EXPECT_EQ(RenderRegistry::Of(world).Renderers(), (std::vector<MeshRenderer*>{r[0], r[3], r[5], r[1]}));

    r[4]->Owner().SetActive(true);
    r[1]->SetEnabled(true); // already listed
    r[0]->Owner().Destroy();
    world.Step(0.02f);
    EXPECT_EQ(RenderRegistry::Of(world).Renderers(), (std::vector<MeshRenderer*>{r[3], r[5], r[1], r[4]}));

    // Removing everything, then adding again, starts a clean list.
    for (MeshRenderer* m : {r[1], r[3], r[4], r[5]})
        m->SetEnabled(false);
    EXPECT_TRUE(RenderRegistry::Of(world).Renderers().empty());
    r[5]->SetEnabled(true);
    r[3]->SetEnabled(true);
    EXPECT_EQ(RenderRegistry::Of(world).Renderers(), (std::vector<MeshRenderer*>{r[5], r[3]}));
}

} // namespace
