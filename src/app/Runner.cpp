#include "app/Runner.h"

#include "app/RunReport.h"

#include "app/BrowserLoop.h"
#include "app/CatchUp.h"
#include "app/FinishedZoo.h"
#include "app/FrameStepper.h"
#include "app/OutputPaths.h"

#include "bot/Autoplayer.h"
#include "bot/StickPilot.h"
#include "content/GameContent.h"
#include "content/GameSetup.h"
#include "engine/core/Printable.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/Joystick.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RepeatedWarnings.h"
#include "engine/platform/SqliteSaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/UISystem.h"
#include "frontend/Frontend.h"
#include "game/Infrastructure/Bootstrapper.h"
#include "game/Infrastructure/ParkHealth.h"
#include "game/Infrastructure/Settings.h"
#include "game/Infrastructure/WelcomeBack.h"
#include "game/Logic/NamedPlace.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>
#include <optional>

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kGameFolder = "zoo-keeper";
// The exit code of a run whose progress could not all be saved.
constexpr int kSaveFailedCode = 3;

#ifdef NDEBUG
constexpr bool kRelease = true;
#else
constexpr bool kRelease = false;
#endif

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::int64_t UnixNow() {
    std::int64_t ahead = 0;
#if defined(__EMSCRIPTEN__) && defined(ZOO_TEST_HOOKS)
    // The browser tests' page (?ahead=S): a start as if the player had been away for S seconds more.
    static const std::int64_t testAhead = [] {
        const char* s = std::getenv("ZOO_CLOCK_AHEAD");
        return s ? std::atoll(s) : 0;
    }();
    ahead = testAhead;
#endif
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           ahead;
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "zoo: %s\n", line.c_str());
    return 2;
}

const game::NamedPlace* FindPlace(engine::World& world, const std::string& name) {
    for (game::NamedPlace* place : world.Scenes().FindAll<game::NamedPlace>())
        if (place->Name == name) return place;
    return nullptr;
}

bool ParkStarted(engine::World& world) {
    engine::Scene* active = world.Scenes().ActiveScene();
    return active && active->Name() != game::Bootstrapper::BootstrapSceneName;
}

// Frames a park needs after its scene loads before what stands at the start has been created.
constexpr int kPlacesSettleFrames = 5;

// Plays one park until the run ends; `switchTo` names the other park when the player asked for it.
int RunPark(const Options& options, const std::string& scene, engine::PlayerPrefs& prefs,
            std::string* switchTo);
} // namespace

int Run(const Options& options) {
    // The player's own settings sit beside the saves; they also remember the park played last.
    const std::filesystem::path prefsFile =
        (options.saveDir.empty() ? engine::DefaultSaveDir(kGameFolder)
                                 : std::filesystem::path(options.saveDir)) /
        "settings.json";
    engine::PlayerPrefs prefs = engine::PlayerPrefs::Load(prefsFile);
    std::string scene = options.scene;
    if (!options.sceneGiven && (prefs.LastPark == "Game" || prefs.LastPark == "GameDinosaurs"))
        scene = prefs.LastPark;
    for (;;) {
        std::string next;
        const int status = RunPark(options, scene, prefs, &next);
        if (next.empty()) return status;
        scene = next;
    }
}

namespace {

int RunPark(const Options& options, const std::string& scene, engine::PlayerPrefs& prefs,
            std::string* switchTo) {
    const bool headless = options.headless || options.listPlaces;
    if (options.headless && !options.listPlaces && !options.frames && !options.seconds &&
        !options.untilFinished && !options.catchUp)
        return Fail("a headless run needs --frames N, --seconds S, --until-finished or --catch-up");
    if (options.headless && !options.screenshot.empty())
        return Fail("--screenshot needs a window: drop --headless (without a display use xvfb-run or "
                    "SDL_VIDEODRIVER=offscreen)");

    engine::Log::Sink().SetDevelopmentLogs(!kRelease);

    // Each park keeps its own progress; an explicit --save-dir is used as it is.
    const std::filesystem::path saveDir = options.saveDir.empty()
                                              ? engine::DefaultSaveDir(kGameFolder) / scene
                                              : std::filesystem::path(options.saveDir);
    // Outputs are checked before anything is opened: a bad path must not cost a run, or the save.
    {
        std::vector<OutputPath> outputs, inputs;
        if (!options.eventsOut.empty()) outputs.push_back({"--events-out", options.eventsOut});
        if (!options.stateOut.empty()) outputs.push_back({"--state-out", options.stateOut});
        if (!options.screenshot.empty()) outputs.push_back({"--screenshot", options.screenshot});
        if (!options.report.empty()) outputs.push_back({"--report", options.report});
        if (!options.inputScript.empty()) inputs.push_back({"--input-script", options.inputScript});
        inputs.push_back({"--content", options.contentDir.empty()
                                           ? content::Platform().ContentDir
                                           : std::filesystem::path(options.contentDir)});
        if (std::string e = CheckOutputPaths(outputs, saveDir / engine::SqliteSaveStore::FileName, inputs);
            !e.empty())
            return Fail(e);
    }

    std::string error;
    // Every input is read and checked before the save is opened or created: a run refused for a bad
    // script or content leaves no folder, file or rename behind.
    std::optional<engine::ScriptedInputSource> script;
    if (!options.inputScript.empty()) {
        auto parsed = engine::InputScript::Load(options.inputScript, &error);
        if (!parsed) return Fail(error);
        script.emplace(std::move(*parsed));
    }

    // The platform objects outlive the world: its teardown still reaches them.
    std::unique_ptr<engine::SqliteSaveStore> store;
    engine::MemorySaveStore unsavedStore; // play without saving, when the save cannot be written
    engine::AnalyticsSink analytics;
    frontend::Frontend window;
    engine::Joystick joystick;
    engine::StateOut stateOut;
    const std::uint64_t seed = options.seed ? *options.seed : ClockSeed();
    engine::World world(seed);
    const std::filesystem::path contentDir = options.contentDir.empty()
                                                 ? content::Platform().ContentDir
                                                 : std::filesystem::path(options.contentDir);
    if (!content::LoadContent(world, contentDir, &error)) return Fail(error);

    engine::SaveOpenFailure saveFailure = engine::SaveOpenFailure::None;
    store = engine::SqliteSaveStore::Open(saveDir, &error, {}, &saveFailure);
    std::string unsavedReason; // set while playing without saving
    if (!store) {
        // A window asks the player whether to play on without saving; a headless run has nobody to ask.
        if (saveFailure != engine::SaveOpenFailure::CannotWrite || headless) {
            std::fprintf(stderr, "zoo: %s\n", error.c_str());
            return saveFailure == engine::SaveOpenFailure::CannotWrite ? kSaveFailedCode : 2;
        }
        std::fprintf(stderr, "zoo: %s\n", error.c_str());
        const std::size_t reasonAt = error.find(": progress can't be saved there: ");
        unsavedReason =
            reasonAt == std::string::npos
                ? error
                : error.substr(reasonAt + std::string_view(": progress can't be saved there: ").size());
        for (auto& [key, value] : engine::SqliteSaveStore::ReadOnly(saveDir))
            unsavedStore.Inject(key, value);
    }
    engine::ISaveStore& saves = store ? static_cast<engine::ISaveStore&>(*store) : unsavedStore;
#if defined(__EMSCRIPTEN__) && defined(ZOO_TEST_HOOKS)
    if (store) RememberOpenedSave(*store);
#endif

    if (!options.eventsOut.empty() && !analytics.Open(options.eventsOut, &error)) return Fail(error);

    // The window opens last, once every file the run needs has been checked.
    if (!headless) {
        frontend::FrontendOptions fo;
        fo.Width = options.sizeGiven ? options.width : prefs.Width;
        fo.Height = options.sizeGiven ? options.height : prefs.Height;
        fo.Fullscreen = !options.sizeGiven && prefs.FullScreen;
        fo.ScreenshotDir = saveDir;
        fo.KeepFrames = !options.screenshot.empty();
        if (std::string err = window.Open(fo); !err.empty()) return Fail(err);
        if (!unsavedReason.empty())
            window.OfferPlayWithoutSaving("Progress can't be saved: " + unsavedReason);
    }

    analytics.KeepEvents(false); // streamed to --events-out, never piled up in memory
    analytics.SetClock([&world] { return world.GetTime().TimeSinceStart(); });
    // Headless runs repeat exactly: navigation rebuilds are swapped in at a fixed frame. A window never
    // waits for the builder and swaps whenever it is done.
    engine::NavMeshSystem::Of(world).SetDeterministic(headless);

    content::Platform platform;
    platform.SaveStore = &saves;
    platform.Analytics = &analytics;
    platform.Joystick = &joystick;
    platform.StateOut = &stateOut;
    if (window.IsOpen()) {
        platform.Audio = &window.Audio();
        platform.Haptics = &window.Haptics();
        window.Debug().AgentCount = [&world] { return engine::NavMeshSystem::Of(world).Agents().size(); };
        window.Debug().ParkHealthLines = [&world] {
            const game::ParkHealth* health = world.Scenes().FindFirstActive<game::ParkHealth>();
            return health ? health->Lines() : std::vector<std::string>{};
        };
        window.Debug().NavMeshTriangles = [&world](std::vector<engine::Vector3>& out) {
            out = engine::NavMeshSystem::Of(world).DebugTriangles();
        };
    }
    platform.GameType = scene == "GameDinosaurs" ? game::GameType::Dinosaurs : game::GameType::Default;
    platform.Prefs = &prefs;
    prefs.LastPark = scene;
    if (store) prefs.Save(); // a folder that takes no save takes no settings either
    // Each park has its own save folder only without --save-dir, so only then may the player switch.
    const std::string otherPark = scene == "GameDinosaurs" ? "Game" : "GameDinosaurs";
    if (window.IsOpen() && options.saveDir.empty())
        window.OfferParkSwitch(otherPark == "Game" ? "Play the zoo" : "Play the dinosaur park");
    platform.NewGame = options.newGame;
    platform.Release = kRelease;
    platform.ContentDir = contentDir;
    if (!content::RegisterScenes(world, platform, &error)) return Fail(error);

    bool finished = false;
    engine::EventToken finishedToken;
    game::GameLoop* loop = nullptr;
    if (game::Settings* settings = content::RunSettings(world)) {
        loop = &settings->Park(platform.GameType).GameLoop;
        finishedToken = loop->Finished.Subscribe([&finished] { finished = true; });
    }
    RunReport report;
    report.Title = fmt::format("{}, seed {}", options.scene,
                               options.seed ? std::to_string(*options.seed) : "from the clock");
    engine::EventToken passedToken, reportFinishedToken;
    if (loop && !options.report.empty()) {
        passedToken = loop->Passed.Subscribe([&report, &world](game::GameTargetType t) {
            report.TargetPassed(world.GetTime().TimeSinceStart(), std::string(game::ToString(t)));
        });
        reportFinishedToken = loop->Finished.Subscribe(
            [&report, &world] { report.Finished(world.GetTime().TimeSinceStart()); });
    }
    game::MoneyCounter* wallet = nullptr;
    if (auto* c = world.GetSystem<content::GameContent>()) wallet = &c->RunningWallet();

#if defined(__EMSCRIPTEN__) && defined(ZOO_TEST_HOOKS)
    // The browser benchmark's page (?finished=1): the park played to its end and built out.
    if (const char* finished = std::getenv("ZOO_FINISHED_ZOO"); finished && *finished == '1') {
        if (!WriteFinishedZoo(world, platform.GameType, saves, &error)) return Fail(error);
    }
#endif
    // The time away is read from the save before this run saves anything; from then on every save says
    // the game is running now.
    game::CatchUpPlan plan;
    if ((window.IsOpen() || options.catchUp) && !options.newGame && !options.listPlaces) {
        if (game::Settings* settings = content::RunSettings(world)) {
            plan = game::PlanCatchUp(saves, UnixNow(), settings->WelcomeBack);
            if (plan.Reason == game::CatchUpPlan::Why::Backwards)
                engine::Log::Warning(game::Describe(plan));
            else if (plan.Reason != game::CatchUpPlan::Why::NoRecord)
                engine::Log::Info(game::Describe(plan));
        }
    }
    saves.SetRunningClock(game::LastRunningKey, [] { return game::ToRunningClock(UnixNow()); });
    double caughtUp = 0.0;
    stateOut.RegisterProvider("caughtUpSeconds", [&caughtUp] { return caughtUp; });

    content::StartGame(world);
    // A save whose queue was finished before raises no Finished again.
    if (loop && loop->CurrentTargetType == game::GameTargetType::None && loop->CurrentTargetsQueue.empty() &&
        !loop->PassedTargets.empty())
        finished = true;

    if (options.listPlaces) {
        for (int i = 0; i < 600 && !ParkStarted(world); ++i)
            world.Step(kHeadlessFrame);
        for (int i = 0; i < kPlacesSettleFrames; ++i)
            world.Step(kHeadlessFrame);
        for (game::NamedPlace* place : world.Scenes().FindAll<game::NamedPlace>()) {
            const engine::Vector3 p = place->GetTransform().Position();
            std::printf("%s %.2f %.2f\n", place->Name.c_str(), p.x, p.z);
        }
        return 0;
    }

    std::optional<bot::Autoplayer> autoplayer;
    if (options.autoplay) {
        autoplayer.emplace();
        if (options.novice) autoplayer->PlayAsNovice(seed);
    }
    bot::StickPilot scriptPilot; // steers the script's walkTo lines
    std::string scriptError;
    // A script that taps a missing button every frame says so once, with the count at the end.
    engine::RepeatedWarnings scriptWarnings;
    auto tapByName = [&world, &scriptWarnings](const std::string& name) {
        if (engine::UISystem::Of(world).TapByName(name)) return true;
        scriptWarnings.Warn("input script: no button named \"" + engine::Printable(name, 40) +
                            "\" to tap now");
        return false;
    };

    const auto wallStart = std::chrono::steady_clock::now();
    const auto caughtUpOn = [&](const CatchUpSummary& summary) {
        caughtUp = summary.Seconds;
        const std::vector<std::string> lines = summary.Lines();
        std::printf("zoo: while you were away (%.0f s): %s, %s, %s\n", summary.Seconds, lines[0].c_str(),
                    lines[1].c_str(), lines[2].c_str());
        std::fflush(stdout);
        if (window.IsOpen() && !window.ShouldQuit()) window.ShowNotice(kWelcomeBackTitle, lines);
    };
    // The page shows nothing until a frame hands control back to the browser: there the catch-up goes a
    // slice a frame, its bar drawn between them. Anywhere else it runs through at once.
    std::optional<CatchUpRun> catchUp;
#ifdef __EMSCRIPTEN__
    if (plan.Seconds > 0.0 && window.IsOpen()) catchUp.emplace(world, plan.Seconds, headless, platform.Audio);
#if defined(ZOO_TEST_HOOKS)
    stateOut.RegisterProvider(
        "catchUpProgress", [&catchUp] { return catchUp ? static_cast<double>(catchUp->Progress()) : -1.0; });
#endif
#endif
    if (plan.Seconds > 0.0 && !catchUp)
        caughtUpOn(CatchUp(world, plan.Seconds, headless, &window, platform.Audio));
    double playStart = world.GetTime().UnscaledTime();
    double playGameStart = world.GetTime().TimeSinceStart();
    auto playWallStart = std::chrono::steady_clock::now();
    auto lastFrame = std::chrono::steady_clock::now();
    auto lastStamp = lastFrame;
    long long frames = 0;
    bool screenshotTaken = false;
    int status = 0;
    // While the player steers in the window, the autoplayer waits until he has let go for a while.
    constexpr std::chrono::seconds kPlayerIdleBeforeAutoplay{4};
    auto lastPlayerInput = wallStart - kPlayerIdleBeforeAutoplay;
    bool playerSteering = false;
    auto done = [&] {
        if (options.untilFinished && finished) return true;
        if (window.IsOpen() && window.ShouldQuit()) return true;
        // While saving fails the park stays: its progress is only in memory until the disk takes it.
        if (window.IsOpen() && !(store && store->Failing()) && window.TakeParkSwitch()) {
            *switchTo = otherPark;
            return true;
        }
        if (options.frames) return frames >= *options.frames;
        if (options.seconds) return world.GetTime().UnscaledTime() - playStart + 1e-9 >= *options.seconds;
        return !options.untilFinished && options.catchUp && options.headless; // the catch-up was the run
    };
    // A headless run already goes as fast as it can: one game step per loop, whatever --speed says.
    FrameStepper stepper(headless ? 1.0 : options.speed);
    // One shown frame (or headless step); false once the run is over, with `early` set when it failed.
    std::optional<int> early;
    const auto frame = [&]() -> bool {
        if (done()) return false;
        if (catchUp) {
            // About as much of the frame as leaves the browser time to show the bar.
            if (!catchUp->Advance(std::chrono::milliseconds(12))) {
                window.DrawBusy(kWelcomeBackTitle, catchUp->Progress());
                return true;
            }
            caughtUpOn(catchUp->Finish());
            catchUp.reset();
            playStart = world.GetTime().UnscaledTime();
            playGameStart = world.GetTime().TimeSinceStart();
            playWallStart = std::chrono::steady_clock::now();
            lastFrame = std::chrono::steady_clock::now(); // play starts now, not when the catch-up did
        }
        // Headless frames have a fixed length; a window runs on the clock (the world caps long stalls).
        float dt = kHeadlessFrame;
        if (window.IsOpen()) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - lastFrame).count();
            lastFrame = now;
            // A window left open without saving still counts as running.
            if (now - lastStamp > std::chrono::seconds(30)) {
                saves.StampRunning();
                lastStamp = now;
            }
            const glm::vec2 before = joystick.Reading();
            window.PumpEvents(world, joystick);
            // The player takes over from the autoplayer by touching the stick (or holding a key).
            const bool touched = joystick.IsPressed() || joystick.Reading() != before ||
                                 (playerSteering && joystick.Reading() != glm::vec2(0.0f));
            if (touched) lastPlayerInput = now;
            playerSteering = now - lastPlayerInput < kPlayerIdleBeforeAutoplay;
        }
        const int steps = window.IsOpen() && window.IsPaused() ? 0 : stepper.NextFrame();
        for (int i = 0; i < steps && !done(); ++i) {
            if (script) {
                script->Advance(
                    static_cast<float>(world.GetTime().TimeSinceStart()), joystick,
                    [&](const std::string& name) { tapByName(name); },
                    [&](const engine::InputScript::Entry* entry) {
                        if (!entry) {
                            scriptPilot.Clear();
                        } else if (entry->WalkToPoint) {
                            scriptPilot.SetDestination({entry->WalkToPoint->x, 0.0f, entry->WalkToPoint->y});
                        } else if (const game::NamedPlace* place = FindPlace(world, *entry->WalkToPlace)) {
                            scriptPilot.SetDestination(place->GetTransform().Position());
                        } else {
                            scriptError = "input script " + engine::Printable(options.inputScript, 120) +
                                          ":" + std::to_string(entry->Line) + ": no place named \"" +
                                          engine::Printable(*entry->WalkToPlace, 40) +
                                          "\" in this park (zoo --list-places lists them)";
                        }
                    });
                if (!scriptError.empty()) {
                    early = Fail(scriptError);
                    return false;
                }
                // A walk lets go on arrival and stays let go until the next line.
                if (scriptPilot.Destination() && scriptPilot.Steer(world, joystick)) scriptPilot.Clear();
            }
            if (autoplayer && !playerSteering)
                autoplayer->Tick(world, joystick, [&world](const std::string& name) {
                    return engine::UISystem::Of(world).TapByName(name);
                });
            world.Step(dt);
            ++frames;
            if (!options.report.empty()) {
                const auto what =
                    autoplayer && !playerSteering
                        ? RunReport::FromActivity(autoplayer->DoingActivity(), autoplayer->Doing())
                        : RunReport::Doing::Other;
                report.Record(world.GetTime().TimeSinceStart(),
                              wallet ? wallet->Amount(game::CurrencyType::Dollar) : 0, what);
            }
        }
        // What loading mended (in the first frames, as the park's parts load) is written at once.
        saves.CommitMended();
        if (store) store->Retry();
        if (window.IsOpen()) {
            const std::string& why = store ? store->FailureReason() : unsavedReason;
            window.SetBanner(why.empty() ? std::string() : "Progress can't be saved: " + why);
            // Shows the frame drawn last time round (the rasteriser filled it while this one's events and
            // steps ran) and hands this one over.
            window.Draw(world, &joystick);
            const double at = options.screenshotAt.value_or(0.0);
            // Counted from the start of play, after any catch-up on the time away. While the game is
            // held still (the settings panel is open) or paused (the question whether to play without
            // saving) its clock stands: real time counts then, so a picture of the open panel can be taken.
            const engine::Time& time = world.GetTime();
            const double realSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - playWallStart).count();
            const bool due = time.TimeSinceStart() - playGameStart >= at ||
                             (time.TimeScale() == 0.0f && time.UnscaledTime() - playStart >= at) ||
                             (window.IsPaused() && realSeconds >= at);
            if (!options.screenshot.empty() && !screenshotTaken && due) {
                screenshotTaken = true;
                if (std::string err = window.SaveScreenshot(options.screenshot); !err.empty()) {
                    std::fprintf(stderr, "zoo: %s\n", err.c_str());
                    status = 1;
                }
                if (!options.seconds && !options.frames) return false; // nothing else was asked for
            }
        }
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The page's frames come from the browser; this never returns (see RunInBrowser).
    if (window.IsOpen()) RunInBrowser(frame, world, saves, stateOut, prefs, *switchTo);
#endif
    while (frame()) {
    }
    if (early) return *early;
    window.Present();
    saves.CommitMended();
    saves.StampRunning();
    if (loop) {
        loop->Finished.Unsubscribe(finishedToken);
        loop->Passed.Unsubscribe(passedToken);
        loop->Finished.Unsubscribe(reportFinishedToken);
    }
    scriptWarnings.Flush();
    if (window.IsOpen()) {
        // The window as the player left it is how the next start opens.
        prefs.FullScreen = window.IsFullscreen();
        if (!prefs.FullScreen && !options.sizeGiven) {
            const engine::Vector2 size = window.ScreenSize();
            prefs.Width = static_cast<int>(size.x);
            prefs.Height = static_cast<int>(size.y);
        }
        if (store) prefs.Save();
    }
    // Whatever the disk would not take is tried once more; a run that could not save it all says so in
    // its exit code.
    const bool saveFailed = store ? !store->Flush() || store->EverFailed() : true;
    if (!switchTo->empty()) return 0;
    if (options.untilFinished && !finished && !(window.IsOpen() && window.ShouldQuit())) {
        // The time ran out first: say where the run stood, so a stalled autoplay is easy to read.
        std::string where = loop ? std::string(game::ToString(loop->CurrentTargetType)) : "none";
        std::string doing = autoplayer ? autoplayer->Doing() : "no autoplayer";
        if (doing.empty()) doing = "nothing yet";
        std::fprintf(stderr, "zoo: time is up before the target queue was finished: current target %s; %s\n",
                     where.c_str(), autoplayer ? ("autoplayer: " + doing).c_str() : doing.c_str());
        status = 1;
    }

    if (!options.report.empty()) {
        if (!report.Write(options.report, &error)) {
            std::fprintf(stderr, "zoo: %s\n", error.c_str());
            status = 1;
        } else {
            std::printf("zoo: report %s: %s\n", options.report.c_str(), report.SummaryLine().c_str());
        }
    }
    if (!options.stateOut.empty() && !stateOut.Write(options.stateOut, saves, &error)) {
        std::fprintf(stderr, "zoo: %s\n", error.c_str());
        status = 1;
    }
    if (analytics.WriteFailed()) status = 1; // said when it happened
    if (saveFailed) status = kSaveFailedCode;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (options.headless)
        std::printf("zoo: %lld frames, %.2f simulated seconds, %.3f s wall time\n", frames,
                    world.GetTime().UnscaledTime(), wall);
    return status;
}

} // namespace

} // namespace app
