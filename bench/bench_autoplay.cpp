// A whole park played headless by the autoplayer from a new game to the end of its target queue, as
// `zoo --headless --new-game --autoplay --until-finished --seed 3` plays it: the same save database, the
// same fixed frame and the same deterministic navigation rebuilds. Prints how many times faster than real
// time the park plays; pin it to one core (taskset -c 0) to compare with the target.
#include "bot/Autoplayer.h"
#include "content/GameSetup.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/SqliteSaveStore.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGiveUpSeconds = 2.0 * 3600.0; // a run that has not finished by then is stuck

// CPU seconds of this process (every thread): on a busy machine the wall clock also counts the time
// other programs held the core.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

void AutoplayPark(benchmark::State& state, game::GameType park) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zoo-bench-autoplay-" + std::to_string(::getpid()));
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::string error;
        std::unique_ptr<engine::SqliteSaveStore> store = engine::SqliteSaveStore::Open(folder, &error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Joystick joystick;
        auto world = std::make_unique<engine::World>(3);
        engine::NavMeshSystem::Of(*world).SetDeterministic(true);
        content::Platform platform;
        platform.SaveStore = store.get();
        platform.Joystick = &joystick;
        platform.GameType = park;
        platform.NewGame = true;
        platform.Release = true;
        if (!content::RegisterScenes(*world, platform, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool finished = false;
        game::GameLoop& loop = content::RunSettings(*world)->Park(park).GameLoop;
        engine::EventToken token = loop.Finished.Subscribe([&finished] { finished = true; });
        content::StartGame(*world);
        bot::Autoplayer autoplayer;
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = CpuSeconds();
        long long runFrames = 0;
        while (!finished && world->GetTime().UnscaledTime() < kGiveUpSeconds) {
            autoplayer.Tick(*world, joystick, [&world](const std::string& name) {
                return engine::UISystem::Of(*world).TapByName(name);
            });
            world->Step(kFrame);
            ++runFrames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuSeconds += CpuSeconds() - cpu0;
        gameSeconds += world->GetTime().UnscaledTime();
        frames += runFrames;
        loop.Finished.Unsubscribe(token);
        if (!finished) {
            state.SkipWithError("the autoplayer did not finish the park");
            break;
        }
        state.PauseTiming();
        world.reset();
        store.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    if (wallSeconds <= 0) return;
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["wallSeconds"] = wallSeconds / static_cast<double>(state.iterations());
    state.counters["frameUs"] = wallSeconds * 1e6 / static_cast<double>(frames);
    state.counters["realTimeFactor"] = gameSeconds / wallSeconds;
    if (cpuSeconds > 0) state.counters["cpuTimeFactor"] = gameSeconds / cpuSeconds;
}

} // namespace

BENCHMARK_CAPTURE(AutoplayPark, Game, game::GameType::Default)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(AutoplayPark, GameDinosaurs, game::GameType::Dinosaurs)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_MAIN();
