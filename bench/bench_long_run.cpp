// Four hours of a park played headless by the autoplayer, as `zoo --headless --autoplay --seconds 14400`
// plays it (the save on disk, events streamed to a file): the resident memory after the first hour and
// after the last. A long run must stay flat: nothing may pile up per event, save or visitor.
#include "bot/Autoplayer.h"
#include "content/GameSetup.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/SqliteSaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHours = 4;

// Resident memory of this process, MB (VmRSS).
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void LongRun(benchmark::State& state, game::GameType park) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zoo-bench-long-run-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::string error;
        std::unique_ptr<engine::SqliteSaveStore> store = engine::SqliteSaveStore::Open(folder, &error);
        engine::AnalyticsSink analytics;
        if (!store || !analytics.Open(folder / "events.jsonl", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        analytics.KeepEvents(false);
        engine::Joystick joystick;
        engine::StateOut stateOut;
        auto world = std::make_unique<engine::World>(3);
        engine::NavMeshSystem::Of(*world).SetDeterministic(true);
        content::Platform platform;
        platform.SaveStore = store.get();
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        platform.GameType = park;
        platform.NewGame = true;
        platform.Release = true;
        if (!content::RegisterScenes(*world, platform, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        content::StartGame(*world);
        bot::Autoplayer autoplayer;
        for (int hour = 1; hour <= kHours; ++hour) {
            while (world->GetTime().UnscaledTime() < hour * 3600.0) {
                autoplayer.Tick(*world, joystick, [&world](const std::string& name) {
                    return engine::UISystem::Of(*world).TapByName(name);
                });
                world->Step(kFrame);
            }
            state.counters["rss_" + std::to_string(hour) + "h_MB"] = ResidentMb();
        }
        state.counters["growth_MB"] =
            state.counters["rss_" + std::to_string(kHours) + "h_MB"] - state.counters["rss_1h_MB"];
        world.reset();
        store.reset();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK_CAPTURE(LongRun, Game, game::GameType::Default)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(LongRun, GameDinosaurs, game::GameType::Dinosaurs)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
