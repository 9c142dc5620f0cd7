#include "FaultyVfs.h"
#include "SaveFileChecks.h"
#include "TestSupport.h"

#include "engine/platform/SqliteSaveStore.h"

#include <map>
#include <sqlite3.h>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::FaultyVfs;
using test::IntegrityCheck;
using test::LogCapture;
using test::TempDir;
using State = std::map<std::string, SaveValue>;
enum class Code : int32_t {};

// One step of a short game as the save store sees it.
struct Step {
    enum Kind { Set, Delete, DeleteAll, Checkpoint, BeginBatch, EndBatch } What = Set;
    std::string Key;
    SaveValue Value;
};

Step Int(std::string key, int32_t v) {
    return {Step::Set, std::move(key), SaveValue::MakeInt(v)};
}
Step List(std::string key, std::vector<int32_t> v) {
    return {Step::Set, std::move(key), SaveValue::MakeEnumList(std::move(v))};
}

// What a few minutes of play write: the loop, money, a room bought and filled, a checkpoint, an erase and
// a new start.
const std::vector<Step>& Game() {
    static const std::vector<Step> steps = {
        Int("MoneyCounterAmountDollar", 90),
        List("OpenedAnimalsData", {0, 1}),
        {Step::Set, "GameLoop_CurrentTargetType", SaveValue::MakeEnum(3)},
        List("GameLoop_CurrentTargetsQueue", {3, 4, 5}),
        List("GameLoop_PassedTargets", {1, 2}),
        Int("room_to_pay_FoxRoom", 40),
        Int("MoneyCounterAmountDollar", 50),
        {Step::Delete, "room_to_pay_FoxRoom", {}},
        Int("FoxRoom_size", 1),
        {Step::Set, "FoxRoom_animals_Fox", SaveValue::MakeInt(2)},
        {Step::Set, "building_room_LeftRoom", SaveValue::MakeBool(true)},
        {Step::Checkpoint, "", {}},
        {Step::Set, "speed", SaveValue::MakeFloat(1.5f)},
        Int("MoneyCounterAmountDollar", 75),
        List("hero_animals_inventory_save", {1, 1, 0}),
        Int("cashier_main", 30),
        // A sale: the animal leaves its room's count as its price reaches the desk, in one commit.
        {Step::BeginBatch, "", {}},
        Int("FoxRoom_animals_Fox", 1),
        Int("cashier_main", 45),
        {Step::EndBatch, "", {}},
        {Step::DeleteAll, "", {}},
        Int("MoneyCounterAmountDollar", 0),
        List("GameLoop_PassedTargets", {}),
        Int("cashier_main", 5),
        {Step::Checkpoint, "", {}},
        Int("MoneyCounterAmountDollar", 12),
    };
    return steps;
}

void Apply(const Step& step, SqliteSaveStore& store, State& game) {
    switch (step.What) {
    case Step::Set:
        if (step.Value.Type == SaveValueType::Int) store.Save(step.Key, step.Value.Int);
        if (step.Value.Type == SaveValueType::Bool) store.Save(step.Key, step.Value.Int != 0);
        if (step.Value.Type == SaveValueType::Float) store.Save(step.Key, step.Value.Float);
        if (step.Value.Type == SaveValueType::Enum)
            store.SaveEnum(step.Key, static_cast<Code>(step.Value.Int));
        if (step.Value.Type == SaveValueType::EnumList) {
            std::vector<Code> list;
            for (int32_t v : step.Value.List)
                list.push_back(static_cast<Code>(v));
            store.SaveEnumList(step.Key, list);
        }
        game[step.Key] = step.Value;
        break;
    case Step::Delete:
        store.DeleteKey(step.Key);
        game.erase(step.Key);
        break;
    case Step::DeleteAll:
        store.DeleteAll();
        game.clear();
        break;
    case Step::Checkpoint:
        store.FlushCheckpoint();
        break;
    case Step::BeginBatch:
        store.BeginBatch();
        break;
    case Step::EndBatch:
        store.EndBatch();
        break;
    }
}

const State kCommittedBefore = {
    {"MoneyCounterAmountDollar", SaveValue::MakeInt(100)},
    {"GameLoop_CurrentTargetType", SaveValue::MakeEnum(2)},
    {"GameLoop_PassedTargets", SaveValue::MakeEnumList({1})},
};

void Seed(const fs::path& dir) {
    std::string error;
    auto store = SqliteSaveStore::Open(dir, &error);
    ASSERT_TRUE(store) << error;
    State ignored;
    for (const auto& [key, value] : kCommittedBefore)
        Apply({Step::Set, key, value}, *store, ignored);
}

// The file as another program reads it, without writing anything.
State OnDisk(const fs::path& dir) {
    State state;
    for (auto& [key, value] : SqliteSaveStore::ReadOnly(dir))
        state[key] = value;
    return state;
}

// The file as the next start finds it: a copy with its log or rollback journal (a journal a failed commit
// left is played back on opening, as the next start does), so the save itself is not touched.
State Snapshot(const SqliteSaveStore& store) {
    State state;
    for (auto& [key, value] : store.Entries())
        state[key] = value;
    return state;
}

std::size_t Errors(const LogCapture& log) {
    std::size_t n = 0;
    for (const auto& line : log.Lines)
        n += line.Level == LogLevel::Error;
    return n;
}

SaveStoreOptions Faulty() {
    SaveStoreOptions o;
    o.Vfs = FaultyVfs::Name;
    o.BackgroundCheckpoints = false; // every call on this thread, so the Nth call is the same each run
    o.RetrySeconds = 0;
    return o;
}

// How many calls of each kind the whole game makes, opening and closing included.
std::array<int, FaultyVfs::OpCount> CallsOfAGame() {
    TempDir dir;
    Seed(dir.Path);
    FaultyVfs::Get().Clear();
    {
        std::string error;
        auto store = SqliteSaveStore::Open(dir.Path, &error, Faulty());
        EXPECT_TRUE(store) << error;
        State game;
        for (const Step& step : Game())
            Apply(step, *store, game);
    }
    std::array<int, FaultyVfs::OpCount> calls{};
    for (int op = 0; op < FaultyVfs::OpCount; ++op)
        calls[op] = FaultyVfs::Get().Calls(static_cast<FaultyVfs::Op>(op));
    return calls;
}

// From the Nth write, sync or lock on, the disk fails (full, I/O error, read-only) until the fault clears,
// for every N of the game: the failure is said once, the game plays on with everything in memory, the
// file keeps exactly what was committed before, and once the disk works the file holds the whole game.
TEST(SaveStoreFaults, EveryFailingCallKeepsTheLastCommitAndTheGameCatchesUpAfter) {
    const auto calls = CallsOfAGame();
    ASSERT_GT(calls[FaultyVfs::Write], 20);
    ASSERT_GT(calls[FaultyVfs::Sync], 0);
    ASSERT_GT(calls[FaultyVfs::Lock], 0);
    const char* opNames[] = {"write", "sync", "lock"};
    const int ioErrors[] = {SQLITE_IOERR_WRITE, SQLITE_IOERR_FSYNC, SQLITE_IOERR_LOCK};
    int failingRuns = 0;
    for (int op = 0; op < FaultyVfs::OpCount; ++op) {
        for (int code : {SQLITE_FULL, ioErrors[op], SQLITE_READONLY}) {
            for (int nth = 1; nth <= calls[op]; ++nth) {
                SCOPED_TRACE(std::string(opNames[op]) + " " + std::to_string(nth) + " fails with " +
                             sqlite3_errstr(code));
                TempDir dir;
                Seed(dir.Path);
                LogCapture log;
                FaultyVfs::Get().FailFrom(static_cast<FaultyVfs::Op>(op), nth, code);
                std::string error;
                SaveOpenFailure failure = SaveOpenFailure::None;
                auto store = SqliteSaveStore::Open(dir.Path, &error, Faulty(), &failure);
                if (!store) {
                    // Refused at the start: said in one line, and the save is as it was.
                    FaultyVfs::Get().Clear();
                    EXPECT_NE(failure, SaveOpenFailure::None);
                    EXPECT_FALSE(error.empty());
                    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
                    EXPECT_EQ(OnDisk(dir.Path), kCommittedBefore);
                    EXPECT_EQ(IntegrityCheck(dir.Path), "ok");
                    continue;
                }
                State game = kCommittedBefore, committed = kCommittedBefore;
                int batch = 0;
                for (const Step& step : Game()) {
                    Apply(step, *store, game);
                    batch += step.What == Step::BeginBatch ? 1 : step.What == Step::EndBatch ? -1 : 0;
                    ASSERT_EQ(Snapshot(*store), game); // the game never loses what it did
                    if (batch == 0 && !store->Failing()) committed = game;
                    // An open batch is all or nothing: the file never holds half of it.
                    if (batch > 0 && step.What == Step::Set) {
                        ASSERT_EQ(OnDisk(dir.Path), committed);
                    }
                }
                if (store->EverFailed()) ++failingRuns;
                if (store->Failing()) {
                    EXPECT_FALSE(store->FailureReason().empty());
                    if (code == SQLITE_FULL) {
                        EXPECT_EQ(store->FailureReason(), "the disk is full");
                    }
                    EXPECT_EQ(Errors(log), 1u);
                    EXPECT_EQ(OnDisk(dir.Path), committed);
                    EXPECT_EQ(IntegrityCheck(dir.Path), "ok");
                } else {
                    EXPECT_EQ(OnDisk(dir.Path), game);
                }
                FaultyVfs::Get().Clear();
                EXPECT_TRUE(store->Flush());
                EXPECT_FALSE(store->Failing());
                EXPECT_EQ(OnDisk(dir.Path), game);
                store.reset();
                EXPECT_EQ(IntegrityCheck(dir.Path), "ok");
                std::string reopenError;
                auto reopened = SqliteSaveStore::Open(dir.Path, &reopenError);
                ASSERT_TRUE(reopened) << reopenError;
                EXPECT_EQ(Snapshot(*reopened), game);
            }
        }
    }
    EXPECT_GT(failingRuns, 0);
}

// The store only lags while it must: one failed save, then the disk works again and the next save brings
// the file up to the whole game in one go.
TEST(SaveStoreFaults, ASingleFailedSaveIsWrittenWithTheNextOne) {
    TempDir dir;
    Seed(dir.Path);
    LogCapture log;
    FaultyVfs::Get().Clear();
    std::string error;
    auto store = SqliteSaveStore::Open(dir.Path, &error, Faulty());
    ASSERT_TRUE(store) << error;
    FaultyVfs::Get().FailFrom(FaultyVfs::Write, 1, SQLITE_FULL);
    store->Save("MoneyCounterAmountDollar", int32_t{7});
    EXPECT_TRUE(store->Failing());
    EXPECT_EQ(store->LoadInt("MoneyCounterAmountDollar"), 7);
    EXPECT_EQ(OnDisk(dir.Path).at("MoneyCounterAmountDollar"), SaveValue::MakeInt(100));
    FaultyVfs::Get().Clear();
    store->Save("cashier_main", int32_t{3});
    EXPECT_FALSE(store->Failing());
    EXPECT_TRUE(store->EverFailed());
    const State disk = OnDisk(dir.Path);
    EXPECT_EQ(disk.at("MoneyCounterAmountDollar"), SaveValue::MakeInt(7));
    EXPECT_EQ(disk.at("cashier_main"), SaveValue::MakeInt(3));
    EXPECT_EQ(Errors(log), 1u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("saving works again"), std::string::npos);
}

// The mends of loading are one commit: when it fails, the file keeps the values as they were stored (the
// game plays on with the mended ones), and once the disk works the file holds the mends.
TEST(SaveStoreFaults, MendsThatCannotBeWrittenLeaveTheFileAsItWasUntilTheyCan) {
    TempDir dir;
    Seed(dir.Path);
    State stored = kCommittedBefore;
    {
        std::string error;
        auto seed = SqliteSaveStore::Open(dir.Path, &error);
        ASSERT_TRUE(seed) << error;
        for (Step step : {Int("cashier_main", -40), List("OpenedAnimalsData", {0, 77, 1})})
            Apply(step, *seed, stored);
    }
    LogCapture log;
    FaultyVfs::Get().Clear();
    std::string error;
    auto store = SqliteSaveStore::Open(dir.Path, &error, Faulty());
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->LoadIntInRange("cashier_main", 0, 0, 1000), 0);
    EXPECT_EQ(store->LoadEnumList<Code>("OpenedAnimalsData", {}, [](int32_t v) { return v < 10; }).size(),
              2u);
    FaultyVfs::Get().FailFrom(FaultyVfs::Write, 1, SQLITE_FULL);
    store->CommitMended();
    EXPECT_TRUE(store->Failing());
    EXPECT_EQ(OnDisk(dir.Path), stored);
    EXPECT_EQ(IntegrityCheck(dir.Path), "ok");
    EXPECT_EQ(store->LoadInt("cashier_main"), 0);
    FaultyVfs::Get().Clear();
    EXPECT_TRUE(store->Flush());
    State mended = stored;
    mended["cashier_main"] = SaveValue::MakeInt(0);
    mended["OpenedAnimalsData"] = SaveValue::MakeEnumList({0, 1});
    EXPECT_EQ(OnDisk(dir.Path), mended);
    EXPECT_EQ(Errors(log), 1u);
}

} // namespace
} // namespace engine
