/*
 * Puts the in-memory store and the SQLite store through one set of behaviour checks, so both must
 * give the same values, defaults, warnings and mends. The instantiation at the end supplies a name
 * and a factory for each, and the fixture builds a fresh store in its own temporary folder before
 * each test body runs. The bodies work through ISaveStore alone, except that the mend test also
 * reads the file when the kind is the SQLite one. Two small enumerations with their own validity
 * checks supply good, unknown and foreign numbers. A log capture is created before the loads whose
 * warnings are counted.
 */
#include "TestSupport.h"

#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/SqliteSaveStore.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace {
enum class Animal : int32_t { Fox = 0, Bear = 1, Owl = 2 };
enum class Worker : uint8_t { Cashier = 3, Catcher = 4 };
} // namespace

// The specialisation must be seen before the first LoadEnum<Animal>, and has to stand outside the
// unnamed namespace because the template belongs to engine. It tests the raw number, so values
// with no enumerator, such as 9 or -1 below, can be refused.
template <> struct engine::EnumInfo<Animal> {
    static bool IsValid(int32_t v) { return v >= 0 && v <= 2; }
};
// Worker's numbers start at 3, just past Animal's 0 to 2. A stored Cashier is therefore an unknown
// number when it is read as an Animal, which a case below depends on.
template <> struct engine::EnumInfo<Worker> {
    static bool IsValid(int32_t v) { return v == 3 || v == 4; }
};

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

// Every semantic test runs on both stores: the memory store is what game tests use in place of the file.
struct StoreKind {
    const char* Name;
    // Receives the fixture's temporary folder and hands ownership of the new store to the caller.
    // The memory kind ignores the folder.
    std::function<std::unique_ptr<ISaveStore>(const std::filesystem::path&)> Make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// StoreKind. Without it, failure messages would show the raw bytes of the parameter.
void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.Name;
}

class SaveStoreSemantics : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().Make(dir.Path);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the bodies use
        // the store without checking it for null.
        ASSERT_TRUE(store);
    }
    // Declared before the store because members are destroyed in reverse order: the store closes
    // while its folder object still exists.
    TempDir dir;
    std::unique_ptr<ISaveStore> store;
};

TEST_P(SaveStoreSemantics, MissingKeysGiveDefaultsWithoutWarnings) {
    LogCapture log;
    EXPECT_FALSE(store->Exists("nothing"));
    EXPECT_EQ(store->LoadInt("nothing"), 0);
    EXPECT_EQ(store->LoadInt("nothing", 7), 7);
    EXPECT_FALSE(store->LoadBool("nothing"));
    EXPECT_TRUE(store->LoadBool("nothing", true));
    EXPECT_EQ(store->LoadFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store->LoadEnum("nothing", Animal::Owl), Animal::Owl);
    EXPECT_EQ(store->LoadEnumList<Animal>("nothing"), std::vector<Animal>{});
    EXPECT_EQ(store->LoadEnumList<Animal>("nothing", {Animal::Bear}), std::vector<Animal>{Animal::Bear});
    // Checks the lines of every level, not just warnings: a missing key is the normal state of a
    // new game and must be silent.
    EXPECT_TRUE(log.Lines.empty());
}

TEST_P(SaveStoreSemantics, ValuesReadBackAndOverwriteAcrossTypes) {
    // The smallest int32_t, written as a subtraction because 2147483648 does not fit an int and
    // negating it would give a wider type.
    store->Save("money", int32_t{-2147483647 - 1});
    store->Save("flag", true);
    store->Save("ratio", 0.1f);
    store->SaveEnum("target", Animal::Owl);
    // Unsorted and with Catcher twice, so a store that sorted the list or dropped duplicates would
    // fail the comparison below.
    store->SaveEnumList("opened", std::vector<Worker>{Worker::Catcher, Worker::Cashier, Worker::Catcher});
    store->SaveEnumList("empty", std::vector<Animal>{});
    EXPECT_EQ(store->LoadInt("money"), -2147483647 - 1);
    EXPECT_TRUE(store->LoadBool("flag"));
    EXPECT_EQ(store->LoadFloat("ratio"), 0.1f);
    EXPECT_EQ(store->LoadEnum<Animal>("target"), Animal::Owl);
    EXPECT_EQ(store->LoadEnumList<Worker>("opened"),
              (std::vector<Worker>{Worker::Catcher, Worker::Cashier, Worker::Catcher}));
    EXPECT_TRUE(store->Exists("empty"));
    // A saved empty list is a value, not an absence: the non-empty default must not replace it.
    EXPECT_EQ(store->LoadEnumList<Animal>("empty", {Animal::Fox}), std::vector<Animal>{});

    // A key may change type: the newest value and its type win.
    store->Save("money", 2.0f);
    EXPECT_EQ(store->LoadFloat("money"), 2.0f);
}

// The widening works one way only. An int reads silently as a float, while a float read as an int
// warns and gives the default in the next test.
TEST_P(SaveStoreSemantics, IntegersAlsoReadAsNumbers) {
    LogCapture log;
    store->Save("FoxRoom_animals_Fox", int32_t{3});
    EXPECT_EQ(store->LoadFloat("FoxRoom_animals_Fox"), 3.0f);
    EXPECT_TRUE(log.Lines.empty());
}

TEST_P(SaveStoreSemantics, WrongTypeUnknownEnumeratorGiveDefaultAndOneWarning) {
    store->Save("int", int32_t{5});
    store->Save("bool", true);
    store->Save("float", 1.5f);
    // Saving does not check enumerators; only loading does. That is how these casts get invalid
    // numbers into the store through its ordinary interface.
    store->SaveEnum("enum", static_cast<Animal>(9)); // a kind a newer or edited save knows and we do not
    store->SaveEnumList("list", std::vector<Animal>{Animal::Fox, static_cast<Animal>(-1)});
    store->SaveEnum("worker", Worker::Cashier);

    struct Case {
        const char* What;
        // Does the load and tells whether the default, or the kept part of a list, came back. It
        // runs inside the loop, after the log capture has started.
        std::function<bool()> ReadsDefault;
        const char* Warning;
    };
    // The default 4 differs from the 1 that converting true or 1.5 to an int would give, so a
    // silent conversion fails the row.
    const Case cases[] = {
        {"int as bool", [&] { return store->LoadBool("int", true) == true; }, "holds int, expected bool"},
        {"bool as int", [&] { return store->LoadInt("bool", 4) == 4; }, "holds bool, expected int"},
        {"float as int", [&] { return store->LoadInt("float", 4) == 4; }, "holds float, expected int"},
        {"bool as float", [&] { return store->LoadFloat("bool", 4) == 4; }, "holds bool, expected float"},
        {"int as enum", [&] { return store->LoadEnum("int", Animal::Bear) == Animal::Bear; },
         "holds int, expected enum"},
        {"enum as int", [&] { return store->LoadInt("enum", 4) == 4; }, "holds enum, expected int"},
        {"list as enum", [&] { return store->LoadEnum("list", Animal::Bear) == Animal::Bear; },
         "holds enum_list, expected enum"},
        {"enum as list",
         [&] {
             return store->LoadEnumList<Animal>("enum", {Animal::Owl}) == std::vector<Animal>{Animal::Owl};
         },
         "holds enum, expected enum_list"},
        {"unknown enumerator", [&] { return store->LoadEnum("enum", Animal::Bear) == Animal::Bear; },
         "unknown enumerator 9"},
        // The rest of a list with an unknown entry is kept.
        {"unknown enumerator in a list",
         [&] {
             // The default {Owl} is not used, because one good entry remains: {0, -1} loads as
             // {0}, and the warning counts 1 kept.
             return store->LoadEnumList<Animal>("list", {Animal::Owl}) == std::vector<Animal>{Animal::Fox};
         },
         "holds unknown entry -1; dropped, the other 1 kept"},
        {"enumerator of another enumeration",
         [&] { return store->LoadEnum("worker", Animal::Bear) == Animal::Bear; }, "unknown enumerator 3"},
        {"validator on the enumerator",
         [&] {
             // This validator takes the enumerator instead of the raw number. The stored 3 becomes
             // Animal 3, and 3 <= 2 is false, so the default Fox comes back.
             return store->LoadEnum("worker", Animal::Fox, [](Animal a) { return a <= Animal::Owl; }) ==
                    Animal::Fox;
         },
         "unknown enumerator 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new capture for each row, so the count of one belongs to this load alone. The last
        // check of the loop also rules out an extra line of another level.
        LogCapture log;
        EXPECT_TRUE(c.ReadsDefault());
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(c.Warning), std::string::npos) << log.Warnings()[0];
        EXPECT_EQ(log.Lines.size(), 1u);
    }
    // A custom validator that accepts the value reads it.
    EXPECT_EQ(store->LoadEnum("enum", Animal::Fox, [](int32_t) { return true; }), static_cast<Animal>(9));
}

TEST_P(SaveStoreSemantics, DeleteKeyAndDeleteAll) {
    store->Save("a", int32_t{1});
    store->Save("b", false);
    store->DeleteKey("a");
    // Deleting a key that does not exist must do nothing and leave the other keys alone.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->Exists("a"));
    EXPECT_TRUE(store->Exists("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->Exists("b"));
    EXPECT_TRUE(store->Dump().empty());
    store->Save("a", int32_t{2}); // still usable after wiping
    EXPECT_EQ(store->LoadInt("a"), 2);
}

// What loading mends (an amount out of range, a list with unknown entries, a value the game rebuilt) is
// written by CommitMended, in the store and in the file, unless the key was written or deleted since.
TEST_P(SaveStoreSemantics, LoadingMendsAreCommittedUnlessTheKeyChangedSince) {
    struct Case {
        const char* Name;
        std::function<void(ISaveStore&)> Load; ///< what loading does, and the game after it
        // Empty means the key must be absent, which Read reports the same way.
        std::optional<SaveValue> Committed;    ///< the key "k" after CommitMended
    } cases[] = {
        {"an amount below its range",
         [](ISaveStore& s) {
             s.Save("k", int32_t{-5});
             EXPECT_EQ(s.LoadIntInRange("k", 0, 0, 100), 0);
         },
         SaveValue::MakeInt(0)},
        {"a list with unknown entries",
         [](ISaveStore& s) {
             s.SaveEnumList("k", std::vector<Animal>{Animal::Fox, static_cast<Animal>(9), Animal::Owl});
             EXPECT_EQ(s.LoadEnumList<Animal>("k"), (std::vector<Animal>{Animal::Fox, Animal::Owl}));
         },
         SaveValue::MakeEnumList({0, 2})},
        {"a value the game rebuilt where there was none",
         [](ISaveStore& s) {
             // No save or load comes first: a mend may create a key that the store never held.
             s.Mended("k", SaveValue::MakeEnumList({1, 2}));
         },
         SaveValue::MakeEnumList({1, 2})},
        {"mended twice: the last mend",
         [](ISaveStore& s) {
             s.Save("k", int32_t{500});
             // The arguments after the key are the default, the lower and the upper bound. 500
             // comes back as 100, not as the default 0, so an amount out of range is clamped to
             // the nearer bound.
             EXPECT_EQ(s.LoadIntInRange("k", 0, 0, 100), 100);
             s.Mended("k", SaveValue::MakeInt(40));
         },
         SaveValue::MakeInt(40)},
        {"saved again after the mend",
         [](ISaveStore& s) {
             s.Save("k", int32_t{-5});
             s.LoadIntInRange("k", 0, 0, 100);
             // A later save must cancel the waiting mend. Otherwise CommitMended would write the
             // clamped 0 over this 7.
             s.Save("k", int32_t{7});
         },
         SaveValue::MakeInt(7)},
        {"deleted after the mend",
         [](ISaveStore& s) {
             s.Save("k", int32_t{-5});
             s.LoadIntInRange("k", 0, 0, 100);
             // Wiping must drop waiting mends too, or the commit would bring the deleted key back
             // with 0.
             s.DeleteAll();
         },
         std::nullopt},
        {"in range: nothing to mend",
         [](ISaveStore& s) {
             s.Save("k", int32_t{50});
             EXPECT_EQ(s.LoadIntInRange("k", 0, 0, 100), 50);
         },
         SaveValue::MakeInt(50)},
    };
    // Must match the name given in the instantiation below; with another spelling the file checks
    // would be skipped without a failure.
    const bool onDisk = std::string(GetParam().Name) == "Sqlite";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All rows share one store and the key "k", so each has to start from an empty one.
        store->DeleteAll();
        LogCapture log;
        c.Load(*store);
        store->CommitMended();
        EXPECT_EQ(store->Read("k"), c.Committed);
        if (onDisk) {
            // Read from the file through a separate read-only call while the store is still open,
            // so it shows what was committed and not just what the store remembers. It stays empty
            // when the key is not found, which is what the deleted row expects.
            std::optional<SaveValue> inFile;
            for (auto& [key, value] : SqliteSaveStore::ReadOnly(dir.Path))
                if (key == "k") inFile = value;
            EXPECT_EQ(inFile, c.Committed);
        }
        store->CommitMended(); // nothing waits any more
        EXPECT_EQ(store->Read("k"), c.Committed);
    }
}

TEST_P(SaveStoreSemantics, DumpGivesEveryKeyWithPlainValues) {
    store->Save("MoneyCounterAmountDollar", int32_t{250});
    store->Save("building_room_LeftRoom", true);
    // 0.5 is exact in binary, so the float equals the double in the expected JSON. 0.1f would not
    // equal 0.1.
    store->Save("speed", 0.5f);
    store->SaveEnum("GameLoop_CurrentTargetType", Animal::Bear);
    store->SaveEnumList("OpenedAnimalsData", std::vector<Animal>{Animal::Owl, Animal::Fox});
    nlohmann::json expected = {{"MoneyCounterAmountDollar", 250},
                               {"building_room_LeftRoom", true},
                               {"speed", 0.5},
                               {"GameLoop_CurrentTargetType", 1},
                               {"OpenedAnimalsData", {2, 0}}};
    EXPECT_EQ(store->Dump(), expected);
}

TEST_P(SaveStoreSemantics, KeysAreDataNotCode) {
    const std::string keys[] = {"'); DROP TABLE kv; --", "with \"quotes\"", "", "ünïcødé_Fox", "a\nb"};
    int32_t i = 0;
    for (const std::string& key : keys)
        store->Save(key, i++);
    i = 0;
    // Each key must give back its own index. The default -1 cannot be mistaken for the first key's
    // 0, and the size check afterwards shows that no two keys were merged.
    for (const std::string& key : keys)
        EXPECT_EQ(store->LoadInt(key, -1), i++) << key;
    EXPECT_EQ(store->Dump().size(), std::size(keys));
}

// With a running clock every kind of save also records the clock, rewritten only when its reading moved; the
// record itself survives a reopen like any key, and StampRunning writes it whatever it held.
TEST_P(SaveStoreSemantics, SavesRecordTheRunningClockWhenItMoved) {
    store->Save("before", 1);
    EXPECT_FALSE(store->Exists("ran")) << "no clock yet: nothing recorded";
    int now = 100;
    int reads = 0;
    store->SetRunningClock("ran", [&] {
        ++reads;
        return now;
    });
    store->Save("wallet", 5);
    EXPECT_EQ(store->LoadInt("ran"), 100);
    store->DeleteKey("ran");
    // The store compares with the last reading it recorded, not with what the key holds. The
    // reading is still 100, so the deleted record is not written back.
    store->Save("wallet", 6); // same second: not written again
    EXPECT_FALSE(store->Exists("ran"));
    now = 101;
    store->SaveEnum("animal", Animal::Owl);
    EXPECT_EQ(store->LoadInt("ran"), 101);
    now = 102;
    store->SaveEnumList<Animal>("animals", {Animal::Fox});
    EXPECT_EQ(store->LoadInt("ran"), 102);
    now = 103;
    store->Save("flag", true);
    store->Save("speed", 1.5f);
    EXPECT_EQ(store->LoadInt("ran"), 103);
    // One reading for each of the six saves since the clock was set: three with plain values at
    // 100 and 103, counting both wallets, flag and speed as four, plus the enum and the list.
    // DeleteKey and SetRunningClock read nothing.
    EXPECT_EQ(reads, 6);
    now = 50; // a clock set back is recorded as it reads
    store->StampRunning();
    EXPECT_EQ(store->LoadInt("ran"), 50);
    // An empty function takes the clock off, so the save at 60 leaves the record at 50. The store
    // outlives this body, and the clock refers to its local variables, so it must not stay set
    // past the end.
    store->SetRunningClock("ran", {});
    now = 60;
    store->Save("wallet", 7);
    EXPECT_EQ(store->LoadInt("ran"), 50);
}

// The last argument turns the kind's name into the suffix of each test name, which GoogleTest
// requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, SaveStoreSemantics,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<ISaveStore> {
                                    return std::make_unique<MemorySaveStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& dir) -> std::unique_ptr<ISaveStore> {
                                    std::string error;
                                    auto store = SqliteSaveStore::Open(dir, &error);
                                    // Reports the reason here. The null store that goes with it
                                    // then stops the test at SetUp's assertion.
                                    EXPECT_TRUE(store) << error;
                                    return store;
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace engine
