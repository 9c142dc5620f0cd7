// What can go wrong with the save folder, met through the real program: a full or read-only disk, two
// games on one folder, a finished save, empty paths, bad input before the save, saved values that would lose
// progress, and output files that fail.
#include "ProgramRun.h"

#include "engine/platform/SaveFileChecks.h"

#include "engine/platform/SqliteSaveStore.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Types/AnimalType.h"
#include "game/Types/GameTargetType.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::Outcome;
using scenario::RunProgram;
using scenario::TempFolder;
using T = game::GameTargetType;

// Any stored integers as a list of an enumeration, as a damaged or edited save holds them.
template <class E> std::vector<E> Raw(std::initializer_list<int32_t> values) {
    std::vector<E> out;
    for (int32_t v : values)
        out.push_back(static_cast<E>(v));
    return out;
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// A zoo past its first targets, with money in the wallet.
void SaveGameInProgress(const fs::path& dir, int32_t dollars = 321) {
    std::string error;
    auto store = engine::SqliteSaveStore::Open(dir, &error);
    ASSERT_TRUE(store) << error;
    store->SaveEnum(game::GameLoop::CurrentTargetSaveKey, T::CatchAnimal);
    const auto opening = scenario::OpeningTargets("Game", 1000);
    std::vector<T> queue;
    for (std::size_t i = 1; i < opening.size(); ++i)
        queue.push_back(*game::ParseEnum<game::GameTargetType>(opening[i]));
    store->SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, queue);
    store->SaveEnumList(game::GameLoop::PassedTargetsSaveKey, std::vector<T>{T::FoxRoom});
    store->SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    store->Save("MoneyCounterAmountDollar", dollars);
    store->Save("MoneyCounterAmountDiamond", int32_t{0});
}

// Every key of the save as a reader sees it, without writing anything.
json SavedKeys(const fs::path& dir) {
    json out = json::object();
    for (const auto& [key, value] : engine::SqliteSaveStore::ReadOnly(dir))
        out[key] = value.Type == engine::SaveValueType::EnumList ? json(value.List)
                   : value.Type == engine::SaveValueType::Bool   ? json(value.Int != 0)
                   : value.Type == engine::SaveValueType::Float  ? json(value.Float)
                                                                 : json(value.Int);
    return out;
}

// A small tmpfs of its own for the test, unmounted at the end; only root may mount one.
struct SmallDisk {
    fs::path Path;
    bool Mounted = false;
    SmallDisk(const fs::path& at, const char* size) : Path(at) {
        fs::create_directories(Path);
        Mounted = ::mount("tmpfs", Path.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallDisk() {
        if (Mounted) ::umount2(Path.c_str(), MNT_DETACH);
    }
    bool ReadOnly() { return ::mount(nullptr, Path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    // Fills the disk up to `leave` bytes.
    void Fill(std::size_t leave) {
        std::ofstream filler(Path / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (;;) {
            std::error_code ec;
            const fs::space_info space = fs::space(Path, ec);
            if (ec || space.available <= leave + block.size()) break;
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
            filler.flush();
            if (!filler) break;
        }
    }
};

// A save in progress on a small tmpfs of the test's own; the cases are skipped where mounting is not
// allowed.
class SaveOnASmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        disk.emplace(tmp.Path / "disk", "8m");
        if (!disk->Mounted) GTEST_SKIP() << "mounting a tmpfs needs root (CAP_SYS_ADMIN); case not run";
        save = disk->Path / "save";
        SaveGameInProgress(save);
    }
    TempFolder tmp{"small-disk"};
    std::optional<SmallDisk> disk;
    fs::path save;
};

// Case 1: a save on a full disk or a read-only one. At start-up the program says so in one line, plays
// nothing headless and exits 3; a disk that fills during play is said once, the game plays on, exits 3,
// and the file keeps its last commit. Once there is room the same save plays on.
TEST_F(SaveOnASmallDisk, AFullOrReadOnlyDiskIsSaidAndLosesNothingCommitted) {
    const json before = SavedKeys(save);

    disk->Fill(0);
    const std::string run =
        "--headless --scene Game --seed 3 --autoplay --seconds 120 --save-dir " + save.string();
    Outcome full = RunProgram(run);
    EXPECT_EQ(full.code, 3) << full.output;
    EXPECT_EQ(Lines(full.output), 1u) << full.output;
    EXPECT_NE(full.output.find("progress can't be saved there: the disk is full"), std::string::npos)
        << full.output;
    EXPECT_EQ(SavedKeys(save), before);
    EXPECT_EQ(engine::test::IntegrityCheck(save), "ok");

    // Some room, less than the game's saves need: the failure comes during play.
    fs::remove(disk->Path / "filler");
    disk->Fill(24 * 1024);
    Outcome filling = RunProgram(run);
    EXPECT_EQ(filling.code, 3) << filling.output;
    EXPECT_EQ(Count(filling.output, "progress can't be saved"), 1u) << filling.output;
    EXPECT_NE(filling.output.find("simulated seconds"), std::string::npos) << filling.output; // played on
    EXPECT_EQ(engine::test::IntegrityCheck(save), "ok");

    fs::remove(disk->Path / "filler");
    const fs::path state = tmp.Path / "state.json";
    Outcome roomy = RunProgram(run + " --state-out " + state.string());
    EXPECT_EQ(roomy.code, 0) << roomy.output;
    const json after = SavedKeys(save);
    EXPECT_EQ(after, ReadJson(state)["save"]);
    EXPECT_GT(after["GameLoop_PassedTargets"].size(), before["GameLoop_PassedTargets"].size());

    ASSERT_TRUE(disk->ReadOnly());
    Outcome readOnly = RunProgram(run);
    EXPECT_EQ(readOnly.code, 3) << readOnly.output;
    EXPECT_EQ(Lines(readOnly.output), 1u) << readOnly.output;
    EXPECT_NE(readOnly.output.find("the disk is read-only"), std::string::npos) << readOnly.output;
    EXPECT_EQ(SavedKeys(save), after);
}

// Case 1 mended during play: the disk fills while the game runs and empties again before it ends. The
// failure is said once, the run plays on, says when saving works again, and at the end the save on disk is
// the game's whole state; a restart plays on from it. The exit code still says a write failed.
TEST_F(SaveOnASmallDisk, ADiskThatFillsAndEmptiesDuringPlayEndsWithTheSaveMatchingTheGame) {
    disk->Fill(64 * 1024); // room to start, not for long
    const fs::path said = tmp.Path / "said.txt", state = tmp.Path / "state.json";
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        std::freopen(said.c_str(), "w", stdout);
        ::dup2(::fileno(stdout), 2);
        ::execl(ZOO_BINARY_PATH, ZOO_BINARY_PATH, "--headless", "--scene", "Game", "--seed", "3",
                "--autoplay", "--seconds", "300", "--save-dir", save.c_str(), "--state-out", state.c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    auto output = [&said] {
        std::ifstream in(said);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (output().find("progress can't be saved") == std::string::npos &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    fs::remove(disk->Path / "filler");
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    const std::string out = output();
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 3) << out;
    EXPECT_EQ(Count(out, "progress can't be saved: the disk is full"), 1u) << out;
    EXPECT_NE(out.find("saving works again"), std::string::npos) << out;
    EXPECT_NE(out.find("300.00 simulated seconds"), std::string::npos) << out; // played to its end
    EXPECT_EQ(engine::test::IntegrityCheck(save), "ok");
    const json game1 = ReadJson(state)["save"];
    EXPECT_EQ(SavedKeys(save), game1);

    const fs::path state2 = tmp.Path / "state2.json";
    Outcome restart =
        RunProgram("--headless --frames 1 --save-dir " + save.string() + " --state-out " + state2.string());
    EXPECT_EQ(restart.code, 0) << restart.output;
    json game2 = ReadJson(state2)["save"];
    json expected = game1;
    expected.erase("LastRunning"); // the restart ran later
    game2.erase("LastRunning");
    EXPECT_EQ(game2, expected);
}

// Sets environment variables for the programs a test starts, and puts them back after.
struct ScopedEnv {
    std::vector<std::pair<std::string, std::optional<std::string>>> Old;
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        Old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = Old.rbegin(); it != Old.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
};

// Case 1 in a window: a save folder that cannot be written is said in one line before play, and the
// window asks whether to play without saving (the picture is taken while it asks). The run ends with
// code 3 and leaves the folder as it was, settings included.
TEST_F(SaveOnASmallDisk, AWindowOnAnUnwritableSaveOffersToPlayWithoutSaving) {
    const json before = SavedKeys(save);
    ASSERT_TRUE(disk->ReadOnly());
    ScopedEnv env;
    if (!std::getenv("DISPLAY")) env.Set("SDL_VIDEODRIVER", "offscreen");
    env.Set("LP_NUM_THREADS", "2");
    // The GL driver is unloaded at exit and takes the records of its allocations with it, which the leak
    // checker would report as the program's.
    env.Set("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
    const fs::path shot = tmp.Path / "asks.png";
    Outcome out = RunProgram("--save-dir " + save.string() + " --width 320 --height 240 --screenshot " +
                             shot.string() + " --screenshot-at 0.3");
    EXPECT_EQ(out.code, 3) << out.output;
    EXPECT_EQ(Count(out.output, "progress can't be saved there: the disk is read-only"), 1u) << out.output;
    EXPECT_EQ(out.FirstLine(), "zoo: save file " + (save / "save.db").string() +
                                   ": progress can't be saved there: the disk is read-only")
        << out.output;
    EXPECT_EQ(Count(out.output, "settings file"), 0u) << out.output; // nothing else is tried there
    EXPECT_TRUE(fs::exists(shot)) << out.output;
    EXPECT_EQ(SavedKeys(save), before);
}

bool LockHeld(const fs::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Case 2: one game per save folder. The second is refused in one line with code 2 and touches nothing; a
// game killed with its lock held never blocks the next start.
TEST(SaveFaultProgram, ASecondGameOnTheFolderIsRefusedAndAKilledOneNeverBlocks) {
    TempFolder tmp("two-games");
    const fs::path save = tmp.Path / "save";
    SaveGameInProgress(save);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(ZOO_BINARY_PATH, ZOO_BINARY_PATH, "--headless", "--autoplay", "--seconds", "100000",
                "--save-dir", save.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!LockHeld(save / "save.db.lock") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(LockHeld(save / "save.db.lock"));

    Outcome second = RunProgram("--headless --frames 5 --new-game --save-dir " + save.string());
    EXPECT_EQ(second.code, 2) << second.output;
    EXPECT_EQ(second.output,
              "zoo: save folder " + save.string() + ": another game has it open; close that one first\n");

    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    const fs::path state = tmp.Path / "state.json";
    Outcome restart =
        RunProgram("--headless --frames 5 --save-dir " + save.string() + " --state-out " + state.string());
    EXPECT_EQ(restart.code, 0) << restart.output;
    EXPECT_NE(ReadJson(state)["runtime"]["currentTarget"], "FoxRoom"); // not wiped by the refused --new-game
}

// Case 3: a finished save with --until-finished ends at once, with code 0.
TEST(SaveFaultProgram, UntilFinishedOnAFinishedSaveEndsAtOnce) {
    TempFolder tmp("finished");
    const fs::path save = tmp.Path / "save";
    {
        std::string error;
        auto store = engine::SqliteSaveStore::Open(save, &error);
        ASSERT_TRUE(store) << error;
        std::vector<T> passed;
        for (const std::string& name : scenario::OpeningTargets("Game", 1000))
            passed.push_back(*game::ParseEnum<game::GameTargetType>(name));
        store->SaveEnum(game::GameLoop::CurrentTargetSaveKey, T::None);
        store->SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, std::vector<T>{});
        store->SaveEnumList(game::GameLoop::PassedTargetsSaveKey, passed);
    }
    Outcome out =
        RunProgram("--headless --scene Game --autoplay --until-finished --save-dir " + save.string());
    EXPECT_EQ(out.code, 0) << out.output;
    EXPECT_NE(out.output.find("zoo: 0 frames"), std::string::npos) << out.output;
}

// Cases 4 and 5: an empty path, a bad script or bad content is refused in one line with code 2 before the
// save is opened: no folder, file or rename is left behind, even beside a damaged save.
TEST(SaveFaultProgram, RefusedInputsLeaveTheSaveFolderAsItWas) {
    TempFolder tmp("refused");
    const fs::path save = tmp.Path / "save";
    const fs::path script = tmp.Path / "bad-script.jsonl";
    std::ofstream(script) << "{\"at\": \"soon\"}\n";
    const fs::path emptyContent = tmp.Path / "no-content";
    fs::create_directories(emptyContent);
    // The player's real save must not be reached through an empty --save-dir either.
    struct Home {
        std::string Old = std::getenv("HOME") ? std::getenv("HOME") : "";
        std::string OldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        explicit Home(const fs::path& at) {
            ::setenv("HOME", at.c_str(), 1);
            ::unsetenv("XDG_DATA_HOME");
        }
        ~Home() {
            ::setenv("HOME", Old.c_str(), 1);
            if (!OldXdg.empty()) ::setenv("XDG_DATA_HOME", OldXdg.c_str(), 1);
        }
    } home(tmp.Path / "home");
    const std::string base = "--headless --frames 5 --save-dir " + save.string();
    struct Case {
        std::string Flags;
        std::string Says;
    } cases[] = {
        {"--headless --frames 5 --save-dir ''", "--save-dir: needs a path, got an empty one"},
        {base + " --state-out ''", "--state-out: needs a path, got an empty one"},
        {base + " --events-out ''", "--events-out: needs a path, got an empty one"},
        {base + " --report ''", "--report: needs a path, got an empty one"},
        {base + " --input-script ''", "--input-script: needs a path, got an empty one"},
        {base + " --content ''", "--content: needs a path, got an empty one"},
        {base + " --input-script " + script.string(), "input script " + script.string()},
        {base + " --content " + emptyContent.string(), "content "},
        {base + " --state-out /proc/zoo-state.json",
         "--state-out /proc/zoo-state.json: cannot write in /proc"},
    };
    for (bool damagedSave : {false, true}) {
        if (damagedSave) {
            fs::create_directories(save);
            std::ofstream(save / "save.db") << "not a save at all";
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Flags + (damagedSave ? " beside a damaged save" : ""));
            Outcome out = RunProgram(c.Flags);
            EXPECT_EQ(out.code, 2) << out.output;
            EXPECT_EQ(Lines(out.output), 1u) << out.output;
            EXPECT_NE(out.output.find(c.Says), std::string::npos) << out.output;
            if (!damagedSave) {
                EXPECT_FALSE(fs::exists(save));
            } else {
                std::vector<std::string> names;
                for (const auto& e : fs::directory_iterator(save))
                    names.push_back(e.path().filename().string());
                EXPECT_EQ(names, std::vector<std::string>{"save.db"});
            }
            EXPECT_FALSE(fs::exists(tmp.Path / "home"));
        }
    }
}

// Case 6: saved values that would lose progress are mended on load: a list keeps its known entries, a
// size or an amount out of range is brought into range, each with a warning, and the game plays on.
TEST(SaveFaultProgram, LoadingKeepsWhatIsGoodInDamagedValues) {
    TempFolder tmp("mended");
    const fs::path save = tmp.Path / "save";
    SaveGameInProgress(save);
    {
        std::string error;
        auto store = engine::SqliteSaveStore::Open(save, &error);
        ASSERT_TRUE(store) << error;
        store->SaveEnumList("OpenedAnimalsData", Raw<game::AnimalType>({0, 1, 99, -4, 1, 1}));
        store->Save("FoxRoom_size", int32_t{-3});
        store->Save("cashier_main", std::numeric_limits<int32_t>::min());
        const int32_t catchAnimal = static_cast<int32_t>(T::CatchAnimal);
        store->SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey,
                            Raw<T>({9999, -1, catchAnimal, catchAnimal, 0}));
    }
    const fs::path state = tmp.Path / "state.json";
    Outcome out =
        RunProgram("--headless --frames 30 --save-dir " + save.string() + " --state-out " + state.string());
    ASSERT_EQ(out.code, 0) << out.output;
    EXPECT_NE(out.output.find("\"OpenedAnimalsData\" holds unknown entries 99, -4"), std::string::npos)
        << out.output;
    EXPECT_NE(out.output.find("FoxRoom_size: size -3 is not in the room's size list"), std::string::npos)
        << out.output;
    EXPECT_NE(out.output.find("\"cashier_main\" holds -2147483648"), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("rebuilt as the targets not passed yet"), std::string::npos) << out.output;
    const json snapshot = ReadJson(state);
    EXPECT_EQ(snapshot["runtime"]["currentTarget"], "CatchAnimal") << snapshot["runtime"].dump();
    EXPECT_GE(snapshot["save"]["cashier_main"].get<int>(), 0) << snapshot["save"].dump();
    // The mends are in the file at once, not only once their owners happen to save again.
    const json disk = SavedKeys(save);
    EXPECT_EQ(disk, snapshot["save"]);
    auto holds = [&disk](const char* key, int value) {
        const json& list = disk[key];
        return std::find(list.begin(), list.end(), json(value)) != list.end();
    };
    for (int unknown : {99, -4})
        EXPECT_FALSE(holds("OpenedAnimalsData", unknown)) << disk.dump();
    for (int unknown : {9999, -1})
        EXPECT_FALSE(holds(game::GameLoop::CurrentTargetsQueueSaveKey, unknown)) << disk.dump();
    EXPECT_TRUE(holds(game::GameLoop::CurrentTargetsQueueSaveKey, static_cast<int>(T::CatchAnimal)));
    EXPECT_NE(disk["FoxRoom_size"], -3);
    EXPECT_GE(disk["cashier_main"].get<int>(), 0);
}

// Case 9: output files that fail at run time, and a newer version's save, each say so with their own code
// and leave nothing beside the save.
TEST(SaveFaultProgram, FailingOutputsAndANewerSaveHaveTheirCodes) {
    TempFolder tmp("outputs-fail");
    const fs::path save = tmp.Path / "save";
    Outcome full = RunProgram("--headless --autoplay --seconds 40 --save-dir " + save.string() +
                              " --events-out /dev/full");
    EXPECT_EQ(full.code, 1) << full.output;
    EXPECT_EQ(Count(full.output, "events file /dev/full: cannot write"), 1u) << full.output;

    // A newer version's save in WAL mode: refused, and no -wal or -shm is left beside it.
    const fs::path newer = tmp.Path / "newer";
    fs::create_directories(newer);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((newer / "save.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type "
                         "TEXT NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 9;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    Outcome refused = RunProgram("--headless --frames 5 --save-dir " + newer.string());
    EXPECT_EQ(refused.code, 2) << refused.output;
    EXPECT_NE(refused.output.find("written by a newer version"), std::string::npos) << refused.output;
    EXPECT_FALSE(fs::exists(newer / "save.db-wal"));
    EXPECT_FALSE(fs::exists(newer / "save.db-shm"));
}

} // namespace
