/*
 * Checks the names and order of the events that the analytics hook writes to a recording sink, the
 * rule that one hook at a time is the instance, and the start of two SDK wrappers. The fixture
 * opens a scene and wires hooks to its own sink and title table. A report from the hook becomes a
 * progression event followed by a design event of the same name. The SDK test goes through objects
 * reached by Get(), so its counts and log lines build up from step to step and the order of its
 * steps matters.
 */
#include "game/GameTestWorld.h"

#include "engine/platform/AnalyticsSink.h"
#include "game/SDK/AnalyticsHook.h"
#include "game/SDK/AttributionInitializer.h"
#include "game/SDK/AttributionSdk.h"
#include "game/SDK/GameTargetToEventTitleData.h"
#include "game/SDK/VantrelChecker.h"
#include "game/SDK/VantrelSdk.h"

using game::AnalyticsHook;

namespace {
struct AnalyticsTest : gametest::GameWorldFixture {
    engine::AnalyticsSink sink;
    // Only FoxRoom has a title, which leaves the other targets to show what happens without one.
    game::GameTargetToEventTitleData titles{{{game::GameTargetType::FoxRoom, "fox_room"}}};
    AnalyticsTest() { OpenScene(); }
    AnalyticsHook& MakeHook(const std::string& name = "AnalyticsHook") {
        auto& hook = world.CreateObject(name).AddComponent<AnalyticsHook>();
        // The sink and the titles are set after the component is added, so a hook from here can
        // report even before Initialize is called.
        hook._sink = &sink;
        hook._gameTargetToEventTitleData = &titles;
        return hook;
    }
};
} // namespace

TEST(AnalyticsNames, Formats) {
    EXPECT_EQ(AnalyticsHook::TargetEventName("fox_room", true), "Passed_target_fox_room");
    EXPECT_EQ(AnalyticsHook::TargetEventName("fox_room", false), "New_target_fox_room");
    EXPECT_EQ(AnalyticsHook::MoneyEventName(250, "Dollar"), "Total_money_Dollar_250");
    EXPECT_EQ(AnalyticsHook::MoneyEventName(0, "Diamond"), "Total_money_Diamond_0");
    // The amount is written as it is, with its sign and without clamping to zero.
    EXPECT_EQ(AnalyticsHook::MoneyEventName(-5, "Dollar"), "Total_money_Dollar_-5");
}

TEST_F(AnalyticsTest, InitializeOnlyOncePerRun) {
    EXPECT_EQ(AnalyticsHook::Instance(), nullptr);
    EXPECT_FALSE(AnalyticsHook::Initialized());
    AnalyticsHook& first = MakeHook();
    AnalyticsHook& second = MakeHook("other");
    first.Initialize();
    // The second call changes nothing: the first hook remains the instance.
    second.Initialize();
    EXPECT_EQ(AnalyticsHook::Instance(), &first);
    EXPECT_TRUE(AnalyticsHook::Initialized());
    first.Owner().Destroy();
    // The instance is cleared once the destruction has gone through. The second hook is still
    // alive but does not take over.
    Step();
    EXPECT_EQ(AnalyticsHook::Instance(), nullptr);
}

TEST_F(AnalyticsTest, EventsCarryTheirStatusesAndNames) {
    AnalyticsHook& hook = MakeHook();
    hook.Initialize();
    hook.GameTargetEvent(game::GameTargetType::FoxRoom, false);
    hook.MoneyEvent(250, "Dollar");
    hook.GameLoopFinishEvent();
    using K = engine::AnalyticsEvent::Kind;
    using S = engine::ProgressionStatus;
    // Three calls give six events, in pairs. The status is compared only for progression events;
    // the Undefined in the design rows just fills the tuple.
    const std::vector<std::tuple<K, S, std::string>> expected = {
        {K::Progression, S::NewTarget, "New_target_fox_room"},
        {K::Design, S::Undefined, "New_target_fox_room"},
        {K::Progression, S::Money, "Total_money_Dollar_250"},
        {K::Design, S::Undefined, "Total_money_Dollar_250"},
        {K::Progression, S::Complete, "Game_loop_finished"},
        {K::Design, S::Undefined, "Game_loop_finished"}};
    // Stops the test on a wrong count, because the loop below indexes the sink by the expected
    // size.
    ASSERT_EQ(sink.Events().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sink.Events()[i].Type, std::get<0>(expected[i])) << i;
        if (std::get<0>(expected[i]) == K::Progression) {
            EXPECT_EQ(sink.Events()[i].Status, std::get<1>(expected[i]));
        }
        EXPECT_EQ(sink.Events()[i].Name, std::get<2>(expected[i]));
    }
}

TEST_F(AnalyticsTest, ATargetWithoutATitleIsReportedByName) {
    AnalyticsHook& hook = MakeHook();
    hook.GameTargetEvent(game::GameTargetType::RhinoRoom, true);
    ASSERT_EQ(sink.Events().size(), 2u);
    // The enum's own name replaces the missing title, so the event is still sent, and the log
    // names the target that lacks one.
    EXPECT_EQ(sink.Events()[0].Name, "Passed_target_RhinoRoom");
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("RhinoRoom"), std::string::npos);
}

TEST_F(AnalyticsTest, SdkStandInsStartAndTheCheckerLogsInGreen) {
    world.CreateObject("attr").AddComponent<game::AttributionInitializer>();
    EXPECT_TRUE(game::AttributionSdk::Get().IsInitialized());
    EXPECT_EQ(game::AttributionSdk::Get().Activations(), 1);
    world.CreateObject("attr2").AddComponent<game::AttributionInitializer>(); // already initialised
    // The second initializer finds the SDK initialised and still activates it, taking the count
    // from 1 to 2.
    EXPECT_EQ(game::AttributionSdk::Get().Activations(), 2);

    // Not yet initialised: the checker waits for the SDK's event.
    auto& checker = world.CreateObject("checker").AddComponent<game::VantrelChecker>();
    EXPECT_TRUE(logLines.empty());
    game::VantrelSdk::Get().CompleteInitialization();
    // The comparison covers the whole log, so an extra line from the checker would fail as well.
    EXPECT_EQ(logLines, std::vector<std::string>{"<color=green>Zarnik Initialized</color>"});
    // Initialised already: it logs at once. A destroyed checker has left the event.
    world.CreateObject("checker2").AddComponent<game::VantrelChecker>();
    EXPECT_EQ(logLines.size(), 2u);
    checker.Owner().Destroy();
    Step();
    // The second checker is still alive, so a count of 0 also shows that it holds no subscription.
    EXPECT_EQ(game::VantrelSdk::Get().Initialized.SubscriberCount(), 0u);
}
