// Costs of the frame loop's per-component work: Update calls, running tweens, waiting routines.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {
class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Idle : public Component {};

Routine WaitLong() {
    for (;;)
        co_await WaitForSeconds{1000.0f};
}
} // namespace

// 10,000 components with Update on 10,000 objects: the figure is per Update call.
static void BM_UpdateCalls(benchmark::State& state) {
    World world(1);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.CreateObject("o").AddComponent<Ticker>();
    world.Step(0.016f);
    for (auto _ : state)
        world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_UpdateCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 endless tweens moving 1,000 transforms: the figure is per frame.
static void BM_Tweens(benchmark::State& state) {
    World world(1);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& t = world.CreateObject("o").GetTransform();
        Tweens::Move(t, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        world.Step(0.016f);
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting on timers: the figure is per frame.
static void BM_WaitingRoutines(benchmark::State& state) {
    World world(1);
    const int n = static_cast<int>(state.range(0));
    auto& host = world.CreateObject("host").AddComponent<Idle>();
    for (int i = 0; i < n; ++i)
        host.StartRoutine(WaitLong());
    for (auto _ : state)
        world.Step(0.016f);
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
