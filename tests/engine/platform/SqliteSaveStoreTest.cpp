/*
 * Checks the SQLite save store against real files: what survives a close, damage, foreign data, a
 * lock held elsewhere, a killed writer and a long run of saves. Tests write through the store,
 * then use raw SQLite calls and plain byte reads to look at the file or to change it. The order
 * counts: the store is closed, mostly by ending a scope, before the file is altered, and the log
 * capture starts before the call whose warnings are checked. A fixture holds the common sequence
 * for files that get moved aside, and two tests fork a child that ends without closing its
 * database.
 */
#include "TestSupport.h"

#include "engine/platform/SqliteSaveStore.h"

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
enum class Target : int32_t { None = 0, BuildRoom = 1, CatchAnimal = 2 };
}
template <> struct engine::EnumInfo<Target> {
    static bool IsValid(int32_t v) { return v >= 0 && v <= 2; }
};

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempDir;

// Also requires the error text to stay empty on success, even when a bad file was set aside on the
// way: that is a warning, not an error. The checks here do not stop the caller, so a null store
// can be returned and callers assert it themselves.
std::unique_ptr<SqliteSaveStore> OpenOrFail(const fs::path& dir) {
    std::string error;
    auto store = SqliteSaveStore::Open(dir, &error);
    EXPECT_TRUE(store) << error;
    EXPECT_TRUE(error.empty()) << error;
    return store;
}

// Reads raw bytes, zeros and line ends included, so two files can be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Raw SQL on the file, as a foreign program or a damaged save would leave it.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // Runs all the statements in the string and stops at the first error. SQLite allocates the
    // message, so it is released with sqlite3_free, which accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Gives the first column of the first row as text, or "<error>" when the query fails or has no
// row. The read-only handle cannot create a missing file.
std::string QueryText(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The text belongs to the statement, so it is copied into the result before this. The
    // statement must go before the close, because sqlite3_close refuses while one is still open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Lists only the databases that were moved aside. Their -wal and -shm companions are left out, so
// the size of the result is the number of saves set aside.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (std::string name = e.path().filename().string();
            name.rfind("save.db.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(e.path());
    // Directory iteration has no defined order; sorting makes the result the same on each run.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SqliteSaveStore, EveryTypeSurvivesAReopenWithDurableSettings) {
    TempDir dir;
    fs::path folder = dir.Path / "nested" / "zoo"; // created on first open
    {
        auto store = OpenOrFail(folder);
        ASSERT_TRUE(store);
        store->Save("MoneyCounterAmountDollar", int32_t{1234567});
        store->Save("building_room_LeftRoom", true);
        store->Save("show_car", false);
        store->Save("ratio", -3.25f);
        store->SaveEnum("GameLoop_CurrentTargetType", Target::CatchAnimal);
        store->SaveEnumList("GameLoop_PassedTargets", std::vector<Target>{Target::BuildRoom, Target::None});
        store->Save("deleted", int32_t{1});
        store->DeleteKey("deleted");
    }
    auto store = OpenOrFail(folder);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->LoadInt("MoneyCounterAmountDollar"), 1234567);
    EXPECT_TRUE(store->LoadBool("building_room_LeftRoom"));
    EXPECT_TRUE(store->Exists("show_car"));
    // Exists shows that the false was stored, and the default true shows that it was read and not
    // merely missing.
    EXPECT_FALSE(store->LoadBool("show_car", true));
    EXPECT_EQ(store->LoadFloat("ratio"), -3.25f);
    EXPECT_EQ(store->LoadEnum<Target>("GameLoop_CurrentTargetType"), Target::CatchAnimal);
    EXPECT_EQ(store->LoadEnumList<Target>("GameLoop_PassedTargets"),
              (std::vector<Target>{Target::BuildRoom, Target::None}));
    EXPECT_FALSE(store->Exists("deleted"));

    fs::path file = folder / "save.db";
    EXPECT_EQ(store->FilePath(), file);
#ifdef __EMSCRIPTEN__
    // The browser's files are copied whole after each commit: a rollback journal, gone after each.
    EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(fs::exists(folder / "save.db-journal"));
#else
    // WAL mode is recorded in the file, so this second connection sees the mode the store chose.
    // The query runs while the store is still open.
    EXPECT_EQ(QueryText(file, "PRAGMA journal_mode"), "wal");
#endif
    EXPECT_EQ(QueryText(file, "PRAGMA user_version"), std::to_string(SqliteSaveStore::SchemaVersion));
    EXPECT_EQ(QueryText(file, "SELECT type FROM kv WHERE key = 'GameLoop_CurrentTargetType'"), "enum");
}

TEST(SqliteSaveStore, TamperedValuesGiveDefaultsWithAWarning) {
    TempDir dir;
    {
        auto store = OpenOrFail(dir.Path);
        store->Save("seed", int32_t{1});
    }
    // The rows give the columns by position: key, type, value. 5000000000 is beyond the int32_t
    // limit of 2147483647, and 'blob' is a type the store does not know.
    Exec(dir.Path / "save.db", "INSERT INTO kv VALUES ('list', 'enum_list', '[1, 2');"
                               "INSERT INTO kv VALUES ('list2', 'enum_list', '[1, \"x\"]');"
                               "INSERT INTO kv VALUES ('big', 'int', 5000000000);"
                               "INSERT INTO kv VALUES ('text', 'int', 'twelve');"
                               "INSERT INTO kv VALUES ('flag', 'bool', 7);"
                               "INSERT INTO kv VALUES ('odd', 'blob', 1);");
    auto store = OpenOrFail(dir.Path);
    struct Case {
        const char* Key;
        std::function<bool(ISaveStore&)> ReadsDefault;
        const char* Warning;
    };
    const Case cases[] = {
        {"list", [](ISaveStore& s) { return s.LoadEnumList<Target>("list").empty(); }, "broken list"},
        {"list2", [](ISaveStore& s) { return s.LoadEnumList<Target>("list2").empty(); }, "broken list"},
        {"big", [](ISaveStore& s) { return s.LoadInt("big", -1) == -1; }, "not a 32-bit integer"},
        {"text", [](ISaveStore& s) { return s.LoadInt("text", -1) == -1; }, "not a 32-bit integer"},
        {"flag", [](ISaveStore& s) { return s.LoadBool("flag", false) == false; }, "not a boolean"},
        {"odd", [](ISaveStore& s) { return s.LoadInt("odd", -1) == -1; }, "unknown type \"blob\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // Starts after the open, so the one warning counted comes from the load of this key. Bad
        // rows do not keep the file from opening.
        LogCapture log;
        EXPECT_TRUE(c.ReadsDefault(*store));
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(c.Warning), std::string::npos) << log.Warnings()[0];
        EXPECT_NE(log.Warnings()[0].find(c.Key), std::string::npos) << log.Warnings()[0];
    }
    EXPECT_EQ(store->Dump()["list"], nullptr);
    // The broken rows do not affect their neighbours: seed still dumps as 1.
    EXPECT_EQ(store->Dump()["seed"], 1);
}

// A file that is not our save is kept aside byte for byte, and the game starts on an empty store that works.
class SetAsideTest : public ::testing::Test {
protected:
    // Call it with the bad file already at save.db and closed. It opens the store, saves into the
    // empty one that replaces it, compares the moved file with the given bytes, then opens again
    // to see that the new save was kept.
    void ExpectSetAside(const std::string& original, const char* reason) {
        // Must exist before the open, which is where the file is moved and the warning written.
        LogCapture log;
        {
            auto store = OpenOrFail(dir.Path);
            ASSERT_TRUE(store);
            EXPECT_FALSE(store->Exists("MoneyCounterAmountDollar"));
            EXPECT_TRUE(store->Dump().empty());
            store->Save("MoneyCounterAmountDollar", int32_t{42});
        }
        ASSERT_EQ(log.Warnings().size(), 1u);
        const std::string warning = log.Warnings()[0];
        EXPECT_NE(warning.find(reason), std::string::npos) << warning;
        EXPECT_NE(warning.find((dir.Path / "save.db").string()), std::string::npos) << warning;

        std::vector<fs::path> aside = SetAsideFiles(dir.Path);
        // Asserted because the lines after it use the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;
        EXPECT_EQ(ReadFile(aside[0]), original);

        auto reopened = OpenOrFail(dir.Path);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->LoadInt("MoneyCounterAmountDollar"), 42);
        // Still one: the second open recognises the new file as its own and moves nothing.
        EXPECT_EQ(SetAsideFiles(dir.Path).size(), 1u);
    }
    TempDir dir;
};

TEST_F(SetAsideTest, GarbageFile) {
    // The formula gives the same bytes on each run, beginning 0, 138 (7919 % 251). An SQLite file
    // begins with the text "SQLite format 3", so the header cannot match.
    std::string garbage(5000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919) % 251);
    // The temporary stream closes at the end of the statement, so all the bytes are in the file
    // before the store opens it.
    std::ofstream(dir.Path / "save.db", std::ios::binary) << garbage;
    ExpectSetAside(garbage, "not an SQLite database");
}

TEST_F(SetAsideTest, ForeignSqliteFileWithItsWal) {
    fs::path file = dir.Path / "save.db";
    // A program that died with its data still in the WAL: the data is only readable if the WAL moves too.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(3);
        int rc = sqlite3_exec(db,
                              "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT, points INTEGER);"
                              "INSERT INTO scores VALUES ('ann', 10);",
                              nullptr, nullptr, nullptr);
        // _exit ends the child without closing the connection. A normal close would copy the log
        // into the database and delete it, and there would be no WAL left to move. Codes 3 and 4
        // tell a failed open from failed SQL.
        _exit(rc == SQLITE_OK ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The test depends on this: without a leftover log it would say nothing about moving one.
    ASSERT_TRUE(fs::exists(dir.Path / "save.db-wal"));
    // Taken after the child has ended, and of the main file alone; the scores are still in the log
    // beside it.
    std::string original = ReadFile(file);
    ExpectSetAside(original, "not a save of this game");
    fs::path aside = SetAsideFiles(dir.Path)[0];
    EXPECT_TRUE(fs::exists(fs::path(aside.string() + "-wal")));
    // SQLite looks for a log named after the database plus "-wal". The row is found only if the
    // log moved along under the matching new name.
    EXPECT_EQ(QueryText(aside, "SELECT name FROM scores"), "ann");
}

TEST_F(SetAsideTest, OurTableNameWithAnotherShape) {
    fs::path file = dir.Path / "save.db";
    // The table name is right and version 1 is not treated as newer, so the columns are what give
    // this file away.
    Exec(file, "CREATE TABLE kv (k TEXT, v TEXT); PRAGMA user_version = 1;");
    // The argument is evaluated before the call, so the bytes are those from before the store
    // touches the file.
    ExpectSetAside(ReadFile(file), "unexpected schema");
}

// A newer game's save is progress, not damage: it stays where it is, untouched, and the run stops.
TEST(SqliteSaveStore, ASaveOfANewerVersionIsLeftAsItIs) {
    TempDir dir;
    fs::path file = dir.Path / "save.db";
    // The row is readable, so the higher user_version is the reason this file is refused.
    Exec(file, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
               "INSERT INTO kv VALUES ('MoneyCounterAmountDollar', 'int', 900);"
               "PRAGMA user_version = 2;");
    const std::string original = ReadFile(file);
    // Tried twice, so a first refusal that changed or moved the file would show in the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_FALSE(SqliteSaveStore::Open(dir.Path, &error));
        EXPECT_NE(error.find("written by a newer version of the game"), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_TRUE(SetAsideFiles(dir.Path).empty());
    EXPECT_EQ(QueryText(file, "SELECT value FROM kv"), "900");
}

// The integrity check reports one problem a line; the warning stays one line and names the first.
TEST_F(SetAsideTest, ADamagedPageIsOneWarningLine) {
    {
        auto store = OpenOrFail(dir.Path);
        ASSERT_TRUE(store);
        // Enough rows to fill several pages, so there is a second page to damage. The size check
        // below confirms it.
        for (int i = 0; i < 2000; ++i)
            store->Save("key" + std::to_string(i), int32_t{i});
        // Copies the log into save.db. Without it the rows could still be in the log, and the
        // bytes changed below would not be the ones in use.
        store->FlushCheckpoint();
    }
    fs::path file = dir.Path / "save.db";
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // With 4096-byte pages the second page starts at offset 4096, so both bytes lie in its header.
    // The first page stays intact: the file still looks like an SQLite database, and only a deeper
    // check finds the damage.
    bytes[4099] = 0; // the second page's free-block bookkeeping
    bytes[4100] = 1;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // A log left beside the file could put the old page back over the edited one. Removing a file
    // that is not there is no error for fs::remove.
    fs::remove(dir.Path / "save.db-wal");
    fs::remove(dir.Path / "save.db-shm");
    LogCapture log;
    auto store = OpenOrFail(dir.Path);
    ASSERT_TRUE(store);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("damaged file ("), std::string::npos) << log.Warnings()[0];
    EXPECT_EQ(log.Warnings()[0].find('\n'), std::string::npos) << log.Warnings()[0];
    // The integrity report opens with a "*** in database main ***" heading, which is no use to a
    // player; the warning must leave it out.
    EXPECT_EQ(log.Warnings()[0].find("***"), std::string::npos) << log.Warnings()[0];
}

TEST(SqliteSaveStore, ASaveHeldByAnotherCopyIsSaidSo) {
    TempDir dir;
    { ASSERT_TRUE(OpenOrFail(dir.Path)); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path / "save.db").c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode makes
    // this connection shut out the store's open completely.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::string error;
    EXPECT_FALSE(SqliteSaveStore::Open(dir.Path, &error));
    EXPECT_NE(error.find("another copy of the game has it open"), std::string::npos) << error;
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // A locked save is not a damaged one, so it must not be moved aside.
    EXPECT_TRUE(SetAsideFiles(dir.Path).empty());
}

TEST(SqliteSaveStore, UnusableFolderIsOneClearError) {
    TempDir dir;
    fs::path notAFolder = dir.Path / "file";
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user has, which read-only permissions would not ensure for root.
    std::ofstream(notAFolder) << "x";
    std::string error;
    EXPECT_FALSE(SqliteSaveStore::Open(notAFolder / "zoo", &error));
    EXPECT_NE(error.find((notAFolder / "zoo").string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(SqliteSaveStore, DefaultSaveDirFollowsXdg) {
    // Remembers a variable and puts it back in the destructor, also when the test ends early. The
    // environment belongs to the whole process, so a changed HOME would otherwise reach later
    // tests.
    struct Env {
        const char* Name;
        // Empty when the variable was not set, so that it is removed again instead of being set to
        // an empty string. It is a copy because setenv may invalidate what getenv returned.
        std::optional<std::string> Old;
        explicit Env(const char* name) : Name(name) {
            if (const char* v = std::getenv(name)) Old = v;
        }
        ~Env() { Old ? setenv(Name, Old->c_str(), 1) : unsetenv(Name); }
    } xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/keeper", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(DefaultSaveDir("zoo"), fs::path("/data/zoo"));
    // Only an absolute path counts. A relative one is treated like a missing one and the folder
    // falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DefaultSaveDir("zoo"), fs::path("/home/keeper/.local/share/zoo"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultSaveDir("zoo"), fs::path("/home/keeper/.local/share/zoo"));
}

// A player's game killed at any moment keeps every save it had finished.
TEST(SqliteSaveStore, KillMidStreamKeepsEveryAcknowledgedSave) {
    TempDir dir;
    // Carries the child's progress: the number i arrives once both saves of round i have returned.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        // Opened in the child, because an SQLite connection must not be carried across a fork.
        auto store = SqliteSaveStore::Open(dir.Path, nullptr);
        if (!store) _exit(3);
        // Far more rounds than the parent waits for, so the child is still saving when it is
        // killed.
        for (int32_t i = 0; i < 1000000; ++i) {
            store->Save("key_" + std::to_string(i), i);
            store->Save("latest", i);
            // Sent after both saves, never before, so each number the parent reads stands for
            // finished work. A write this small goes into a pipe whole, so the parent never reads
            // half a number.
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    // The parent's copy of the write end must be closed. Otherwise the reading loop after the kill
    // would never see the end of the pipe and would wait for ever.
    close(acks[1]);
    int32_t last = -1, value = 0;
    // Leaves once 300 arrives, or when the pipe ends because the child stopped early; the checks
    // below catch that.
    while (last < 300 && read(acks[0], &value, sizeof value) == sizeof value)
        last = value;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Ended by the signal, and not by one of the child's own exits (0, 3 or 4).
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended early with " << status;
    // Acks already in the pipe were sent after their commits too.
    while (read(acks[0], &value, sizeof value) == sizeof value)
        last = value;
    close(acks[0]);
    ASSERT_GE(last, 300);

    auto store = OpenOrFail(dir.Path);
    ASSERT_TRUE(store);
    // A log left by a killed game is recovered in place, not taken for damage.
    EXPECT_EQ(SetAsideFiles(dir.Path).size(), 0u);
    for (int32_t i = 0; i <= last; ++i)
        ASSERT_EQ(store->LoadInt("key_" + std::to_string(i), -1), i);
    // May be higher than the last number read: the child could finish a save and be killed before
    // reporting it.
    EXPECT_GE(store->LoadInt("latest", -1), last);
    store.reset();
    EXPECT_EQ(QueryText(dir.Path / "save.db", "PRAGMA integrity_check"), "ok");
}

// Saves never wait for the disk: the log is copied into the file in the background between bursts of
// saves, and a copied log starts over, so its file stays small however long the game runs.
TEST(SqliteSaveStore, WriteAheadLogIsCheckpointedAndStaysSmall) {
    TempDir dir;
    auto store = OpenOrFail(dir.Path);
    ASSERT_TRUE(store);
    const auto wal = dir.Path / "save.db-wal";
    std::uintmax_t largest = 0;
    // The 4,000 saves go to just 50 keys, so the table stays small and growth shows in the log.
    for (int burst = 0; burst < 8; ++burst) {
        for (int i = 0; i < 500; ++i)
            store->Save("key" + std::to_string(i % 50), int32_t{burst * 500 + i});
        // Measured before the checkpoint, when the burst has made the log as long as it gets.
        largest = std::max(largest, std::filesystem::file_size(wal));
        EXPECT_TRUE(store->FlushCheckpoint()) << "burst " << burst;
    }
    // The limit is 4 MiB. One burst of 500 one-page commits is about 2 MB, so the log fits if it
    // starts over after each checkpoint.
    EXPECT_LT(largest, std::uintmax_t{4} << 20); // 4,000 one-page commits would make a 16 MB log
    store.reset();
    auto reopened = OpenOrFail(dir.Path);
    ASSERT_TRUE(reopened);
    // The last save of all: burst 7 with i = 499 writes 7 * 500 + 499 = 3999 to key 499 % 50 = 49.
    EXPECT_EQ(reopened->LoadInt("key49"), 3999);
}

} // namespace
} // namespace engine
