/*
 * Checks how saved progress is loaded into the game loop, when it is wiped, how contradictions are
 * mended and when changes are written back. The fixture pairs a four-target loop with a store that
 * counts writes and wipes, so a test can tell a silent restore from one that saves. A test usually
 * fills the store, clears the counters, creates the saver and then compares the loop, the store
 * and the log. The saver must exist before the loop is changed, since its subscription is what
 * carries changes to the store.
 */
#include "game/GameTestWorld.h"

#include "engine/platform/MemorySaveStore.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameLoopCorrector.h"
#include "game/Infrastructure/ProgressSaver.h"

using game::GameLoop;
using T = game::GameTargetType;

namespace {

/// Counts the writes that reach the store.
class CountingStore final : public engine::ISaveStore {
public:
    // Public so that a test can place raw values or clear keys without touching the counters.
    engine::MemorySaveStore inner;
    int writes = 0;
    int wipes = 0;
    bool Exists(std::string_view key) const override { return inner.Exists(key); }
    // Deleting a single key is not counted, so zero writes and zero wipes do not prove that no key
    // was removed.
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override {
        ++wipes;
        inner.DeleteAll();
    }
    std::optional<engine::SaveValue> Read(std::string_view key) const override { return inner.Read(key); }
    std::vector<std::pair<std::string, engine::SaveValue>> Entries() const override {
        return inner.Entries();
    }

protected:
    // Counts one per key, so saving the loop's three keys adds three.
    void Write(std::string_view key, const engine::SaveValue& value) override {
        ++writes;
        inner.Inject(key, value);
    }
};

/// A test asset that records what the saver asks of it.
class ProbeAsset final : public game::IProgressAsset {
public:
    explicit ProbeAsset(std::vector<std::string>& log, std::string name)
        : _log(log), _name(std::move(name)) {}
    void Load(const engine::ISaveStore&) override { _log.push_back(_name + " load"); }
    void Reset() override { _log.push_back(_name + " reset"); }
    void SubscribeSaving(engine::ISaveStore&) override { _log.push_back(_name + " subscribe"); }
    void UnsubscribeSaving() override { _log.push_back(_name + " unsubscribe"); }

private:
    // The probes of a test share one log, which shows the order of calls across assets and not
    // just within one. It is held by reference and must outlive them.
    std::vector<std::string>& _log;
    std::string _name;
};

struct ProgressSaverTest : gametest::GameWorldFixture {
    CountingStore store;
    GameLoop loop;
    std::vector<std::string> assetLog;

    ProgressSaverTest() {
        // This short progression is the base for the expected queues in the tests: what is still
        // to do is this list, in this order, without the passed targets.
        loop.TargetsQueue = {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom, T::ShowCustomer};
        OpenScene();
    }
    // The store, the loop, the new-game flag and the probes are all set before the build scope
    // closes on return. The saver is already initialized when the caller gets it, without a Step,
    // so anything it needs at start must be set in here.
    game::ProgressSaver& Start(bool newGame = false, bool withProbes = false) {
        engine::World::BuildScope scope(world);
        auto& saver = world.CreateObject("ProgressSaver").AddComponent<game::ProgressSaver>();
        saver._store = &store;
        saver._gameLoop = &loop;
        saver._startNewGame = newGame;
        if (withProbes) {
            saver.AddAsset(std::make_unique<ProbeAsset>(assetLog, "wallet"));
            saver.AddAsset(std::make_unique<ProbeAsset>(assetLog, "animals"));
        }
        return saver;
    }
    void SaveLoop(T current, std::vector<T> queue, std::vector<T> passed) {
        store.SaveEnum(GameLoop::CurrentTargetSaveKey, current);
        store.SaveEnumList(GameLoop::CurrentTargetsQueueSaveKey, queue);
        store.SaveEnumList(GameLoop::PassedTargetsSaveKey, passed);
        // The three saves above were counted too; clearing the counter leaves only the saver's own
        // writes to be checked.
        store.writes = 0;
    }
};

} // namespace

TEST_F(ProgressSaverTest, AFirstStartResetsEverythingAndWritesNothing) {
    auto& saver = Start();
    EXPECT_TRUE(saver.IsInitialized()); // on creation
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    EXPECT_EQ(loop.CurrentTargetsQueue, loop.TargetsQueue);
    EXPECT_EQ(store.wipes, 1); // the new-game check wipes the empty store once more
    // Setting the loop to its starting values is not itself saved; the store stays empty until the
    // first change.
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(saver.Owner().GetScene().BuildIndex(), -1); // kept across loads
}

TEST_F(ProgressSaverTest, AssetsLoadResetAndSubscribeInTheirOrderAndLeaveOnDestroy) {
    auto& saver = Start(false, true);
    Step();
    // Each stage runs over all the assets before the next begins. Subscribing comes last, so the
    // values set by the resets cannot be written back as if they were progress.
    EXPECT_EQ(assetLog, (std::vector<std::string>{"wallet load", "animals load", "wallet reset",
                                                  "animals reset", "wallet subscribe", "animals subscribe"}));
    assetLog.clear();
    saver.Owner().Destroy();
    Step();
    EXPECT_EQ(assetLog, (std::vector<std::string>{"wallet unsubscribe", "animals unsubscribe"}));
    // With the saver destroyed, the loop can still change but nothing may reach the store.
    loop.SetNextTarget();
    EXPECT_EQ(store.writes, 0);
}

TEST_F(ProgressSaverTest, ARestartBeforeTheFirstPassWipesPartialProgress) {
    // The first target is current and nothing has been passed, which counts as a game not yet
    // begun, so even the part payment of 20 is dropped.
    SaveLoop(T::FoxRoom, loop.TargetsQueue, {});
    store.Save("room_to_pay_FoxRoom", 20);
    Start();
    Step();
    EXPECT_FALSE(store.Exists("room_to_pay_FoxRoom"));
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(ProgressSaverTest, ARestartAfterTheFirstPassRestoresTheLoopWithoutWriting) {
    SaveLoop(T::SettleToFoxRoom, {T::SettleToFoxRoom, T::ShowCustomer}, {T::FoxRoom, T::CatchAnimal});
    store.Save("room_to_pay_WolfRoom", 35);
    // The extra key was saved after SaveLoop cleared the counter, so it has to be cleared again.
    store.writes = 0;
    Start();
    Step();
    EXPECT_EQ(loop.CurrentTargetType, T::SettleToFoxRoom);
    EXPECT_EQ(loop.CurrentTargetsQueue, (std::vector<T>{T::SettleToFoxRoom, T::ShowCustomer}));
    EXPECT_EQ(loop.PassedTargets, (std::vector<T>{T::FoxRoom, T::CatchAnimal}));
    EXPECT_EQ(store.writes, 0);
    // Passed targets mark a game in progress: neither the loop nor the unrelated payment key may
    // be wiped.
    EXPECT_EQ(store.wipes, 0);
    EXPECT_EQ(store.LoadInt("room_to_pay_WolfRoom"), 35);

    // Every change writes the three keys; SetNextTarget changes twice.
    loop.SetNextTarget();
    EXPECT_EQ(store.writes, 6);
    EXPECT_EQ(store.LoadEnum<T>(GameLoop::CurrentTargetSaveKey), T::ShowCustomer);
    EXPECT_EQ(store.LoadEnumList<T>(GameLoop::CurrentTargetsQueueSaveKey), std::vector<T>{T::ShowCustomer});
    EXPECT_EQ(store.LoadEnumList<T>(GameLoop::PassedTargetsSaveKey),
              (std::vector<T>{T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom}));
}

TEST_F(ProgressSaverTest, NewGameWipesASavedRun) {
    SaveLoop(T::ShowCustomer, {T::ShowCustomer}, {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom});
    // The saved run has three passed targets and would otherwise be restored; the flag alone makes
    // it start over.
    Start(true);
    Step();
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    EXPECT_TRUE(loop.PassedTargets.empty());
    EXPECT_TRUE(store.Entries().empty());
}

// A saved loop whose values load but contradict each other is mended to a loop that can be played on, with
// one warning for each mend; nothing of the saved progress is wiped for it.
TEST_F(ProgressSaverTest, AContradictorySavedLoopIsMendedWithOneWarningEach) {
    using engine::SaveValue;
    // Save values take plain integers, which lets the cases store numbers such as 99 or -1 that
    // match no target.
    const int32_t fox = static_cast<int32_t>(T::FoxRoom), catchAnimal = static_cast<int32_t>(T::CatchAnimal),
                  settle = static_cast<int32_t>(T::SettleToFoxRoom),
                  show = static_cast<int32_t>(T::ShowCustomer);
    // In all the cases the mended queue ends up as the progression without the passed targets. For
    // the queue that lost targets, the saved 9999, -1, settle, settle, 0 shrinks to settle alone.
    // With only FoxRoom passed, three targets are still to do, so CatchAnimal and ShowCustomer are
    // the 2 reported as lacking and the queue is rebuilt with 3.
    struct Case {
        const char* name;
        SaveValue current, queue, passed;
        // A saved current target is kept if it is in the mended queue, even when it is not at the
        // front. Otherwise the front of that queue is used, or None when nothing is left to do.
        T expectedCurrent;
        // Of a repeated passed target the first one stays in its place: FoxRoom, CatchAnimal,
        // FoxRoom, SettleToFoxRoom loses its third entry.
        std::vector<T> expectedQueue, expectedPassed;
        // The queue is reported before the current target, as the case with two different mends
        // shows.
        std::vector<const char*> warnings; ///< a part of each warning, in order
    } cases[] = {
        {"an unknown current target",
         SaveValue::MakeEnum(99),
         SaveValue::MakeEnumList({show}),
         SaveValue::MakeEnumList({fox, catchAnimal, settle}),
         T::ShowCustomer,
         {T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom},
         {"\"GameLoop_CurrentTargetType\" holds the unknown target 99; using \"ShowCustomer\""}},
        {"an unreadable current target",
         SaveValue::MakeUnreadable("not a 32-bit integer"),
         SaveValue::MakeEnumList({settle, show}),
         SaveValue::MakeEnumList({fox, catchAnimal}),
         T::SettleToFoxRoom,
         {T::SettleToFoxRoom, T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal},
         {"is unreadable"}},
        {"None while the queue holds targets",
         SaveValue::MakeEnum(0),
         SaveValue::MakeEnumList({show}),
         SaveValue::MakeEnumList({fox, catchAnimal, settle}),
         T::ShowCustomer,
         {T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom},
         {"holds \"None\", which is not in the saved queue"}},
        {"a current target already passed",
         SaveValue::MakeEnum(catchAnimal),
         SaveValue::MakeEnumList({settle, show}),
         SaveValue::MakeEnumList({fox, catchAnimal}),
         T::SettleToFoxRoom,
         {T::SettleToFoxRoom, T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal},
         {"holds \"CatchAnimal\", which is not in the saved queue"}},
        {"None, unknown and repeated targets in the queue",
         SaveValue::MakeEnum(settle),
         SaveValue::MakeEnumList({0, settle, 77, settle, show}),
         SaveValue::MakeEnumList({fox, catchAnimal}),
         T::SettleToFoxRoom,
         {T::SettleToFoxRoom, T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal},
         {"\"GameLoop_CurrentTargetsQueue\": dropped None, the unknown target 77 and a second "
          "\"SettleToFoxRoom\""}},
        {"a repeated passed target",
         SaveValue::MakeEnum(show),
         SaveValue::MakeEnumList({show}),
         SaveValue::MakeEnumList({fox, catchAnimal, fox, settle}),
         T::ShowCustomer,
         {T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom},
         {"\"GameLoop_PassedTargets\": dropped a second \"FoxRoom\""}},
        {"an unreadable queue",
         SaveValue::MakeEnum(settle),
         SaveValue::MakeUnreadable("broken list"),
         SaveValue::MakeEnumList({fox, catchAnimal}),
         T::SettleToFoxRoom,
         {T::SettleToFoxRoom, T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal},
         {"\"GameLoop_CurrentTargetsQueue\" holds no list of targets; rebuilt"}},
        {"an empty queue under a current target",
         SaveValue::MakeEnum(show),
         SaveValue::MakeEnumList({}),
         SaveValue::MakeEnumList({fox, catchAnimal, settle}),
         T::ShowCustomer,
         {T::ShowCustomer},
         {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom},
         {"is empty while targets are still to do"}},
        // Unknown and repeated entries are dropped, and the targets the queue lost are put back, so the park
        // is not counted finished before its real end.
        {"a queue that lost targets",
         SaveValue::MakeEnum(settle),
         SaveValue::MakeEnumList({9999, -1, settle, settle, 0}),
         SaveValue::MakeEnumList({fox}),
         T::SettleToFoxRoom,
         {T::CatchAnimal, T::SettleToFoxRoom, T::ShowCustomer},
         {T::FoxRoom},
         {"dropped None, the unknown target 9999, the unknown target -1 and a second",
          "lacks 2 of the targets still to do; rebuilt as the targets not passed yet (3)"}},
        // The current target is mended to the first target of the progression, but targets were passed:
        // this is a game in progress, not a new one, and is not wiped.
        {"the first target current after passing others",
         SaveValue::MakeEnum(99),
         SaveValue::MakeEnumList({fox, settle}),
         SaveValue::MakeEnumList({catchAnimal}),
         T::FoxRoom,
         {T::FoxRoom, T::SettleToFoxRoom, T::ShowCustomer},
         {T::CatchAnimal},
         {"lacks 1 of the targets still to do", "holds the unknown target 99; using \"FoxRoom\""}},
        {"a finished loop stays finished",
         SaveValue::MakeEnum(0),
         SaveValue::MakeEnumList({}),
         SaveValue::MakeEnumList({fox, catchAnimal, settle, show}),
         T::None,
         {},
         {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom, T::ShowCustomer},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.inner.DeleteAll();
        // Injected as raw values because the typed saves cannot express an unreadable entry.
        store.inner.Inject(GameLoop::CurrentTargetSaveKey, c.current);
        store.inner.Inject(GameLoop::CurrentTargetsQueueSaveKey, c.queue);
        store.inner.Inject(GameLoop::PassedTargetsSaveKey, c.passed);
        // An unrelated key that would vanish if a mend were handled by wiping the store.
        store.Save("room_to_pay_WolfRoom", 35);
        // Cleared after the save above, which counts as a write.
        store.writes = store.wipes = 0;
        logLines.clear();
        // The same loop object serves all the cases and still holds the previous one's values
        // here, so the load has to replace all three fields.
        auto& saver = Start();
        EXPECT_EQ(loop.CurrentTargetType, c.expectedCurrent);
        EXPECT_EQ(loop.CurrentTargetsQueue, c.expectedQueue);
        EXPECT_EQ(loop.PassedTargets, c.expectedPassed);
        EXPECT_EQ(store.wipes, 0);
        // A mend changes only the loop in memory; loading alone does not write the mended values
        // back.
        EXPECT_EQ(store.writes, 0);
        EXPECT_EQ(store.LoadInt("room_to_pay_WolfRoom"), 35);
        // Must stop the test on a mismatch, since the loop below indexes the log lines by the
        // number of expected warnings.
        ASSERT_EQ(logLines.size(), c.warnings.size());
        for (std::size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_NE(logLines[i].find(c.warnings[i]), std::string::npos) << logLines[i];
        // Removes this saver before the next case, so that two savers are never attached to the
        // same loop and store.
        saver.Owner().Destroy();
        Step();
    }
}

TEST_F(ProgressSaverTest, TheCorrectorRollsBackAHalfDoneSettling) {
    SaveLoop(T::SettleToFoxRoom, {T::SettleToFoxRoom, T::ShowCustomer}, {T::FoxRoom, T::CatchAnimal});
    // The saver is started before the corrector so that it is already listening when the roll-back
    // changes the loop.
    Start();
    Step();
    // The corrector gets its loop inside the build scope and has done its work when the lambda
    // returns; no Step is needed before the checks.
    auto correct = [&](const char* name) {
        engine::World::BuildScope scope(world);
        world.CreateObject(name).AddComponent<game::GameLoopCorrector>()._gameLoop = &loop;
    };
    correct("GameLoopCorrector");
    // The roll-back is saved like any change.
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    // CatchAnimal had been passed and returns to the front of the queue, so two targets still to
    // do become three.
    EXPECT_EQ(loop.CurrentTargetsQueue,
              (std::vector<T>{T::CatchAnimal, T::SettleToFoxRoom, T::ShowCustomer}));
    EXPECT_EQ(store.LoadEnum<T>(GameLoop::CurrentTargetSaveKey), T::CatchAnimal);

    // Any other target is left alone.
    correct("again");
    // A second corrector now finds CatchAnimal current and must not roll back further to FoxRoom.
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
}
