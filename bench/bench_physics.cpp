// Trigger detection for 1,000 moving colliders: the grid broad phase against testing every
// pair, side by side. The figure is one physics step (moves, broad and narrow phase, notices).
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A park-sized field (about 100 x 100 units) with zones, units and loose things, a third of them triggers.
void RunTriggers(benchmark::State& state, PhysicsWorld::BroadPhase mode) {
    World world(1);
    PhysicsWorld& physics = PhysicsWorld::Get(world);
    physics.SetBroadPhase(mode);
    const int n = static_cast<int>(state.range(0));
    // The fixed seed and the fixed order of draws give both broad phases the same field, so their
    // times and their pair counters can be compared directly.
    RandomGenerator rng(5);
    std::vector<Transform*> movers;
    std::vector<Vector3> home;
    for (int i = 0; i < n; ++i) {
        auto& o = world.CreateObject("c");
        Collider* c;
        switch (i % 3) {
        case 0:
            c = &o.AddComponent<BoxCollider>();
            static_cast<BoxCollider*>(c)->Size = {rng.Range(0.5f, 4.0f), 2, rng.Range(0.5f, 4.0f)};
            break;
        case 1:
            c = &o.AddComponent<SphereCollider>();
            break;
        default:
            c = &o.AddComponent<CapsuleCollider>();
            break;
        }
        // The same i % 3 picks the shape and the flag, so the boxes are exactly the triggers: with
        // n = 1000 that is 334 boxes against 333 spheres and 333 capsules.
        c->IsTrigger = i % 3 == 0;
        const Vector3 p{rng.Range(-50.0f, 50.0f), 1, rng.Range(-50.0f, 50.0f)};
        o.GetTransform().SetPosition(p);
        o.GetTransform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
        movers.push_back(&o.GetTransform());
        home.push_back(p);
    }
    const float dt = world.GetTime().FixedDeltaTime();
    float t = 0;
    std::size_t pairs = 0;
    for (auto _ : state) {
        t += dt;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float phase = static_cast<float>(i) * 0.37f;
            // Each position is worked out from the home point, not from the last position, so a
            // mover never strays more than 3 units from home on x or z and the density of the
            // field holds however many iterations run. The phase, 0.37 radians further for each
            // index, keeps the movers from swinging in step.
            movers[i]->SetPosition(home[i] +
                                   Vector3(3 * std::sin(t + phase), 0, 3 * std::cos(0.7f * t + phase)));
        }
        world.Step(dt);
        pairs += physics.TriggerPairCount();
    }
    // The sum over all steps divided by their number gives the mean count of trigger pairs per
    // step, which shows whether both modes found the same overlaps.
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
}

} // namespace

static void BM_TriggersGrid(benchmark::State& state) {
    RunTriggers(state, PhysicsWorld::BroadPhase::Grid);
}
static void BM_TriggersAllPairs(benchmark::State& state) {
    RunTriggers(state, PhysicsWorld::BroadPhase::AllPairs);
}
BENCHMARK(BM_TriggersGrid)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggersAllPairs)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
