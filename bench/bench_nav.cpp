// Navigation: full build of a zoo-sized floor and of a park-sized box (the first, synchronous build of a
// game), a rebuild after a room is bought, main-thread cost of an asynchronous rebuild, and the per-frame
// cost of 300 walking agents.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <random>
#include <thread>

using namespace engine;

namespace {

NavMeshBuildSource Box(const Vector3& c, const Vector3& size, float yawDegrees = 0) {
    NavMeshBuildSource s;
    s.SourceShape = NavMeshBuildSource::Shape::Box;
    s.Transform = glm::translate(Matrix4(1), c) * glm::mat4_cast(EulerToQuaternion({0, yawDegrees, 0}));
    s.Size = size;
    return s;
}

// A 100 x 100 floor with 30 walls and pens of assorted sizes, the same every run.
std::vector<NavMeshBuildSource> Zoo(int obstacles = 30) {
    std::vector<NavMeshBuildSource> s{Box({0, -0.5f, 0}, {100, 1, 100})};
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> pos(-42, 42), len(2, 10), yaw(0, 180);
    for (int i = 0; i < obstacles; ++i)
        s.push_back(Box({pos(rng), 1.5f, pos(rng)}, {len(rng), 3, 1 + len(rng) * 0.3f}, yaw(rng)));
    return s;
}

NavMeshBuildSettings Agent() {
    return NavMeshBuildSettings{}; // radius 0.5, voxels of a third of it
}

const NavMeshBounds kBox{{0, 0, 0}, {104, 20, 104}};

void BM_FullBuildZoo(benchmark::State& state) {
    const auto sources = Zoo();
    int polys = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Build(Agent(), sources, kBox);
        polys = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_FullBuildZoo)->Unit(benchmark::kMillisecond);

// The park's build box (120 x 40 x 120 m at the default voxel size) over a floor with 60 walls and pens.
const NavMeshBounds kParkBox{{0, 10, 0}, {120, 40, 120}};
std::vector<NavMeshBuildSource> Park() {
    std::vector<NavMeshBuildSource> s{Box({0, -0.5f, 0}, {116, 1, 116})};
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> pos(-52, 52), len(2, 10), yaw(0, 180);
    for (int i = 0; i < 60; ++i)
        s.push_back(Box({pos(rng), 1.5f, pos(rng)}, {len(rng), 3, 1 + len(rng) * 0.3f}, yaw(rng)));
    return s;
}

void BM_FirstBuildPark(benchmark::State& state) {
    const auto sources = Park();
    NavMeshBuildSettings settings = Agent();
    settings.TileSize = static_cast<int>(state.range(0));
    int polys = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Build(settings, sources, kParkBox);
        polys = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_FirstBuildPark)->Arg(64)->Arg(96)->Arg(128)->Unit(benchmark::kMillisecond);

// A room bought: its four walls go up in one corner of the park, the rest of the mesh is taken over.
void BM_RebuildAfterRoomPark(benchmark::State& state) {
    const auto sources = Park();
    NavMeshBuildSettings settings = Agent();
    settings.TileSize = static_cast<int>(state.range(0));
    const auto before = NavMesh::Build(settings, sources, kParkBox);
    auto after = sources;
    for (const auto& [c, size] : {std::pair<Vector3, Vector3>{{30, 1.5f, 36}, {10, 3, 0.3f}},
                                  {{30, 1.5f, 44}, {10, 3, 0.3f}},
                                  {{25, 1.5f, 40}, {0.3f, 3, 8}},
                                  {{35, 1.5f, 40}, {0.3f, 3, 8}}})
        after.push_back(Box(c, size));
    int built = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Build(settings, after, kParkBox, nullptr, before->TileCache());
        built = mesh->BuildStats().TilesBuilt;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["tiles_built"] = built;
    state.counters["tiles"] = static_cast<double>(before->TilePolygonCounts().size());
}
BENCHMARK(BM_RebuildAfterRoomPark)->Arg(64)->Arg(96)->Arg(128)->Unit(benchmark::kMillisecond);

struct Walkers {
    World world{5};
    NavMeshSystem& nav = NavMeshSystem::Of(world);
    std::vector<NavMeshAgent*> agents;
    std::mt19937 rng{99};
    std::uniform_real_distribution<float> pos{-45, 45};

    explicit Walkers(int count) {
        nav.Build(Agent(), Zoo(), kBox);
        for (int i = 0; i < count; ++i) {
            auto& o = world.CreateObject("walker");
            NavMeshHit hit;
            nav.SamplePosition({pos(rng), 0, pos(rng)}, 1e9f, NavArea::AllAreas, hit);
            o.GetTransform().SetPosition(hit.Position);
            auto& a = o.AddComponent<NavMeshAgent>();
            a.StoppingDistance = 0.3f;
            agents.push_back(&a);
            Retarget(a);
        }
        Frames(60); // everyone has a path and is under way
    }
    void Retarget(NavMeshAgent& a) { a.SetDestination({pos(rng), 0, pos(rng)}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (NavMeshAgent* a : agents)
                if (!a->PathPending() && !a->HasPath()) Retarget(*a);
            world.Step(1.0f / 60.0f);
        }
    }
};

void BM_AgentsWalkingFrame(benchmark::State& state) {
    Walkers w(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.Frames(1);
    state.counters["agents"] = static_cast<double>(w.agents.size());
}
BENCHMARK(BM_AgentsWalkingFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

// Main-thread time of one asynchronous rebuild with 300 agents walking: the request (copying the
// sources, starting the worker) plus the frame end that swaps the mesh in and re-seats the agents,
// less an ordinary frame. The build itself runs on the worker and is waited for outside the timing.
void BM_AsyncRebuildMainThread(benchmark::State& state) {
    Walkers w(300);
    const auto sources = Zoo();
    using Clock = std::chrono::steady_clock;
    double requestUs = 0, swapUs = 0, plainUs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w.nav.BuildAsync(Agent(), sources, kBox);
        const auto t1 = Clock::now();
        const auto version = w.nav.MeshVersion();
        while (w.nav.MeshVersion() == version) { // frames go on until the swap
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state.ResumeTiming();
            const auto f0 = Clock::now();
            w.Frames(1);
            const auto f1 = Clock::now();
            const double us = std::chrono::duration<double, std::micro>(f1 - f0).count();
            if (w.nav.MeshVersion() != version)
                swapUs += us;
            else
                plainUs = plainUs == 0 ? us : plainUs * 0.9 + us * 0.1;
        }
        requestUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["request_us"] = requestUs / n;
    state.counters["swap_frame_us"] = swapUs / n;
    state.counters["plain_frame_us"] = plainUs;
    state.counters["main_thread_extra_us"] = requestUs / n + swapUs / n - plainUs;
}
BENCHMARK(BM_AsyncRebuildMainThread)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
