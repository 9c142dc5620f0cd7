#include "app/Runner.h"

#include "content/GameSetup.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Log.h"
#include "engine/platform/SqliteSaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/UISystem.h"
#include "game/Infrastructure/Settings.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kGameFolder = "zoo-keeper";

#ifdef NDEBUG
constexpr bool kRelease = true;
#else
constexpr bool kRelease = false;
#endif

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "zoo: %s\n", line.c_str());
    return 2;
}
} // namespace

int Run(const Options& options) {
    if (options.autoplay) return Fail("--autoplay: the autoplayer is not part of this build yet");
    if (!options.headless)
        return Fail("a window needs the front end, which is not part of this build yet; use --headless");
    if (!options.frames && !options.seconds && !options.untilFinished)
        return Fail("a headless run needs --frames N, --seconds S or --until-finished");

    engine::Log::Sink().SetDevelopmentLogs(!kRelease);

    // Each park keeps its own progress; an explicit --save-dir is used as it is.
    const std::filesystem::path saveDir = options.saveDir.empty()
                                              ? engine::DefaultSaveDir(kGameFolder) / options.scene
                                              : std::filesystem::path(options.saveDir);
    std::string error;
    std::unique_ptr<engine::SqliteSaveStore> store = engine::SqliteSaveStore::Open(saveDir, &error);
    if (!store) return Fail(error);

    engine::AnalyticsSink analytics;
    if (!options.eventsOut.empty() && !analytics.Open(options.eventsOut, &error)) return Fail(error);

    std::optional<engine::ScriptedInputSource> script;
    if (!options.inputScript.empty()) {
        auto parsed = engine::InputScript::Load(options.inputScript, &error);
        if (!parsed) return Fail(error);
        script.emplace(std::move(*parsed));
    }

    // The platform objects outlive the world: its teardown still reaches them.
    engine::Joystick joystick;
    engine::StateOut stateOut;
    engine::World world(options.seed ? *options.seed : ClockSeed());
    analytics.SetClock([&world] { return world.GetTime().TimeSinceStart(); });
    // Headless runs repeat exactly: navigation rebuilds are swapped in at a fixed frame.
    if (options.headless) engine::NavMeshSystem::Of(world).SetDeterministic(true);

    content::Platform platform;
    platform.SaveStore = store.get();
    platform.Analytics = &analytics;
    platform.Joystick = &joystick;
    platform.StateOut = &stateOut;
    platform.GameType =
        options.scene == "GameDinosaurs" ? game::GameType::Dinosaurs : game::GameType::Default;
    platform.NewGame = options.newGame;
    platform.Release = kRelease;
    if (!content::RegisterScenes(world, platform, &error)) return Fail(error);

    bool finished = false;
    engine::EventToken finishedToken;
    game::GameLoop* loop = nullptr;
    if (game::Settings* settings = content::RunSettings(world)) {
        loop = &settings->Park(platform.GameType).GameLoop;
        finishedToken = loop->Finished.Subscribe([&finished] { finished = true; });
    }

    content::StartGame(world);

    const float dt = kHeadlessFrame * static_cast<float>(options.speed);
    const auto wallStart = std::chrono::steady_clock::now();
    long long frames = 0;
    auto done = [&] {
        if (options.untilFinished && finished) return true;
        if (options.frames) return frames >= *options.frames;
        if (options.seconds) return world.GetTime().UnscaledTime() + 1e-9 >= *options.seconds;
        return false;
    };
    while (!done()) {
        if (script) {
            script->Advance(
                static_cast<float>(world.GetTime().TimeSinceStart()), joystick, [&](const std::string& name) {
                    if (!engine::UISystem::Of(world).TapByName(name))
                        engine::Log::Warning("input script: no button named \"" + name + "\" to tap now");
                });
        }
        world.Step(dt);
        ++frames;
    }
    if (loop) loop->Finished.Unsubscribe(finishedToken);

    if (!options.stateOut.empty() && !stateOut.Write(options.stateOut, *store, &error)) {
        std::fprintf(stderr, "zoo: %s\n", error.c_str());
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("zoo: %lld frames, %.2f simulated seconds, %.3f s wall time\n", frames,
                world.GetTime().UnscaledTime(), wall);
    return 0;
}

} // namespace app
