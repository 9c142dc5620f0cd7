/*
 * Steps Animators by 0.1 s at a time and checks the state they are in, what their parameters read
 * and which enter and exit notices they send. The fixture tests share one small controller: a test
 * sets parameters, steps the world with Frame, then compares the state and the shared log that the
 * recorders fill. The table-driven tests further down build a fresh controller for each case, and
 * those that need an animator step it directly with Advance. The first step only enters the
 * default state, so tests that depend on a current state take one step before they change
 * anything.
 */
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Mode = AnimatorCondition::Mode;

// Writes "enter:<state>" / "exit:<state>" for the states of the test controller.
class Recorder : public StateMachineBehaviour {
public:
    // Keeps a reference to the caller's log, so the log must outlive every animator that holds a
    // recorder; the state name is the recorder's own copy.
    Recorder(std::vector<std::string>& log, std::string state) : _log(log), _state(std::move(state)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        EXPECT_TRUE(s.IsName(_state));
        _log.push_back("enter:" + _state);
    }
    // The notice must describe the state being left, not the one coming next, which is why the
    // name is checked against this recorder's own state.
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override {
        EXPECT_TRUE(s.IsName(_state));
        // The suffix tells whether the state had run at all: "+" when some time had passed in it,
        // "0" when it was left before any step advanced it, as when Play is called right after the
        // state was entered.
        _log.push_back("exit:" + _state + (s.NormalizedTime > 0 ? "+" : "0"));
    }

private:
    std::vector<std::string>& _log;
    std::string _state;
};

struct AnimatorFixture : ::testing::Test {
    // Declared before the world on purpose of lifetime: members are destroyed in reverse order, so
    // the log is still there while the world and its animators' recorders go away.
    std::vector<std::string> log;
    World world{7};
    // Not owned: it points at the component inside the world and is set in SetUp.
    Animator* animator = nullptr;

    // Builds a new controller on each call: idle and run follow IsRunning, Fall interrupts from
    // any state and leads through standing-up back to idle, and Jump is reachable from idle alone.
    std::shared_ptr<AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>("Unit");
        c->AddBool("IsRunning").AddFloat("RunSpeed", 1).AddTrigger("Fall").AddTrigger("Jump");
        c->AddState("idle");
        // run's clock is multiplied by RunSpeed, whose default of 1 leaves it at normal pace until
        // a test changes it.
        c->AddState("run").SpeedParameter = "RunSpeed";
        c->AddState("fall", "", 0.5f, false);
        c->AddState("standing-up", "", 1.0f, false);
        c->AddState("jump", "", 0.5f, false);
        // Authored before idle -> jump, so when IsRunning and Jump both hold in idle, run is taken
        // and the Jump trigger stays set.
        c->AddTransition({"idle", "run", {{Mode::If, "IsRunning"}}});
        c->AddTransition({"run", "idle", {{Mode::IfNot, "IsRunning"}}});
        // An empty source name means any state.
        c->AddTransition({"", "fall", {{Mode::If, "Fall"}}});
        // No conditions, just an exit time of 1.0, which is one full length of the state: fall is
        // left once its 0.5 s have been played.
        c->AddTransition({"fall", "standing-up", {}, true, 1.0f});
        c->AddTransition({"standing-up", "idle", {}, true, 1.0f});
        c->AddTransition({"idle", "jump", {{Mode::If, "Jump"}}});
        c->AddTransition({"jump", "idle", {}, true, 1.0f});
        // jump gets no recorder, so entering or leaving it adds nothing to the log. The controller
        // stores a factory rather than a recorder, so each animator using it makes its own
        // instances, all writing to this fixture's log.
        for (const char* s : {"idle", "run", "fall", "standing-up"})
            c->AddBehaviour(s,
                            [this, name = std::string(s)] { return std::make_unique<Recorder>(log, name); });
        return c;
    }

    // Takes no step, so each test starts with an animator that has a controller but no current
    // state yet.
    void SetUp() override {
        auto& obj = world.CreateObject("unit");
        animator = &obj.AddComponent<Animator>();
        animator->SetController(MakeController());
    }
    // One frame is 0.1 s of game time; the step counts in the tests rely on it, for example 5
    // frames for the 0.5 s fall.
    void Frame(int n = 1) { world.RunFrames(n, 0.1f); }
};

} // namespace

TEST_F(AnimatorFixture, EntersDefaultStateOnFirstStepAndFollowsBoolParameters) {
    EXPECT_FALSE(animator->HasState());
    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    animator->SetBool("IsRunning", true);
    Frame();
    EXPECT_TRUE(animator->IsInState("run"));
    // Setting by hash must reach the same parameter that was set by name above.
    animator->SetBool(Animator::StringToHash("IsRunning"), false);
    Frame();
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter:idle", "exit:idle+", "enter:run", "exit:run+", "enter:idle"}));
}

TEST_F(AnimatorFixture, TriggerWaitsUntilConsumedAndAnyStateWins) {
    Frame();
    animator->SetBool("IsRunning", true); // both "idle -> run" and "any -> fall" hold in the same step
    animator->SetTrigger("Fall");
    EXPECT_TRUE(animator->IsTriggerSet("Fall"));
    Frame();
    EXPECT_TRUE(animator->IsInState("fall"));
    EXPECT_FALSE(animator->IsTriggerSet("Fall")); // consumed by the transition that used it

    // A trigger no transition of the current state can use stays set until one can.
    animator->SetBool("IsRunning", false);
    // IsRunning had to be cleared first, or idle would go to run instead of jump.
    animator->SetTrigger("Jump");
    // Fall ends after 5 steps and standing-up after 10 more, so idle is reached at step 15 and
    // jump at step 16. Jump would end at step 21, so 20 steps stop inside it.
    Frame(20); // fall (0.5 s) -> standing-up (1 s) -> idle -> jump
    EXPECT_TRUE(animator->IsInState("jump"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(AnimatorFixture, ExitTimeEndsOneShotStatesAndNoticesCarryTheLeftState) {
    Frame();
    animator->SetTrigger("Fall");
    Frame();
    // Drops the notices of idle and of entering fall, so the comparison below sees just the switch
    // made by the exit time.
    log.clear();
    Frame(4); // 0.4 s of a 0.5 s state: still falling
    EXPECT_TRUE(animator->IsInState("fall"));
    // The fifth step brings fall to 0.5 s, a normalized time of 1.0, which meets its exit time.
    Frame();
    EXPECT_TRUE(animator->IsInState("standing-up"));
    EXPECT_EQ(log, (std::vector<std::string>{"exit:fall+", "enter:standing-up"}));
}

TEST_F(AnimatorFixture, SpeedParameterScalesStateTime) {
    Frame();
    animator->SetBool("IsRunning", true);
    Frame();
    animator->SetFloat("RunSpeed", 2.5f);
    Frame(2);
    // Two steps of 0.1 s at speed 2.5 make 0.5 s, half of the 1 s length a state has when none is
    // given. The step that entered run added no time to it.
    EXPECT_NEAR(animator->CurrentStateInfo().NormalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 2.5f);
}

TEST_F(AnimatorFixture, UndeclaredAndMistypedParametersAreIgnored) {
    animator->SetBool("Healing", true);
    // IsRunning is declared as a bool, so neither a float nor a trigger write may change it; it
    // still reads false, and 0 when read as a float.
    animator->SetFloat("IsRunning", 3.0f);
    animator->SetTrigger("IsRunning");
    EXPECT_FALSE(animator->HasParameter("Healing"));
    EXPECT_FALSE(animator->GetBool("Healing"));
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(animator->GetFloat("IsRunning"), 0.0f);
}

// Readers that keep parameter slots read what the names read, and know when the slots went stale.
TEST_F(AnimatorFixture, ParameterSlotsReadLikeNamesUntilTheControllerIsSetAgain) {
    animator->SetBool("IsRunning", true);
    animator->SetFloat("RunSpeed", 1.75f);
    animator->SetTrigger("Jump");
    // A slot is looked up once from the name's hash and then read directly; an undeclared name
    // gives -1, which the slot readers accept and answer with false or 0.
    const int running = animator->ParameterSlot(Animator::StringToHash("IsRunning"));
    const int speed = animator->ParameterSlot(Animator::StringToHash("RunSpeed"));
    const int jump = animator->ParameterSlot(Animator::StringToHash("Jump"));
    const int healing = animator->ParameterSlot(Animator::StringToHash("Healing"));
    EXPECT_TRUE(animator->BoolAt(running));
    EXPECT_FLOAT_EQ(animator->FloatAt(speed), 1.75f);
    EXPECT_TRUE(animator->BoolAt(jump)); // a set trigger reads as true, as GetBool does
    EXPECT_EQ(healing, -1);
    EXPECT_FALSE(animator->BoolAt(healing));
    EXPECT_FLOAT_EQ(animator->FloatAt(healing), 0.0f);
    // Read with the wrong kind, as by name: a float is no bool and a bool no float.
    EXPECT_FALSE(animator->BoolAt(speed));
    EXPECT_FLOAT_EQ(animator->FloatAt(running), 0.0f);

    // The stamp tells a reader whether its kept slots still belong to this animator and
    // controller: it differs between animators, changes when a controller is set, and is not 0 on
    // an animator without a controller.
    const std::uint64_t stamp = animator->SlotStamp();
    auto& other = world.CreateObject("other").AddComponent<Animator>();
    EXPECT_NE(other.SlotStamp(), stamp);
    EXPECT_NE(other.SlotStamp(), 0u);
    auto reordered = std::make_shared<AnimatorController>("Other");
    // The same names in the other order: RunSpeed moves from second to first place, so a slot kept
    // from the old controller would now point at the wrong parameter.
    reordered->AddFloat("RunSpeed", 3).AddBool("IsRunning");
    reordered->AddState("idle");
    animator->SetController(reordered);
    EXPECT_NE(animator->SlotStamp(), stamp);
    EXPECT_NE(animator->ParameterSlot(Animator::StringToHash("RunSpeed")), speed);
    // Setting a controller starts from its own defaults: the 1.75 written earlier is gone and the
    // new default of 3 is read.
    EXPECT_FLOAT_EQ(animator->FloatAt(animator->ParameterSlot(Animator::StringToHash("RunSpeed"))), 3.0f);
}

TEST_F(AnimatorFixture, PlaySwitchesAtOnceAndUnknownNamesAreIgnored) {
    Frame();
    // No step follows, so the switch must happen inside the call. idle was entered in the frame
    // before and has had no time, hence "exit:idle0" below.
    animator->Play("standing-up");
    EXPECT_TRUE(animator->IsInState("standing-up"));
    animator->Play("no-such-state");
    EXPECT_TRUE(animator->IsInState("standing-up"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter:idle", "exit:idle0", "enter:standing-up"}));
}

TEST_F(AnimatorFixture, PlayFromInsideANoticeRunsAfterTheSwitch) {
    Frame();
    // Asks for another state while the switch to run is still being announced. The request is held
    // until that switch is complete, so the log shows run entered and then left with no time spent
    // in it, all within one frame.
    EventToken t = animator->StateEntered.Subscribe([this](const AnimatorStateInfo& s) {
        if (s.IsName("run")) animator->Play("fall");
    });
    animator->SetBool("IsRunning", true);
    Frame();
    EXPECT_TRUE(animator->IsInState("fall"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter:idle", "exit:idle+", "enter:run", "exit:run0", "enter:fall"}));
    animator->StateEntered.Unsubscribe(t);
}

TEST_F(AnimatorFixture, BehavioursArePerAnimatorAndMotionOverridesKeepStates) {
    auto base = MakeController();
    // The override yields a separate controller with the same states, transitions and behaviours,
    // in which run plays "stomp"; the base keeps its own motion, as the check on its second state,
    // run, shows.
    auto dino = base->WithMotionOverrides({{"run", "stomp"}}, "Dino");
    auto& other = world.CreateObject("dino").AddComponent<Animator>();
    other.SetController(dino);
    Frame();
    other.SetBool("IsRunning", true);
    Frame();
    EXPECT_EQ(other.CurrentStateName(), "run");
    EXPECT_EQ(other.CurrentMotion(), "stomp");
    // This animator was never told to run. A state added without a motion uses its own name as the
    // motion.
    EXPECT_EQ(animator->CurrentMotion(), "idle");
    EXPECT_EQ(base->States()[1].Motion, "run");
    // Both animators entered idle (one behaviour instance each), only the dinosaur left it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter:idle"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit:idle+"), 1);
}

// Each case makes one edit to a controller that is valid on its own, and the problem text must
// contain the case's fragment; an empty fragment means that no problem is expected.
TEST(AnimatorControllerTest, ValidateNamesTheBrokenPiece) {
    struct Case {
        const char* what;
        std::function<void(AnimatorController&)> edit;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"fine", [](AnimatorController&) {}, ""},
        {"unknown target",
         [](AnimatorController& c) {
             c.AddTransition({"idle", "swim", {}});
         },
         "unknown target"},
        {"unknown source",
         [](AnimatorController& c) {
             c.AddTransition({"fly", "idle", {}});
         },
         "unknown source"},
        {"unknown parameter",
         [](AnimatorController& c) {
             c.AddTransition({"idle", "idle", {{Mode::If, "Nope"}}});
         },
         "'Nope'"},
        {"float as bool",
         [](AnimatorController& c) {
             c.AddTransition({"idle", "idle", {{Mode::If, "Speed"}}});
         },
         "does not fit"},
        {"speed parameter not a float", [](AnimatorController& c) { c.AddState("x").SpeedParameter = "On"; },
         "speed parameter"},
    };
    for (const auto& tc : cases) {
        AnimatorController c("C");
        c.AddFloat("Speed").AddBool("On");
        c.AddState("idle");
        tc.edit(c);
        const std::string problem = c.Validate();
        // Handled apart because an empty fragment would be found in any text, so the search below
        // would pass even if Validate reported a problem.
        if (std::string(tc.fragment).empty())
            EXPECT_TRUE(problem.empty()) << tc.what << ": " << problem;
        else
            EXPECT_NE(problem.find(tc.fragment), std::string::npos) << tc.what << ": " << problem;
    }
}

TEST(AnimatorHashTest, StableAndDistinct) {
    EXPECT_EQ(Animator::StringToHash("standing-up"), Animator::StringToHash(std::string("standing-up")));
    // Upper and lower case count as different names.
    EXPECT_NE(Animator::StringToHash("drop"), Animator::StringToHash("Drop"));
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
}

// Which transition a step takes when several could: any-state ones first, then the current state's own,
// each in authoring order however the two kinds are interleaved; another state's transitions never; an
// any-state one into the current state only when it may restart it.
TEST(AnimatorTransitionOrderTest, AnyStateFirstThenOwnInAuthoringOrder) {
    auto make = [] {
        auto c = std::make_shared<AnimatorController>("Order");
        c->AddBool("X").AddBool("Y").AddBool("Z").AddBool("Again");
        for (const char* s : {"a", "b", "c", "d", "e"})
            c->AddState(s);
        c->AddTransition({"b", "e", {{Mode::If, "X"}}}); // another state's: never from a
        c->AddTransition({"a", "b", {{Mode::If, "X"}}});
        c->AddTransition({"", "a", {{Mode::If, "Again"}}}); // into a itself: not from a
        c->AddTransition({"", "c", {{Mode::If, "Y"}}});
        c->AddTransition({"a", "d", {{Mode::If, "X"}}}); // same test as a -> b, authored later
        c->AddTransition({"", "d", {{Mode::If, "Z"}}});
        AnimatorTransition restart{"", "a", {{Mode::If, "Again"}, {Mode::If, "Z"}}};
        // Lets this transition lead into the state that is already current, which the earlier
        // any-state one into a may not do. It also asks for Z, so Again alone does not satisfy it.
        restart.CanTransitionToSelf = true;
        c->AddTransition(restart);
        return c;
    };
    struct Case {
        const char* name;
        std::vector<const char*> set;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"nothing holds", {}, "a"},
        {"own transitions in order", {"X"}, "b"},
        {"any state wins over own", {"X", "Y"}, "c"},
        {"earlier any state wins", {"Y", "Z"}, "c"},
        {"a later any state still beats own", {"X", "Z"}, "d"},
        {"no restart without leave", {"Again"}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(3);
        auto& animator = world.CreateObject("o").AddComponent<Animator>();
        animator.SetController(make());
        animator.Advance(0.1f); // enters a
        ASSERT_TRUE(animator.IsInState("a"));
        for (const char* name : c.set)
            animator.SetBool(name, true);
        // Exactly one step, so that one choice is seen: with X set, a second step would carry the
        // animator on from b to e.
        animator.Advance(0.1f);
        EXPECT_TRUE(animator.IsInState(c.expected)) << animator.CurrentStateName();
    }
}

// Frames in which nothing holds are cheap, but whatever can make a transition hold afterwards still does
// on the next step: each kind of parameter change, a state's exit time coming round, another state.
TEST(AnimatorQuietFrames, EveryChangeThatCanMakeATransitionHoldIsSeen) {
    // Each case gives the controller a single transition, so reaching b can come from that one
    // alone.
    const struct {
        const char* what;
        AnimatorTransition transition;
        std::function<void(Animator&)> change; // after quiet frames in "a"
        int framesToB;                         // after the change
    } cases[] = {
        {"bool set", {"a", "b", {{Mode::If, "On"}}}, [](Animator& a) { a.SetBool("On", true); }, 1},
        {"float above a threshold",
         {"a", "b", {{Mode::Greater, "Speed", 2}}},
         [](Animator& a) { a.SetFloat("Speed", 1.5f), a.Advance(0.1f), a.SetFloat("Speed", 3); },
         1},
        {"float below a threshold",
         {"a", "b", {{Mode::Less, "Speed", -1}}},
         [](Animator& a) { a.SetFloat("Speed", -2); },
         1},
        {"trigger set", {"a", "b", {{Mode::If, "Go"}}}, [](Animator& a) { a.SetTrigger("Go"); }, 1},
        {"trigger set again after a reset",
         {"a", "b", {{Mode::If, "Go"}}},
         [](Animator& a) { a.SetTrigger("Go"), a.ResetTrigger("Go"), a.Advance(0.1f), a.SetTrigger("Go"); },
         1},
        {"exit time reached", {"a", "b", {}, true, 1.0f}, [](Animator&) {}, 6},
        {"another state whose transition holds",
         {"c", "b", {{Mode::If, "On"}}},
         [](Animator& a) { a.SetBool("On", true), a.Advance(0.1f), a.Play("c"); },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<AnimatorController>("Quiet");
        controller->AddBool("On").AddFloat("Speed", 0).AddTrigger("Go");
        // The length of 1 s fixes when the exit time case may fire.
        controller->AddState("a", "", 1.0f);
        controller->AddState("b");
        controller->AddState("c");
        controller->AddTransition(c.transition);
        World world{7};
        Animator& animator = world.CreateObject("unit").AddComponent<Animator>();
        animator.SetController(controller);
        // The first step enters a and the other four add 0.4 s. The exit time case therefore needs
        // 6 more steps to reach 1.0 s, which is its framesToB.
        for (int i = 0; i < 5; ++i)
            animator.Advance(0.1f);
        ASSERT_TRUE(animator.IsInState("a")) << "nothing holds yet";
        // Some changes take a step of their own, so that the deciding change again follows a step
        // in which nothing held: Speed goes to 1.5, under the threshold of 2, and to 3 only after
        // that step.
        c.change(animator);
        // Covers the steps before the expected one, in which b would be too early; with framesToB
        // of 1 the loop does not run.
        for (int i = 0; i < c.framesToB - 1; ++i) {
            animator.Advance(0.1f);
            ASSERT_FALSE(animator.IsInState("b")) << "too early, step " << i;
        }
        animator.Advance(0.1f);
        EXPECT_TRUE(animator.IsInState("b"));
    }
}
