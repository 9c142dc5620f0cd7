// The welcome-back: a park that was away runs its own life for the time away before the player takes over.
#include "ProgramRun.h"

#include "app/CatchUp.h"
#include "app/FinishedZoo.h"
#include "content/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/SqliteSaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/Infrastructure/WelcomeBack.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/UnitLeader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::ReadJson;
using scenario::RunProgramIn;
using scenario::TempFolder;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Says in the save that the game last ran at `unixSeconds`.
void SetLastRunning(const fs::path& saveDir, std::int64_t unixSeconds) {
    std::string error;
    auto store = engine::SqliteSaveStore::Open(saveDir, &error);
    ASSERT_TRUE(store) << error;
    store->Save(game::LastRunningKey, game::ToRunningClock(unixSeconds));
}

// A park played to its end and built out, written where a later run opens it.
void WriteFinishedSave(const fs::path& saveDir, const std::string& park) {
    std::string error;
    auto store = engine::SqliteSaveStore::Open(saveDir, &error);
    ASSERT_TRUE(store) << error;
    engine::World world(1);
    content::Platform platform;
    platform.SaveStore = store.get();
    platform.GameType = park == "GameDinosaurs" ? game::GameType::Dinosaurs : game::GameType::Default;
    ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
    ASSERT_TRUE(app::WriteFinishedZoo(world, platform.GameType, *store, &error)) << error;
}

// The state without what says when it ran and how long it caught up.
json WithoutClock(json state) {
    state["save"].erase(game::LastRunningKey);
    state["runtime"].erase("caughtUpSeconds");
    return state;
}

struct Start {
    const char* Park;
    int PlayedSeconds; ///< of a new game by the autoplayer; 0: the finished, built-out park
};

std::string Name(const ::testing::TestParamInfo<Start>& info) {
    return std::string(info.param.Park) + (info.param.PlayedSeconds ? "MidGame" : "Finished");
}

class CatchUpIsTheGame : public ::testing::TestWithParam<Start> {};

// A catch-up of N seconds from a save ends where a headless run of N seconds with no input from the same
// save ends: the same saved progress and run-time state, but for the clock record and the catch-up's length.
TEST_P(CatchUpIsTheGame, EndsAsAHeadlessRunOfTheSameLengthWithNoInput) {
    const Start start = GetParam();
    TempFolder dir(std::string("catchup-") + Name({start, 0}));
    const fs::path save = dir.Path / "save";
    if (start.PlayedSeconds) {
        const auto made = RunProgramIn(std::string("--headless --new-game --seed 3 --autoplay --scene ") +
                                           start.Park + " --seconds " + std::to_string(start.PlayedSeconds) +
                                           " --save-dir " + save.string(),
                                       dir.Path);
        ASSERT_EQ(made.code, 0) << made.output;
    } else {
        WriteFinishedSave(save, start.Park);
    }
    {
        std::string error;
        auto store = engine::SqliteSaveStore::Open(save, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(game::WorksWithoutKeeper(*store))
            << "the start has no worker yet: let the autoplayer play longer before the save is taken";
    }
    SetLastRunning(save, UnixNow() - 70);
    fs::copy(save, dir.Path / "a", fs::copy_options::recursive);
    fs::copy(save, dir.Path / "b", fs::copy_options::recursive);

    const std::string common = std::string("--headless --seed 5 --scene ") + start.Park;
    const auto caught = RunProgramIn(common + " --catch-up --save-dir " + (dir.Path / "a").string() +
                                         " --state-out " + (dir.Path / "a.json").string(),
                                     dir.Path);
    ASSERT_EQ(caught.code, 0) << caught.output;
    EXPECT_NE(caught.output.find("zoo: while you were away ("), std::string::npos) << caught.output;
    const json a = ReadJson(dir.Path / "a.json");
    const double n = a["runtime"]["caughtUpSeconds"].get<double>();
    EXPECT_GE(n, 70.0);
    EXPECT_LE(n, 80.0);
    EXPECT_EQ(n, static_cast<int>(n)) << "whole seconds of the clock";

    const auto plain =
        RunProgramIn(common + " --seconds " + std::to_string(static_cast<int>(n)) + " --save-dir " +
                         (dir.Path / "b").string() + " --state-out " + (dir.Path / "b.json").string(),
                     dir.Path);
    ASSERT_EQ(plain.code, 0) << plain.output;
    EXPECT_EQ(plain.output.find("while you were away"), std::string::npos)
        << "no catch-up without --catch-up";
    const json b = ReadJson(dir.Path / "b.json");
    EXPECT_EQ(b["runtime"]["caughtUpSeconds"], 0.0);
    EXPECT_TRUE(a["save"].contains(game::LastRunningKey));
    EXPECT_EQ(WithoutClock(a).dump(1), WithoutClock(b).dump(1));
}

INSTANTIATE_TEST_SUITE_P(BothParks, CatchUpIsTheGame,
                         ::testing::Values(Start{"Game", 300}, Start{"GameDinosaurs", 320}, Start{"Game", 0},
                                           Start{"GameDinosaurs", 0}),
                         Name);

// What the start does with the clock: a record a few seconds old, a clock set back (one line, no catch-up)
// and an absence beyond the cap (the cap is content: here 20 s).
TEST(WelcomeBackClock, NoTimeAwayBackwardsAndBeyondTheCap) {
    TempFolder dir("catchup-clock");
    const fs::path save = dir.Path / "save";
    WriteFinishedSave(save, "Game");
    const fs::path content = dir.Path / "content";
    fs::copy(ZOO_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "Shared" / "WelcomeBack.json")
        << R"({"MinAwaySeconds": 60, "MaxCatchUpSeconds": 20})";
    const std::string run = "--headless --seed 5 --catch-up --content " + content.string() + " --save-dir " +
                            save.string() + " --state-out " + (dir.Path / "s.json").string();
    auto caughtUp = [&] { return ReadJson(dir.Path / "s.json")["runtime"]["caughtUpSeconds"].get<double>(); };

    SetLastRunning(save, UnixNow() - 5);
    auto out = RunProgramIn(run, dir.Path);
    ASSERT_EQ(out.code, 0) << out.output;
    EXPECT_EQ(out.output.find("while you were away"), std::string::npos) << out.output;
    EXPECT_EQ(caughtUp(), 0.0);

    SetLastRunning(save, UnixNow() + 3600);
    out = RunProgramIn(run, dir.Path);
    ASSERT_EQ(out.code, 0) << out.output;
    EXPECT_EQ(out.output.find("while you were away"), std::string::npos) << out.output;
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = out.output.find("the clock reads", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << out.output;
    EXPECT_EQ(caughtUp(), 0.0);
    // The run itself records the clock again: the next start is not set back any more.
    const json state = ReadJson(dir.Path / "s.json");
    EXPECT_LE(std::abs(game::FromRunningClock(state["save"][game::LastRunningKey].get<int>()) - UnixNow()),
              5);

    SetLastRunning(save, UnixNow() - 5 * 3600);
    out = RunProgramIn(run, dir.Path);
    ASSERT_EQ(out.code, 0) << out.output;
    EXPECT_NE(out.output.find("zoo: while you were away (20 s)"), std::string::npos) << out.output;
    EXPECT_EQ(caughtUp(), 20.0);
}

// The panel's figures against what the park's own events said during the same catch-up: payments at the
// desks, animals a worker (not the keeper) brought into a room, and the money the desks' saves hold.
TEST(WelcomeBackPanel, FiguresAreWhatTheParksOwnEventsSaid) {
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    engine::World world(5);
    engine::NavMeshSystem::Of(world).SetDeterministic(true);
    content::Platform platform;
    platform.SaveStore = &store;
    platform.Joystick = &joystick;
    std::string error;
    ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
    ASSERT_TRUE(app::WriteFinishedZoo(world, game::GameType::Default, store, &error)) << error;
    content::StartGame(world);
    ASSERT_TRUE(app::WaitUntilZooStands(world));

    int paid = 0, payments = 0, byWorkers = 0, byKeeper = 0;
    std::vector<std::pair<game::AnimalRoomSettler*, engine::EventToken>> settles;
    for (game::AnimalRoom* room : world.Scenes().FindAll<game::AnimalRoom>(true)) {
        game::AnimalRoomSettler* settler = room->Settler.Get();
        if (!settler) continue;
        settles.emplace_back(settler, settler->AnimalSettled.Subscribe([&, settler](game::AnimalRoom&) {
            const game::UnitLeader* leader = settler->CurrentLeader();
            ASSERT_NE(leader, nullptr);
            ++(leader->Owner().GetComponent<game::Hero>() ? byKeeper : byWorkers);
        }));
    }
    std::vector<game::Cashier*> desks = world.Scenes().FindAll<game::Cashier>(true);
    ASSERT_FALSE(desks.empty());
    std::vector<engine::EventToken> pays;
    for (game::Cashier* desk : desks)
        pays.push_back(desk->Paid.Subscribe([&](int amount) {
            paid += amount;
            ++payments;
        }));

    const app::CatchUpSummary summary =
        app::CatchUp(world, world.GetTime().UnscaledTime() + 90.0, true, nullptr, nullptr);
    for (std::size_t i = 0; i < desks.size(); ++i)
        desks[i]->Paid.Unsubscribe(pays[i]);
    for (auto& [settler, token] : settles)
        settler->AnimalSettled.Unsubscribe(token);

    EXPECT_GT(payments, 0) << "a finished zoo sells in a minute and a half";
    EXPECT_GT(byWorkers, 0) << "and its catchers settle";
    EXPECT_EQ(summary.AnimalsSold, payments);
    EXPECT_EQ(summary.MoneyPaid, paid);
    EXPECT_EQ(summary.SettledByWorkers, byWorkers);
    int saved = 0;
    for (game::Cashier* desk : desks)
        saved += store.LoadInt(desk->SaveKey());
    EXPECT_EQ(summary.MoneyWaiting, saved) << "what waits is what the desks have saved";
    const std::vector<std::string> lines = summary.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("$" + std::to_string(saved) + " waiting at the desks"), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], std::to_string(payments) + " animals sold");
    EXPECT_EQ(lines[2], std::to_string(byWorkers) + (byWorkers == 1 ? " animal" : " animals") +
                            " settled by the workers");
}

} // namespace
