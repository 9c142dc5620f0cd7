/*
 * Checks how the navigation mesh service collects its sources, builds and rebuilds the mesh, and
 * announces it. The fixture sets up a floor, a surface with its layer mask and the service, and
 * the tests add walls, volumes or floors and probe points for walkability. The first ReBake
 * finishes before it returns and raises Initialized; later ones swap the new mesh in some frames
 * afterwards without raising it. Spawners therefore check IsInitialized first and subscribe only
 * when there is no mesh yet.
 */
#include "game/Services/NavMeshService.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/Extensions/NavExtensions.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

constexpr int kGroundLayer = 0;
constexpr int kWallsLayer = 8;
// Left out of the surface's layer mask, so that a volume on it should have no effect.
constexpr int kOtherLayer = 9;
constexpr int kAgentType = 0;

struct NavServiceFixture : ::testing::Test {
    World world{3};
    NavMeshService* service = nullptr;
    NavMeshSurface* surface = nullptr;

    NavServiceFixture() {
        // Makes the timing of background builds repeatable; the tests rely on a rebuild being in
        // place after Frame(2).
        NavMeshSystem::Of(world).SetDeterministic(true, 2);
        auto& o = world.CreateObject("NavMeshService");
        o.GetTransform().SetPosition({0, 0, 0});
        surface = &o.AddComponent<NavMeshSurface>();
        surface->LayerMask = (1u << kGroundLayer) | (1u << kWallsLayer);
        surface->BuildSettings.AgentTypeId = kAgentType;
        surface->BuildSettings.VoxelSize = 0.2f;
        service = &o.AddComponent<NavMeshService>();
        service->SetSurface(surface);
        service->NavMeshSize = {40, 10, 40};
        // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the floor spans -10
        // to 10 in x and z.
        Solid({0, -0.5f, 0}, {20, 1, 20}, kGroundLayer);
    }
    SceneObject& Solid(const Vector3& at, const Vector3& size, int layer) {
        auto& o = world.CreateObject("solid");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().Size = size;
        return o;
    }
    NavMeshModifierVolume& Volume(int layer, std::vector<int> agents) {
        auto& o = world.CreateObject("volume");
        o.SetLayer(layer);
        o.GetTransform().SetPosition({0, 1, 0});
        o.GetTransform().SetLocalScale({2, 1, 1}); // scaled: 4 wide in the world
        auto& v = o.AddComponent<NavMeshModifierVolume>();
        // With the x scale of 2 the volume covers x from -2 to 2. It reaches from y = -1 to 3 and
        // is longer than the floor, so it cuts a full strip through it.
        v.Size = {2, 4, 30};
        v.Area = NavArea::NotWalkable;
        v.AffectedAgents = std::move(agents);
        return v;
    }
    bool Walkable(const Vector3& p) {
        // The small search radius of 0.3 keeps a walkable spot farther away from counting for this
        // point.
        NavMeshHit hit;
        return NavMeshSystem::Of(world).SamplePosition(p, 0.3f, NavArea::AllAreas, hit);
    }
    void Frame(int n = 1) { world.RunFrames(n, 1.0f / 60.0f); }
};

// Waits for the mesh the way the spawners do: at once when it exists, else on Initialized.
class WaitingSpawner : public Component {
public:
    NavMeshService* service = nullptr;
    int spawned = 0;
    void Start() override {
        if (service->IsInitialized()) {
            Spawn();
            return;
        }
        _token = service->Initialized.Subscribe([this] { Spawn(); });
    }
    // The handler captures this component, so it has to leave the event before the component is
    // gone.
    void OnDestroy() override { service->Initialized.Unsubscribe(_token); }

private:
    void Spawn() {
        ++spawned;
        auto& a = GetWorld().CreateObject("animal");
        // The object is put on the mesh before it gets its agent, since the wanted spot lies 5
        // above the floor.
        a.GetTransform().SetPosition(NavExtensions::GetNavMeshSampledPosition({3, 5, 3}));
        a.AddComponent<NavMeshAgent>();
    }
    EventToken _token;
};

} // namespace

TEST_F(NavServiceFixture, ModifierVolumesCountOnlyOnMaskLayersForTheSurfacesAgentType) {
    struct Case {
        const char* what;
        int layer;
        std::vector<int> agents;
        bool blocks;
    };
    const Case cases[] = {
        {"every agent type, mask layer", kWallsLayer, {NavMeshModifierVolume::AllAgentTypes}, true},
        {"this agent type, mask layer", kWallsLayer, {kAgentType}, true},
        {"layer outside the mask", kOtherLayer, {NavMeshModifierVolume::AllAgentTypes}, false},
        {"another agent type", kWallsLayer, {kAgentType + 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& v = Volume(c.layer, c.agents);
        Frame();
        // Builds directly from the collected sources, so the mesh can be probed at once in each
        // case; a second ReBake would need frames to pass.
        NavMeshSystem::Of(world).Build(surface->BuildSettings, service->CollectSources(),
                                       {{0, 0, 0}, {40, 10, 40}});
        EXPECT_EQ(!Walkable({0, 0, 0}), c.blocks);
        // At x = 1.8 the point is inside the scaled half width of 2 but outside the unscaled 1.
        EXPECT_EQ(!Walkable({1.8f, 0, 5}), c.blocks) << "the volume's size follows its scale";
        // Lies clear of the strip in each case, which shows that the build made a mesh and that
        // the volume alone blocks the other points.
        EXPECT_TRUE(Walkable({5, 0, 5}));
        v.Owner().Destroy();
        // Lets the destroyed volume disappear before the next case collects its sources.
        Frame();
    }
}

TEST_F(NavServiceFixture, FirstBuildIsSynchronousAndAnnouncedOnceLaterOnesSwapInBetweenFrames) {
    auto& early = world.CreateObject("spawner").AddComponent<WaitingSpawner>();
    // Has to be set before the first frame, because Start reads it.
    early.service = service;
    Frame(3);
    EXPECT_EQ(early.spawned, 0) << "no mesh yet";
    EXPECT_FALSE(service->IsInitialized());

    int raised = 0;
    service->Initialized.Subscribe([&] { ++raised; });
    service->ReBake();
    // No frame runs between ReBake and these checks, so mesh, event and waiting spawner must all
    // be done inside the call.
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(early.spawned, 1);
    ASSERT_NE(service->NavMeshData(), nullptr);

    auto& late = world.CreateObject("spawner").AddComponent<WaitingSpawner>();
    late.service = service;
    Frame();
    EXPECT_EQ(late.spawned, 1) << "proceeds at once";

    // The layout changes: a wall appears; the rebuild is asynchronous and announced to no one.
    Solid({0, 1.5f, 0}, {1, 3, 12}, kWallsLayer);
    // The version tells the moment of the swap: unchanged right after ReBake, when the old mesh
    // still answers queries, and one higher after two frames.
    const auto version = NavMeshSystem::Of(world).MeshVersion();
    service->ReBake();
    EXPECT_EQ(NavMeshSystem::Of(world).MeshVersion(), version);
    EXPECT_TRUE(Walkable({0, 0, 0}));
    Frame(2);
    EXPECT_EQ(NavMeshSystem::Of(world).MeshVersion(), version + 1);
    EXPECT_FALSE(Walkable({0, 0, 0}));
    EXPECT_EQ(raised, 1);
    // One spawn each: the rebuild did not wake either spawner a second time.
    EXPECT_EQ(early.spawned + late.spawned, 2);
}

TEST_F(NavServiceFixture, BuildsOnlyInsideItsBoxAroundItsPosition) {
    // This floor spans x from 50 to 70, while the build box around the origin ends at 20.
    Solid({60, -0.5f, 0}, {20, 1, 20}, kGroundLayer); // a second floor far to the side
    service->ReBake();
    EXPECT_TRUE(Walkable({0, 0, 0}));
    EXPECT_FALSE(Walkable({60, 0, 0}));
    // The box now covers x from 40 to 80, so the new mesh gains the second floor and loses the
    // first.
    service->GetTransform().SetPosition({60, 0, 0});
    service->ReBake();
    // A mesh already exists by now, so this rebuild is only in place after some frames.
    Frame(2);
    EXPECT_TRUE(Walkable({60, 0, 0}));
    EXPECT_FALSE(Walkable({0, 0, 0}));
}

TEST_F(NavServiceFixture, SampledPositionIsTheNearestMeshPointAnywhere) {
    // Without a mesh the position comes back unchanged, so a caller cannot tell from the result
    // that nothing was sampled.
    EXPECT_EQ(NavExtensions::GetNavMeshSampledPosition({3, 5, 3}), Vector3(3, 5, 3)) << "no mesh yet";
    service->ReBake();
    // The search is not limited to a short distance: 50 above the floor still lands on it, and the
    // height may be off by less than one voxel of 0.2.
    const Vector3 above = NavExtensions::GetNavMeshSampledPosition({3, 50, 3});
    EXPECT_NEAR(above.x, 3.0f, 0.01f);
    EXPECT_NEAR(above.y, 0.0f, 0.15f);
    EXPECT_NEAR(above.z, 3.0f, 0.01f);
    // From x = 500 the nearest mesh point is at the floor's edge, 10 less the radius: 9.4 or 9.2,
    // both within 0.15 of 9.3. The z of 2 is kept.
    const Vector3 outside = NavExtensions::GetNavMeshSampledPosition({500, 0, 2});
    // The floor's edge less the agent's radius (0.6 or 0.8: the edge lies on a voxel boundary).
    EXPECT_NEAR(outside.x, 9.3f, 0.15f);
    EXPECT_NEAR(outside.z, 2.0f, 0.01f);
}
