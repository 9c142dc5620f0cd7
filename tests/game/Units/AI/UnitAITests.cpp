/*
 * Drives small test units through a simulated world to check how a UnitAI switches states, reports
 * arrivals, swaps its model, moves up in a cashier's queue and gets removed. The fixture builds a
 * unit with two states that write their number into a log shared through a global pointer, a
 * paying state if a desk is given, and a walk to a destroy point. An arrival travels from
 * MoveCompleted to whichever state is active at that moment. Tests give orders, advance time with
 * Step or Seconds, then read the log, the arrivals, the queue places or the wallet.
 */
#include "VisitorTestScene.h"

#include "game/ModelsStyleCode/ModelsStyleSettings.h"
#include "game/Units/AI/GlobalStates/MoveToCashierGlobalState.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/AI/UnitModel.h"
#include "game/Units/AI/UnitsDestroyer.h"
#include "game/Units/UnitModelsData.h"

#include <gtest/gtest.h>

using namespace visitortest;

namespace {

// Points at the running fixture's log. AddState builds the logging states without arguments, so
// this is how they reach it.
std::vector<std::string>* gLog = nullptr;

// The number makes each instance a separate type, which Enter and IsActive need to tell the states
// apart, and it marks the entries: LoggingState<2> writes "enter2" and "exit2".
template <int N> struct LoggingState : IState {
    std::vector<Vector3> arrivals;
    void Enter() override { gLog->push_back("enter" + std::to_string(N)); }
    void Update() override {}
    // Arrivals stay out of the shared log and leave the state active, so one state can collect
    // several reports.
    void OnMoveComplete(const Vector3& p) override { arrivals.push_back(p); }
    void Exit() override { gLog->push_back("exit" + std::to_string(N)); }
};
using StateA = LoggingState<1>;
using StateB = LoggingState<2>;

/// A unit with two logging states, a queue state at a desk and a walk to a destroy point.
class TestUnit : public UnitAI {
public:
    struct Paying : MoveToCashierGlobalState {
        using MoveToCashierGlobalState::MoveToCashierGlobalState;
        int payments = 0;
        // The whole payment runs in one call without a pay delay, so a served head has paid and
        // stands in StateB when this returns. The switch comes last because it ends this state.
        void StartPayProcess() override {
            StopWaitingForWorker();
            Pay();
            EnterNextState();
        }
        // The count tells a payment apart from merely leaving the queue, since the desk's amount
        // drops back to 0 once the keeper has taken the cash.
        void Pay() override {
            ++payments;
            _cashier->Pay(10, _unit);
        }
        void EnterNextState() override { _unit.Enter<StateB>(); }
    };

    // Has to run before the first Enter, because it adds the states. Without a desk there is no
    // Paying state, so Enter or GetState for it is meant for units built with one.
    void Build(Cashier* cashier, const Vector3& destroyAt) {
        Init();
        AddState<StateA>();
        AddState<StateB>();
        if (cashier) AddState<Paying>(*this, *cashier);
        AddState<MoveToDestroyPointState>(*this, destroyAt);
    }
    void OnEnable() override {
        UnitAI::OnEnable();
        // The active state is looked up when the report comes, not when the move was ordered. It
        // is null until the first Enter, hence the check.
        _token = MoveCompleted.Subscribe([this](const Vector3& p) {
            if (IState* s = ActiveState()) s->OnMoveComplete(p);
        });
    }
    void OnDisable() override {
        UnitAI::OnDisable();
        // Gives back the subscription made in OnEnable. Otherwise a unit switched off and on again
        // would hold two and record an arrival twice.
        MoveCompleted.Unsubscribe(_token);
    }
    int destroyCalls = 0;
    void Destroy() override {
        ++destroyCalls;
        UnitAI::Destroy();
    }

private:
    EventToken _token;
};

struct UnitAITest : VisitorWorld {
    std::vector<std::string> log;
    ModelsStyleSettings style; // shared assets outlive the units
    UnitModelsData models;
    UnitAITest() { gLog = &log; }
    ~UnitAITest() override { gLog = nullptr; }
    TestUnit& Unit(const Vector3& at, Cashier* cashier = nullptr, const Vector3& destroyAt = {8, 0, 8}) {
        TestUnit& u = MakeUnit<TestUnit>(world, at);
        u.Build(cashier, destroyAt);
        return u;
    }
};

// Entering StateB from StateB is not skipped: it runs exit2 and then enter2. The first Enter has
// no state to leave, so the log starts with enter1.
TEST_F(UnitAITest, TransitionsExitTheOldStateBeforeEnteringAndReenterTheSameClass) {
    TestUnit& u = Unit({0, 0, 0});
    EXPECT_EQ(u.ActiveState(), nullptr);
    u.Enter<StateA>();
    u.Enter<StateB>();
    u.Enter<StateB>();
    EXPECT_EQ(log, (std::vector<std::string>{"enter1", "exit1", "enter2", "exit2", "enter2"}));
    EXPECT_TRUE(u.IsActive<StateB>());
    // A unit removed while in a state leaves it.
    world.Destroy(u.Owner());
    Step();
    // The last entry before the removal was enter2, so exit2 at the end must come from the removal
    // itself.
    EXPECT_EQ(log.back(), "exit2");
}

TEST_F(UnitAITest, ArrivalIsReportedOnceWithTheOrderedTarget) {
    TestUnit& u = Unit({-6, 0, 0});
    StateA& a = u.Enter<StateA>();
    Step();
    u.MoveTo({-2, 0, 1});
    // The first target is about 4 m away, and ten frames leave that order unfinished when the next
    // one comes.
    Step(10);
    // The second order replaces the first before it arrives: one report, for the second target.
    u.MoveTo({4, 0, -3});
    Seconds(5);
    ASSERT_EQ(a.arrivals.size(), 1u);
    // The report carries the ordered target exactly, while the unit itself may stop a little
    // short, hence the 0.3 m of play for its position below.
    EXPECT_FLOAT_EQ(a.arrivals[0].x, 4.0f);
    EXPECT_FLOAT_EQ(a.arrivals[0].z, -3.0f);
    EXPECT_NEAR(u.GetTransform().Position().x, 4.0f, 0.3f);
    Seconds(1);
    EXPECT_EQ(a.arrivals.size(), 1u);
    // An order to where it already stands still gets its report.
    u.MoveTo(u.GetTransform().Position());
    Step(5);
    EXPECT_EQ(a.arrivals.size(), 2u);
}

TEST_F(UnitAITest, ADisabledAgentReportsNoArrivalAndShowsNoRun) {
    TestUnit& u = Unit({-6, 0, 0});
    auto& animator = u.Owner().AddComponent<Animator>();
    animator.SetController(std::make_shared<AnimatorController>([] {
        AnimatorController c("test");
        c.AddBool(UnitAnimator::IsRunning);
        c.AddState("idle");
        return c;
    }()));
    u.GetUnitAnimator()->SetAnimator(&animator);
    StateA& a = u.Enter<StateA>();
    u.MoveTo({4, 0, 0});
    Step(10);
    // Checked while the unit runs, so that the false found after switching the agent off shows a
    // change and not a flag that was never set.
    EXPECT_TRUE(animator.GetBool(UnitAnimator::IsRunning));
    u.Agent()->SetEnabled(false);
    Seconds(4);
    EXPECT_FALSE(animator.GetBool(UnitAnimator::IsRunning));
    EXPECT_TRUE(a.arrivals.empty());
    // The order stays open: a disabled agent counts neither as arrived nor as done.
    EXPECT_FALSE(u.IsMovementCompleted());
}

TEST_F(UnitAITest, TheStyleSwitchSwapsTheShownModelAndItsDriverAtOnce) {
    models.Models.push_back({"Second", [](SceneObject& root) {
                                 auto& driver = root.AddComponent<UnitAnimator>();
                                 auto& hold = root.GetWorld().CreateObject("Hold", &root.GetTransform());
                                 auto& m = root.AddComponent<UnitModel>();
                                 m.Animator = driver;
                                 m.CustomerHoldingPoint = hold.GetTransform();
                                 // The root doubles in size while the holding point below it
                                 // should keep its world size, so its local scale has to become 1
                                 // / 2 = 0.5, as checked further down.
                                 root.GetTransform().SetLocalScale(Vector3(2));
                             }});
    TestUnit* u = nullptr;
    {
        World::BuildScope scope(world);
        auto& o = world.CreateObject("Unit");
        o.AddComponent<NavMeshAgent>();
        o.AddComponent<UnitAnimator>();
        auto& model = world.CreateObject("Model", &o.GetTransform());
        u = &o.AddComponent<TestUnit>();
        UnitAI::References refs;
        refs.DefaultModel = &model.GetTransform();
        refs.ModelsStyleSettings = &style;
        refs.UnitModelsData = &models;
        u->SetReferences(refs);
    }
    u->Build(nullptr, {});
    Transform* first = u->Model();
    ASSERT_NE(first, nullptr);
    // The first model is driven by the UnitAnimator on the unit's own object; the second brings
    // its own on its root, so a switch has to change the driver too.
    EXPECT_EQ(u->GetUnitAnimator(), u->GetComponent<UnitAnimator>());
    Transform* second = u->GetTransform().Find("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Owner().ActiveSelf());
    // What a carried animal sits on keeps its own size on the scaled-up model.
    EXPECT_FLOAT_EQ(second->Find("Hold")->LocalScale().x, 0.5f);

    // No Step follows, so the model, its visibility and the driver must all have changed inside
    // this call. With two models, the second change leads back to the first.
    style.ChangeModelsStyle();
    EXPECT_EQ(u->Model(), second);
    EXPECT_TRUE(second->Owner().ActiveSelf());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(u->GetUnitAnimator(), second->Owner().GetComponent<UnitAnimator>());
    style.ChangeModelsStyle();
    EXPECT_EQ(u->Model(), first);
}

TEST_F(UnitAITest, AQueueOfThreeMovesUpOnePlaceEachTimeTheHeadIsFreed) {
    Cashier& desk = Desk({0, 0, 4});
    std::vector<TestUnit*> units;
    for (int i = 0; i < 3; ++i) {
        units.push_back(&Unit({-6.0f + static_cast<float>(i), 0, -6}, &desk));
        units.back()->Enter<TestUnit::Paying>();
        Step(20); // they arrive in this order
    }
    Seconds(5);
    // Fetches the state whether or not it is active, so a unit's payments can still be read after
    // it has moved on to StateB.
    auto pay = [&](int i) -> TestUnit::Paying& { return units[i]->GetState<TestUnit::Paying>(); };
    const auto& points = desk.QueuePoints->Points;
    EXPECT_EQ(pay(0).QueuePoint(), points[0].Get());
    EXPECT_EQ(pay(1).QueuePoint(), points[1].Get());
    EXPECT_EQ(pay(2).QueuePoint(), points[2].Get());
    // Nobody serves the desk: the head waits.
    EXPECT_TRUE(pay(0).IsWaitingForWorker());
    EXPECT_EQ(pay(0).payments, 0);
    EXPECT_EQ(desk.Amount, 0);

    // The head leaves the queue without paying (another state).
    units[0]->Enter<StateA>();
    // Read without a Step in between: leaving the state frees the place and moves the others up
    // within the same call. Only the walking takes time.
    EXPECT_EQ(pay(1).QueuePoint(), points[0].Get());
    EXPECT_EQ(pay(2).QueuePoint(), points[1].Get());
    EXPECT_TRUE(points[2]->Available());
    Seconds(3);
    EXPECT_TRUE(pay(1).IsWaitingForWorker());

    // The keeper walks in: the new head pays at once and leaves, and the last moves up to the head.
    SceneObject& keeper = Keeper({0, 0, -8});
    Step(2);
    keeper.GetTransform().SetPosition({0, 0, 4});
    Step(2);
    EXPECT_TRUE(desk.IsWorkerInZone());
    EXPECT_EQ(pay(1).payments, 1);
    EXPECT_TRUE(units[1]->IsActive<StateB>());
    EXPECT_EQ(pay(2).QueuePoint(), points[0].Get());
    Seconds(3);
    EXPECT_EQ(pay(2).payments, 1);
    Seconds(2);
    // Two units paid 10 each. The first left for StateA without paying and adds nothing.
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 20);
    EXPECT_EQ(desk.Amount, 0);
    for (const auto& p : points)
        EXPECT_TRUE(p->Available());
}

TEST_F(UnitAITest, AUnitOnItsWayOutIsRemovedByTheDestroyerZoneOrOnArrival) {
    {
        World::BuildScope scope(world);
        auto& zone = world.CreateObject("Exit");
        zone.GetTransform().SetPosition({6, 0, 0});
        auto& box = zone.AddComponent<BoxCollider>();
        box.IsTrigger = true;
        // Centred on x = 6, the box reaches from x = 5 to 7 and from z = -4 to 4, so walks to x =
        // 8 along z = 0 and z = 2 both cross it.
        box.Size = {2, 2, 8};
        box.Center = {0, 1, 0};
        zone.AddComponent<UnitsDestroyer>().SetZone(zone.AddComponent<TriggerListener>());
    }
    // Walking through the zone before it is on its way out does nothing.
    TestUnit& visitor = Unit({0, 0, 0}, nullptr, {-8, 0, 0});
    visitor.Enter<StateA>();
    visitor.MoveTo({8, 0, 0});
    Seconds(4);
    EXPECT_EQ(visitor.destroyCalls, 0);
    // Leaving through it.
    TestUnit& leaver = Unit({0, 0, 2}, nullptr, {8, 0, 2});
    // Taken before the unit sets off, since the plain reference must not be used once the unit is
    // gone. The Ref turns false instead.
    Ref<SceneObject> leaverRef(leaver.Owner());
    leaver.Enter<MoveToDestroyPointState>();
    EXPECT_TRUE(leaver.Destroyable());
    Seconds(4);
    EXPECT_FALSE(leaverRef);
    // Leaving where no zone stands: removed on arrival at the destroy point.
    Ref<SceneObject> visitorRef(visitor.Owner());
    visitor.Enter<MoveToDestroyPointState>();
    Seconds(6);
    EXPECT_FALSE(visitorRef);
}

} // namespace
