#include "ProgramRun.h"

#include "engine/platform/SqliteSaveStore.h"
#include "engine/platform/StateOut.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/WelcomeBack.h"
#include "game/Types/GameTargetType.h"
#include "game/Types/WorkerType.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::Count;
using scenario::KeptFolder;
using scenario::Outcome;
using scenario::ReadJsonOrDiscarded;
using scenario::RunProgramIn;

TEST(PlayerSettingsProgram, AStartWithoutSceneReturnsToTheParkPlayedLastAndADamagedFileOnlyWarns) {
    const fs::path dir = KeptFolder("prefs");
    const std::string save = " --save-dir " + (dir / "save").string();
    ASSERT_EQ(RunProgramIn("--headless --scene GameDinosaurs --frames 3" + save, dir).code, 0);
    ASSERT_TRUE(fs::exists(dir / "save" / "settings.json"));
    EXPECT_EQ(ReadJsonOrDiscarded(dir / "save" / "settings.json")["LastPark"], "GameDinosaurs");

    Outcome again =
        RunProgramIn("--headless --frames 3 --state-out " + (dir / "s.json").string() + save, dir);
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(ReadJsonOrDiscarded(dir / "s.json")["runtime"]["scene"], "GameDinosaurs");

    // A torn or garbled settings file: one warning, the defaults, and the game runs on.
    { std::ofstream(dir / "save" / "settings.json") << "{\"Sound\": fal"; }
    Outcome damaged =
        RunProgramIn("--headless --frames 3 --state-out " + (dir / "s.json").string() + save, dir);
    ASSERT_EQ(damaged.code, 0) << damaged.output;
    EXPECT_EQ(Count(damaged.output, "settings file"), 1u) << damaged.output;
    EXPECT_EQ(ReadJsonOrDiscarded(dir / "s.json")["runtime"]["scene"], "Game");
    EXPECT_EQ(ReadJsonOrDiscarded(dir / "save" / "settings.json")["LastPark"], "Game"); // written whole again
}

// Every key of the store, as the state snapshot writes them.
json DumpSave(const fs::path& saveDir, const fs::path& scratch) {
    std::string error;
    auto store = engine::SqliteSaveStore::Open(saveDir, &error);
    EXPECT_TRUE(store) << error;
    if (!store) return {};
    engine::StateOut out;
    EXPECT_TRUE(out.Write(scratch, *store, &error)) << error;
    return ReadJsonOrDiscarded(scratch)["save"];
}

TEST(KilledProgram, EveryKilledRunRestartsExactlyWhereItsLastSaveStood) {
    const fs::path dir = KeptFolder("sigkill");
    const fs::path save = dir / "save";
    {
        // A park past its first steps, with money to spend in the menu and on the floor.
        std::string error;
        auto store = engine::SqliteSaveStore::Open(save, &error);
        ASSERT_TRUE(store) << error;
        using T = game::GameTargetType;
        store->SaveEnum(game::GameLoop::CurrentTargetSaveKey, T::CashierAI);
        store->SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey,
                            std::vector<T>{T::CashierAI, T::WolfRoom, T::HeroMoveSpeedUpgrade,
                                           T::CatcherAIMainRoom, T::HeroCatchAmountUpgrade,
                                           T::FoxRoomExtension});
        store->SaveEnumList(game::GameLoop::PassedTargetsSaveKey,
                            std::vector<T>{T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom, T::ShowCustomer,
                                           T::FirstTakeCash});
        store->Save("MoneyCounterAmountDollar", 900);
        store->Save("MoneyCounterAmountDiamond", 0);
    }

    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    std::uniform_int_distribution<int> killAfterMs(150, 1800);
    // The last run lives long enough for the keeper to reach the menu and hire, whatever the machine's
    // speed, so a kill also lands after saves of real progress.
    std::uniform_int_distribution<int> lastKillAfterMs(10000, 15000);
    constexpr int kRuns = 12;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            const std::string seed = std::to_string(run + 1);
            ::execl(ZOO_BINARY_PATH, ZOO_BINARY_PATH, "--headless", "--scene", "Game", "--save-dir",
                    save.c_str(), "--seed", seed.c_str(), "--autoplay", "--seconds", "100000",
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(run + 1 < kRuns ? killAfterMs(random) : lastKillAfterMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended before it was killed";

        const json before = DumpSave(save, dir / "before.json");
        ASSERT_TRUE(before.is_object()) << "run " << run;
        // One frame of a restart: loading writes nothing, so the store reads as it was left.
        const Outcome restart =
            RunProgramIn("--headless --scene Game --frames 1 --seed 99 --save-dir " + save.string() +
                             " --state-out " + (dir / "after.json").string(),
                         dir);
        ASSERT_EQ(restart.code, 0) << restart.output;
        const json after = ReadJsonOrDiscarded(dir / "after.json");
        // Only the record of when the game last ran moves on: the restart ran later.
        for (const auto& [key, value] : before.items())
            if (key == game::LastRunningKey)
                EXPECT_GE(after["save"][key], value) << "run " << run;
            else
                EXPECT_EQ(after["save"][key], value) << "run " << run << ": key " << key;
        // A run killed before the park ever came up leaves out what every start writes: the closed
        // state of each side wing (and the restart's own record of running). Nothing else may appear.
        for (const auto& [key, value] : after["save"].items()) {
            if (before.contains(key) || key == game::LastRunningKey) continue;
            EXPECT_EQ(key.rfind("building_room_", 0), 0u) << "run " << run << ": new key " << key;
            EXPECT_TRUE(value == false || value == 0) << "run " << run << ": " << key << " " << value;
        }

        // What the restarted park shows is what was saved.
        const json& runtime = after["runtime"];
        EXPECT_EQ(runtime["wallet"]["Dollar"], before["MoneyCounterAmountDollar"]) << "run " << run;
        EXPECT_EQ(runtime["currentTarget"].get<std::string>(),
                  game::ToString(
                      static_cast<game::GameTargetType>(before["GameLoop_CurrentTargetType"].get<int>())))
            << "run " << run;
        for (const char* track : {"HeroSpeedUpgrade", "HeroCatchAmountUpgrade", "HeroCatchZoneScaleUpgrade",
                                  "HeroCatchSpeedUpgrade"})
            EXPECT_EQ(runtime["upgrades"][track], before.contains(track) ? before[track] : json(1))
                << "run " << run << ": " << track;
        const json hired = before.contains("OpenedWorkersData") ? before["OpenedWorkersData"] : json::array();
        EXPECT_EQ(runtime["workers"].size(), hired.size()) << "run " << run;
        for (const auto& kind : hired) {
            const std::string name(game::ToString(static_cast<game::WorkerType>(kind.get<int>())));
            const std::string levelKey = name + "WorkerProgressData";
            EXPECT_EQ(runtime["workers"][name], before.contains(levelKey) ? before[levelKey] : json(1))
                << "run " << run << ": " << name;
        }
    }
    // The runs got somewhere: the cashier the first target asks for was hired along the way.
    const json last = DumpSave(save, dir / "last.json");
    EXPECT_TRUE(last.contains("OpenedWorkersData")) << last.dump();
}

} // namespace
