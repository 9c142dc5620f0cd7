/*
 * Drives a loop that works through a queue of targets and checks the loop's own state, the order
 * of its events and the analytics sent for them. The fixture records loop events in a log, while
 * analytics stay in the sink and are read through Analytics(). Tests that step through a queue
 * begin with Start, which resets the loop and empties both records, so the expectations cover only
 * the calls that follow.
 */
#include "game/GameTestWorld.h"

#include "engine/platform/AnalyticsSink.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/SDK/AnalyticsHook.h"
#include "game/SDK/GameTargetToEventTitleData.h"

using game::GameLoop;
using game::GameTargetType;
using T = game::GameTargetType;

namespace {

/// A loop with an initialised analytics hook; every loop event and analytics event lands in one log.
struct GameLoopTest : gametest::GameWorldFixture {
    GameLoop loop;
    game::GameTargetToEventTitleData titles;
    engine::AnalyticsSink sink;
    std::vector<std::string> log;

    GameLoopTest() {
        // Starts at 1 to leave None without a title. The t_ prefix makes a title differ from the
        // enum name, so an analytics name such as Passed_target_t_FoxRoom proves that the table
        // was used.
        for (int i = 1; i < game::GameTargetTypeCount; ++i) {
            const auto t = static_cast<GameTargetType>(i);
            titles.Data.push_back({t, "t_" + std::string(game::ToString(t))});
        }
        OpenScene();
        auto& hook = world.CreateObject("AnalyticsHook").AddComponent<game::AnalyticsHook>();
        hook._gameTargetToEventTitleData = &titles;
        hook._sink = &sink;
        hook.Initialize();

        loop.NewTargetSet.Subscribe([this](T t) { log.push_back("NewTargetSet " + Name(t)); });
        loop.Passed.Subscribe([this](T t) { log.push_back("Passed " + Name(t)); });
        loop.Finished.Subscribe([this] { log.push_back("Finished"); });
        loop.Changed.Subscribe([this] { log.push_back("Changed"); });
    }
    static std::string Name(T t) { return std::string(game::ToString(t)); }
    void Start(std::vector<T> queue) {
        // The queue must be in place before ResetProgress, which fills CurrentTargetsQueue from
        // it. The reset raises Changed, so the records are cleared last.
        loop.TargetsQueue = std::move(queue);
        loop.ResetProgress();
        log.clear();
        sink.ClearEvents();
    }
    std::vector<std::string> Analytics() const {
        std::vector<std::string> out;
        for (const auto& e : sink.Events())
            out.push_back(e.Type == engine::AnalyticsEvent::Kind::Design
                              ? "design " + e.Name
                              : std::string(engine::ProgressionStatusName(e.Status)) + " " + e.Name);
        return out;
    }
};

} // namespace

TEST_F(GameLoopTest, TheTargetTypesKeepTheirSavedValuesAndNames) {
    EXPECT_EQ(game::GameTargetTypeCount, 46);
    // Fixed pairs catch a shift that the round trip below cannot: if an entry were inserted in the
    // middle, every later name would still parse back to its own new number.
    const std::vector<std::pair<int, std::string>> spots = {{0, "None"},
                                                            {1, "FoxRoom"},
                                                            {14, "GiraffeRoomExtension"},
                                                            {15, "CatchAnimal"},
                                                            {18, "CashierAI"},
                                                            {24, "FirstTakeCash"},
                                                            {31, "Transport"},
                                                            {32, "SettleToFoxRoom"},
                                                            {33, "ShowBus"},
                                                            {37, "ParasaurRoom"},
                                                            {42, "VeloceraptusRoomExtension"},
                                                            {43, "RhinoRoom"},
                                                            {44, "RhinoRoomExtension"},
                                                            {45, "ShowInventoryUpgrade"}};
    for (const auto& [value, name] : spots) {
        EXPECT_EQ(game::ToString(static_cast<T>(value)), name);
        EXPECT_EQ(game::ParseEnum<game::GameTargetType>(name), static_cast<T>(value));
    }
    for (int i = 0; i < game::GameTargetTypeCount; ++i)
        EXPECT_EQ(static_cast<int>(*game::ParseEnum<game::GameTargetType>(game::ToString(static_cast<T>(i)))),
                  i);
    // One past the last value gives an empty name, and parsing is case-sensitive.
    EXPECT_EQ(game::ToString(static_cast<T>(46)), "");
    EXPECT_FALSE(game::ParseEnum<game::GameTargetType>("foxroom"));
}

TEST_F(GameLoopTest, AOneTargetQueueFinishesInOrder) {
    Start({T::FoxRoom});
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    // Each half of the step ends with its own Changed. With nothing left in the queue, Finished
    // takes the place of NewTargetSet.
    loop.SetNextTarget();
    EXPECT_EQ(log, (std::vector<std::string>{"Passed FoxRoom", "Changed", "Finished", "Changed"}));
    EXPECT_EQ(loop.CurrentTargetType, T::None);
    EXPECT_TRUE(loop.CurrentTargetsQueue.empty());
    EXPECT_EQ(loop.PassedTargets, std::vector<T>{T::FoxRoom});
    // Passing and finishing each send two analytics events with one name, a progression event and
    // then a design event; Changed sends none.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{
                               "TargetPassed Passed_target_t_FoxRoom", "design Passed_target_t_FoxRoom",
                               "Complete Game_loop_finished", "design Game_loop_finished"}));
}

TEST_F(GameLoopTest, SetNextTargetPassesThenAnnouncesTheNextOne) {
    Start({T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom});
    // The current target stays at the front of CurrentTargetsQueue, so the next one is its second
    // entry.
    EXPECT_EQ(loop.NextTargetType(), T::CatchAnimal);
    loop.SetNextTarget();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Passed FoxRoom", "Changed", "NewTargetSet CatchAnimal", "Changed"}));
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    EXPECT_EQ(loop.CurrentTargetsQueue, (std::vector<T>{T::CatchAnimal, T::SettleToFoxRoom}));
    EXPECT_EQ(Analytics(), (std::vector<std::string>{
                               "TargetPassed Passed_target_t_FoxRoom", "design Passed_target_t_FoxRoom",
                               "NewTarget New_target_t_CatchAnimal", "design New_target_t_CatchAnimal"}));
    loop.SetNextTarget();
    EXPECT_FALSE(loop.NextTargetType());
}

TEST_F(GameLoopTest, AnEarlyPassStrikesTheTargetAndItsTurnNeverComes) {
    Start({T::FoxRoom, T::CatchAnimal, T::HeroMoveSpeedUpgrade, T::WolfRoom});
    // Passing a target that is not current only takes it out of the queue: FoxRoom stays current,
    // so no NewTargetSet is raised.
    loop.SetTargetPassed(T::HeroMoveSpeedUpgrade);
    EXPECT_EQ(log, (std::vector<std::string>{"Passed HeroMoveSpeedUpgrade", "Changed"}));
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"TargetPassed Passed_target_t_HeroMoveSpeedUpgrade",
                                                     "design Passed_target_t_HeroMoveSpeedUpgrade"}));
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    EXPECT_TRUE(loop.IsPassed(T::HeroMoveSpeedUpgrade));
    EXPECT_EQ(loop.CurrentTargetsQueue, (std::vector<T>{T::FoxRoom, T::CatchAnimal, T::WolfRoom}));

    log.clear();
    sink.ClearEvents();
    loop.SetTargetPassed(T::HeroMoveSpeedUpgrade); // twice: nothing
    loop.SetTargetPassed(T::None);
    loop.SetTargetPassed(T::RhinoRoom); // not queued
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sink.Events().empty());

    // FoxRoom and CatchAnimal are passed, and WolfRoom follows directly because the struck target
    // has already left the queue. PassedTargets lists targets in the order they were passed, not
    // in queue order.
    loop.SetNextTarget();
    loop.SetNextTarget();
    EXPECT_EQ(loop.CurrentTargetType, T::WolfRoom);
    EXPECT_EQ(loop.PassedTargets, (std::vector<T>{T::HeroMoveSpeedUpgrade, T::FoxRoom, T::CatchAnimal}));
    for (const std::string& e : Analytics())
        EXPECT_EQ(e.find("HeroMoveSpeedUpgrade"), std::string::npos) << e;
}

TEST_F(GameLoopTest, RollBackMakesThePreviousTargetCurrentWithoutAnalytics) {
    Start({T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom});
    loop.SetNextTarget();
    loop.SetNextTarget();
    log.clear();
    sink.ClearEvents();

    // The last passed target moves from the end of PassedTargets to the front of the queue and is
    // announced again.
    loop.RollBackTarget();
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    EXPECT_EQ(loop.CurrentTargetsQueue, (std::vector<T>{T::CatchAnimal, T::SettleToFoxRoom}));
    EXPECT_EQ(loop.PassedTargets, std::vector<T>{T::FoxRoom});
    EXPECT_EQ(log, (std::vector<std::string>{"NewTargetSet CatchAnimal", "Changed"}));
    EXPECT_TRUE(sink.Events().empty());

    loop.RollBackTarget();
    loop.RollBackTarget(); // nothing passed any more: nothing happens
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    EXPECT_TRUE(loop.PassedTargets.empty());
    // Two events from each of the two rollbacks that did something, none from the third.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(GameLoopTest, UnSetTargetAsPassedRaisesNothing) {
    Start({T::FoxRoom, T::CatchAnimal});
    loop.SetNextTarget();
    log.clear();
    // Unlike RollBackTarget, this puts the target back at the front of the queue without making it
    // current, so afterwards the front is FoxRoom while CurrentTargetType is still CatchAnimal.
    loop.UnSetTargetAsPassed(T::FoxRoom);
    loop.UnSetTargetAsPassed(T::None);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(loop.CurrentTargetsQueue, (std::vector<T>{T::FoxRoom, T::CatchAnimal}));
    EXPECT_TRUE(loop.PassedTargets.empty());
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal); // untouched
}

TEST_F(GameLoopTest, ResetAfterTheEndBringsTheWholeQueueBackQuietly) {
    Start({T::FoxRoom, T::CatchAnimal});
    loop.SetNextTarget();
    loop.SetNextTarget();
    ASSERT_EQ(loop.CurrentTargetType, T::None);
    log.clear();
    sink.ClearEvents();
    // Passing targets shrinks CurrentTargetsQueue but leaves TargetsQueue whole, which is what the
    // reset restores from. It raises one Changed and no NewTargetSet, so FoxRoom becomes current
    // without being announced.
    loop.ResetProgress();
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    EXPECT_EQ(loop.CurrentTargetsQueue, (std::vector<T>{T::FoxRoom, T::CatchAnimal}));
    EXPECT_TRUE(loop.PassedTargets.empty());
    EXPECT_EQ(log, std::vector<std::string>{"Changed"});
    EXPECT_TRUE(sink.Events().empty());
}

TEST_F(GameLoopTest, ListQueriesAndActivation) {
    // No Start here: the queries read the assigned lists, and with nothing passed IsPassed is
    // false.
    loop.HeroUpgradeGameTargets = {T::HeroCatchSpeedUpgrade};
    loop.BeforehandPassableTargets = {T::CashierAI};
    EXPECT_TRUE(loop.IsHeroUpgrade(T::HeroCatchSpeedUpgrade));
    EXPECT_FALSE(loop.IsHeroUpgrade(T::CashierAI));
    EXPECT_TRUE(loop.IsBeforehandPassable(T::CashierAI));
    EXPECT_FALSE(loop.IsBeforehandPassable(T::FoxRoom));
    EXPECT_FALSE(loop.IsPassed(T::FoxRoom));
}

TEST_F(GameLoopTest, AHandlerThatPassesItselfRunsInsideTheRaise) {
    Start({T::FoxRoom, T::ShowCustomer, T::WolfRoom});
    // SetNextTarget is entered again while the outer call is still raising NewTargetSet for
    // ShowCustomer. The inner call passes ShowCustomer and raises the event for WolfRoom, which
    // the handler ignores, so the nesting ends there. When the outer call resumes it must not set
    // ShowCustomer back as current.
    auto token = loop.NewTargetSet.Subscribe([this](T t) {
        if (t == T::ShowCustomer) loop.SetNextTarget();
    });
    loop.SetNextTarget();
    EXPECT_EQ(loop.CurrentTargetType, T::WolfRoom);
    EXPECT_EQ(loop.PassedTargets, (std::vector<T>{T::FoxRoom, T::ShowCustomer}));
    loop.NewTargetSet.Unsubscribe(token);
}
