/*
 * Checks the wallet's arithmetic, its two events and its save keys, then the parts that listen to
 * it: analytics, saving and the on-screen labels. A test builds a wallet with Wallet(), attaches a
 * Recorder or a real listener, runs an operation and compares amounts, event order or stored
 * values. Listeners are attached before the operation they should hear, because the events are
 * raised inside the call. Tests that need scene objects or frames run in WalletWorld; the others
 * need no world.
 */
#include "game/GameTestWorld.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/Text.h"
#include "game/Infrastructure/MoneyCounterProgress.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/SDK/AnalyticsHook.h"
#include "game/UI/MoneyCounterUI.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using game::CurrencyType;
using game::MoneyCounter;

namespace {

// The third value of each row is what Reset restores: 100 dollars and 3 diamonds. Row order
// matters too: Reset announces in this order, and loading decides by the key of the first row,
// dollars.
MoneyCounter Wallet(int dollars = 0, int diamonds = 0) {
    MoneyCounter w;
    w.CurrenciesData = {{CurrencyType::Dollar, dollars, 100}, {CurrencyType::Diamond, diamonds, 3}};
    return w;
}

// Every announcement in order: "amount:Dollar:70", "changed".
struct Recorder {
    std::vector<std::string> log;
    // Both handlers capture this and are not unsubscribed here, so the Recorder must stay at its
    // address for as long as the wallet can still announce.
    explicit Recorder(MoneyCounter& w) {
        w.AmountChanged.Subscribe([this](int amount, CurrencyType type) {
            log.push_back("amount:" + std::string(game::ToString(type)) + ":" + std::to_string(amount));
        });
        // Both events go into one log because two separate logs could not show which was raised
        // first.
        w.Changed.Subscribe([this] { log.emplace_back("changed"); });
    }
};

} // namespace

TEST(Wallet, RemoveStopsAtZeroAndReturnsWhatItCouldNotCover) {
    struct Case {
        int held, remove, left, uncovered;
    };
    // With 20 held and 30 removed, 0 is left and 10 comes back as uncovered. A negative removal
    // adds: 50 minus -20 leaves 70 with nothing uncovered.
    for (const Case c : {Case{100, 30, 70, 0}, Case{20, 30, 0, 10}, Case{30, 30, 0, 0}, Case{0, 30, 0, 30},
                         Case{50, -20, 70, 0}}) {
        MoneyCounter w = Wallet(c.held);
        EXPECT_EQ(w.Remove(c.remove, CurrencyType::Dollar), c.uncovered) << c.held << " - " << c.remove;
        EXPECT_EQ(w.Amount(CurrencyType::Dollar), c.left) << c.held << " - " << c.remove;
        EXPECT_EQ(w.Amount(CurrencyType::Diamond), 0);
    }
}

TEST(Wallet, AddAndSetAreUnclampedButNeverWrap) {
    MoneyCounter w = Wallet(10);
    w.Add(-25, CurrencyType::Dollar);
    EXPECT_EQ(w.Amount(CurrencyType::Dollar), -15);
    w.Set(-7, CurrencyType::Diamond);
    EXPECT_EQ(w.Amount(CurrencyType::Diamond), -7);
    w.AddHundredDollars();
    EXPECT_EQ(w.Amount(CurrencyType::Dollar), 85);
    // One below the largest int, so a plain addition of 10 would overflow, which is undefined for
    // signed integers. The sum must stop at the maximum instead.
    w.Set(std::numeric_limits<int>::max() - 1, CurrencyType::Dollar);
    w.Add(10, CurrencyType::Dollar);
    EXPECT_EQ(w.Amount(CurrencyType::Dollar), std::numeric_limits<int>::max());
}

TEST(Wallet, EveryOperationAnnouncesAmountThenChangeEvenWithoutAChange) {
    MoneyCounter w = Wallet(0, 5);
    Recorder r(w);
    w.Remove(10, CurrencyType::Dollar); // empty wallet: nothing moves, still announced
    w.Set(5, CurrencyType::Diamond);    // same value
    w.Add(40, CurrencyType::Dollar);
    // The number in an amount entry is the new total, not the difference: removing 10 from an
    // empty wallet logs 0.
    EXPECT_EQ(r.log, (std::vector<std::string>{"amount:Dollar:0", "changed", "amount:Diamond:5", "changed",
                                               "amount:Dollar:40", "changed"}));
}

TEST(Wallet, ResetAnnouncesEachCurrencyInListOrder) {
    MoneyCounter w = Wallet(7, 9);
    Recorder r(w);
    w.Reset();
    // The dollar pair is complete before the diamond pair begins, so Changed is raised once per
    // currency and not once per reset.
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"amount:Dollar:100", "changed", "amount:Diamond:3", "changed"}));
}

TEST(Wallet, KeysAreThePrefixAndTheCurrencyName) {
    // The keys are written out as literals on purpose: a different prefix or currency name would
    // stop finding amounts saved under the old key.
    EXPECT_EQ(MoneyCounter::KeyOf(CurrencyType::Dollar), "MoneyCounterAmountDollar");
    EXPECT_EQ(MoneyCounter::KeyOf(CurrencyType::Diamond), "MoneyCounterAmountDiamond");
}

namespace {
struct WalletWorld : gametest::GameWorldFixture {
    engine::AnalyticsSink sink;
    MoneyCounter wallet = Wallet(120, 4); // outlives the world's components
    WalletWorld() { OpenScene(); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : sink.Events())
            names.push_back(e.Name);
        return names;
    }
};
} // namespace

TEST_F(WalletWorld, AnalyticsHearsNewTotalsAfterTheEventsOnlyOnceInitialised) {
    MoneyCounter w = Wallet(10);
    std::vector<std::string> order;
    // Notes how many events the sink holds at the moment Changed runs, which reveals whether the
    // report came before or after it.
    w.Changed.Subscribe([&] { order.push_back("changed:" + std::to_string(sink.Events().size())); });
    auto& hook = world.CreateObject("AnalyticsHook").AddComponent<game::AnalyticsHook>();
    // The hook is given only the sink. It is not handed the wallet, yet it reports the changes of
    // the local one.
    hook._sink = &sink;
    w.Add(5, CurrencyType::Dollar); // before start-up: announced, not reported
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_EQ(w.Amount(CurrencyType::Dollar), 15);

    hook.Initialize();
    w.Add(250, CurrencyType::Dollar);
    w.Reset();
    // Each change gives two events of the same name. The 265 is 10 + 5 + 250, and Reset then adds
    // a pair for dollars and a pair for diamonds.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Total_money_Dollar_265", "Total_money_Dollar_265",
                                                      "Total_money_Dollar_100", "Total_money_Dollar_100",
                                                      "Total_money_Diamond_3", "Total_money_Diamond_3"}));
    // Changed ran before the report of its own change.
    EXPECT_EQ(order, (std::vector<std::string>{"changed:0", "changed:0", "changed:2", "changed:4"}));
}

TEST(WalletProgress, LoadsSavesAndStartsAfreshByTheFirstCurrencysKey) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> stored;
        int dollars, diamonds;
    };
    // The last row shows that the first key alone decides: 9 diamonds are stored, but without a
    // dollar entry both amounts return to their start values.
    const std::vector<Case> cases = {
        {"empty store: start amounts", {}, 100, 3},
        {"both saved", {{"MoneyCounterAmountDollar", 42}, {"MoneyCounterAmountDiamond", 2}}, 42, 2},
        {"only the first saved: the other is 0", {{"MoneyCounterAmountDollar", 42}}, 42, 0},
        {"first missing: reset", {{"MoneyCounterAmountDiamond", 9}}, 100, 3},
    };
    for (const Case& c : cases) {
        engine::MemorySaveStore store;
        for (const auto& [key, value] : c.stored)
            store.Save(key, static_cast<std::int32_t>(value));
        // No case expects 55, so an amount that Load failed to touch would be noticed.
        MoneyCounter w = Wallet(55, 55);
        game::MoneyCounterProgress progress(w);
        const nlohmann::json before = store.Dump();
        progress.Load(store);
        EXPECT_EQ(w.Amount(CurrencyType::Dollar), c.dollars) << c.name;
        EXPECT_EQ(w.Amount(CurrencyType::Diamond), c.diamonds) << c.name;
        EXPECT_EQ(store.Dump(), before) << c.name << ": loading writes nothing";
    }
}

TEST(WalletProgress, EveryChangeWritesEveryCurrencyUntilUnsubscribed) {
    engine::MemorySaveStore store;
    MoneyCounter w = Wallet(10, 1);
    game::MoneyCounterProgress progress(w);
    progress.SubscribeSaving(store);
    w.Add(5, CurrencyType::Dollar);
    EXPECT_EQ(store.LoadInt("MoneyCounterAmountDollar"), 15);
    // Only dollars changed, yet the diamonds are stored as well, so a later load finds both keys.
    EXPECT_EQ(store.LoadInt("MoneyCounterAmountDiamond"), 1);
    progress.UnsubscribeSaving();
    w.Add(5, CurrencyType::Dollar);
    // The wallet holds 20 by now; the store keeps the 15 from the last change that was still being
    // saved.
    EXPECT_EQ(store.LoadInt("MoneyCounterAmountDollar"), 15);
}

TEST_F(WalletWorld, CounterLabelsShowTheirOwnCurrencyAndCountUpToTheNewAmount) {
    MoneyCounter& w = wallet;
    auto& dollarsObject = world.CreateObject("Dollars");
    auto& dollarsText = dollarsObject.AddComponent<engine::Text>();
    auto& dollars = dollarsObject.AddComponent<game::MoneyCounterUI>();
    dollars.Setup(w, CurrencyType::Dollar, dollarsText);
    auto& diamondsObject = world.CreateObject("Diamonds");
    auto& diamondsText = diamondsObject.AddComponent<engine::Text>();
    diamondsObject.AddComponent<game::MoneyCounterUI>().Setup(w, CurrencyType::Diamond, diamondsText);
    Step();
    EXPECT_EQ(dollarsText.Value(), "120");
    EXPECT_EQ(diamondsText.Value(), "4");

    w.Add(1000, CurrencyType::Dollar);
    Step(3);
    // std::stoi throws when the text does not begin with a number, so a label with a leading
    // currency sign would fail here too.
    const int shown = std::stoi(dollarsText.Value());
    EXPECT_GT(shown, 120);
    EXPECT_LT(shown, 1120) << "counts up rather than jumping";
    EXPECT_EQ(diamondsText.Value(), "4") << "a diamond label ignores dollars";
    Step(60);
    EXPECT_EQ(dollarsText.Value(), "1120");

    dollarsObject.SetActive(false);
    // The amount falls from 1120 to 1100 while the label's object is inactive. The sixty frames
    // afterwards leave time for any counting to finish.
    w.Remove(20, CurrencyType::Dollar);
    dollarsObject.SetActive(true);
    Step(60);
    EXPECT_EQ(dollarsText.Value(), "1100")
        << "a label hidden during a change shows the amount when it returns";
}
