// One simulation frame of a finished zoo, per park: every room at its largest size and full, every wing,
// worker and upgrade bought, and as many customers as the spawner allows (topped up between frames,
// outside the measurement). The keeper stands at the desk, so the desk serves all the time.
#include "app/FinishedZoo.h"
#include "content/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The measured frame alone, apart so that callgrind can count it without the start:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' bench_finished_zoo
[[gnu::noinline]] void MeasuredFrame(engine::World& world) {
    world.Step(kFrame);
}

void FinishedZooFrame(benchmark::State& state, game::GameType park) {
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    auto world = std::make_unique<engine::World>(11);
    engine::NavMeshSystem::Of(*world).SetDeterministic(true);
    content::Platform platform;
    platform.SaveStore = &store;
    platform.Joystick = &joystick;
    platform.GameType = park;
    platform.Release = true;
    std::string error;
    if (!content::RegisterScenes(*world, platform, &error) ||
        !app::WriteFinishedZoo(*world, park, store, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    content::StartGame(*world);
    if (!app::WaitUntilZooStands(*world, kFrame)) {
        state.SkipWithError("the finished zoo never stood up");
        return;
    }
    game::Building* building = world->Scenes().FindFirstActive<game::Building>();
    engine::SceneObject* keeper = world->Scenes().ActiveScene()->Find("Keeper");
    if (keeper && building && building->Cashier)
        if (engine::Transform* zone = building->Cashier->GetTransform().Find("TransferZone"))
            keeper->GetTransform().SetPosition(zone->Position());
    app::FillWithVisitors(*world);
    world->RunFrames(600, kFrame); // spread the customers over the park

    int animals = 0;
    for (const auto& room : building->Rooms)
        if (room) animals += room->Count();
    double worst = 0;
    std::vector<double> times;
    times.reserve(4096);
    for (auto _ : state) {
        state.PauseTiming();
        app::FillWithVisitors(*world);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        MeasuredFrame(*world);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const auto* spawner = world->Scenes().FindFirstActive<game::CustomerAISpawner>();
    state.counters["rooms"] = static_cast<double>(building->Rooms.size());
    state.counters["animals"] = animals;
    state.counters["visitors"] = spawner ? static_cast<double>(spawner->Customers().size()) : 0.0;
    state.counters["objects"] = static_cast<double>(world->Scenes().ActiveScene()->Objects().size());
    if (!times.empty()) {
        state.counters["medianMs"] = times[times.size() / 2];
        state.counters["p99Ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
    state.counters["worstMs"] = worst;
    world.reset();
}

} // namespace

BENCHMARK_CAPTURE(FinishedZooFrame, Game, game::GameType::Default)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(FinishedZooFrame, GameDinosaurs, game::GameType::Dinosaurs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);
BENCHMARK_MAIN();
