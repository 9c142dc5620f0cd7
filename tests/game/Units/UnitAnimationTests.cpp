/*
 * Checks how units, emotes and pickable items move, by running a world in short frames and reading
 * the transforms back. For units, UnitAnimator writes parameters into the Animator, and
 * UnitPoseAnimator turns the Animator's state into offsets on the model. The emote tests count
 * what a template builds, which tells a shown emote from a delayed or refused one. The last tests
 * cover bobbing and spinning over time and bodies that fall along an axis of their own. Waits are
 * frame counts, 50 frames to the second.
 */
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "game/AnimatorCode/PickableAnimator.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Units/CustomGravity.h"
#include "game/Units/EmojiPlayer.h"
#include "game/Units/EmojiTemplates.h"
#include "game/Units/UnitPoseAnimator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using game::UnitAnimator;

namespace {

constexpr float Dt = 0.02f;

struct UnitFixture : ::testing::Test {
    World world{21};
    SceneObject* unit = nullptr;
    Animator* animator = nullptr;
    UnitAnimator* unitAnimator = nullptr;
    Transform* model = nullptr;

    void SetUp() override {
        World::BuildScope scope(world);
        unit = &world.CreateObject("unit");
        auto& m = world.CreateObject("model", &unit->GetTransform());
        // A rest height other than zero lets the tests tell an offset added to the rest pose from
        // a position that overwrites it.
        m.GetTransform().SetLocalPosition({0, 0.5f, 0});
        model = &m.GetTransform();
        animator = &m.AddComponent<Animator>();
        animator->SetController(game::UnitAnimatorControllers::Unit());
        unitAnimator = &unit->AddComponent<UnitAnimator>();
        unitAnimator->SetAnimator(animator);
    }
};

} // namespace

// Each row is held against all ten parameters, so a setter that also touches a neighbour fails,
// not just one that misses its own.
TEST_F(UnitFixture, EverySetterSetsItsOneParameter) {
    struct Case {
        const char* parameter;
        std::function<void(UnitAnimator&)> set;
    };
    const std::vector<Case> bools = {
        {UnitAnimator::IsRunning, [](UnitAnimator& u) { u.ChangeRunAnimationState(true); }},
        {UnitAnimator::InventoryHasSomething, [](UnitAnimator& u) { u.ChangeInventoryAnimationState(true); }},
        {UnitAnimator::IsCaught, [](UnitAnimator& u) { u.ChangeCaughtAnimationState(true); }},
        {UnitAnimator::Cleaning, [](UnitAnimator& u) { u.ChangeCleaningAnimationState(true); }},
        {UnitAnimator::Healing, [](UnitAnimator& u) { u.ChangeHealingAnimationState(true); }},
        {UnitAnimator::Entertain, [](UnitAnimator& u) { u.ChangeEntertainAnimationState(true); }},
        {UnitAnimator::Ride, [](UnitAnimator& u) { u.ChangeRideAnimationState(true); }},
        {UnitAnimator::Drop, [](UnitAnimator& u) { u.PlayDropAnimation(); }},
        {UnitAnimator::Fall, [](UnitAnimator& u) { u.PlayFallAnimation(); }},
        {UnitAnimator::Jump, [](UnitAnimator& u) { u.PlayJumpAnimation(); }},
    };
    const char* all[] = {"IsRunning", "InventoryHasSomething",
                         "IsCaught",  "Cleaning",
                         "Healing",   "Entertain",
                         "Ride",      "Drop",
                         "Fall",      "Jump"};
    for (const auto& c : bools) {
        // Without this, parameters set by earlier rows would still be true and spoil the
        // comparison.
        animator->SetController(game::UnitAnimatorControllers::Unit()); // fresh parameters
        c.set(*unitAnimator);
        // One name of the ten should read true. The std::string is needed because == on two plain
        // character pointers would compare addresses.
        for (const char* name : all)
            EXPECT_EQ(animator->GetBool(name), std::string(name) == c.parameter)
                << c.parameter << " / " << name;
    }
    unitAnimator->SetRunAnimationSpeed(1.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 1.75f);
}

TEST_F(UnitFixture, WithoutAStateMachineTheSettersDoNothing) {
    auto& bare = world.CreateObject("bare").AddComponent<UnitAnimator>();
    EXPECT_FALSE(bare.HasAnimator());
    // These calls have no visible result to check; the test only needs them to return with no
    // state machine to write to.
    bare.ChangeRunAnimationState(true);
    bare.PlayFallAnimation();
    bare.SetRunAnimationSpeed(2);
    // A destroyed model's state machine reads as none.
    EXPECT_TRUE(unitAnimator->HasAnimator());
    // Only the model goes; the unit and its UnitAnimator live on, holding a reference to an
    // Animator that no longer exists.
    model->Owner().Destroy();
    world.RunFrames(1, Dt);
    EXPECT_FALSE(unitAnimator->HasAnimator());
    unitAnimator->ChangeCaughtAnimationState(true);
}

TEST_F(UnitFixture, PoseShowsRunBobCaughtWiggleAndTheFall) {
    auto& pose = unit->AddComponent<game::UnitPoseAnimator>();
    pose.Setup(*animator, *model);
    world.RunFrames(5, Dt);
    EXPECT_EQ(model->LocalPosition(), Vector3(0, 0.5f, 0)); // idle: the rest pose

    unitAnimator->ChangeRunAnimationState(true);
    // The bob goes up and down, so a single frame could catch it low; the highest of 40 is taken.
    // Half the bob height is enough, since frames 0.02 s apart can miss the very top.
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        world.RunFrames(1, Dt);
        highest = std::max(highest, model->LocalPosition().y - 0.5f);
    }
    EXPECT_GT(highest, 0.5f * pose.BobHeight);
    EXPECT_GT(pose.EulerOffset().x, 5.0f); // leaning into the run
    unitAnimator->ChangeRunAnimationState(false);
    world.RunFrames(20, Dt);
    EXPECT_NEAR(model->LocalPosition().y, 0.5f, 1e-4f);

    unitAnimator->ChangeCaughtAnimationState(true);
    // Over 0.6 s the roll has to pass 5 degrees to both sides, which a steady lean could not do.
    std::vector<float> rolls;
    for (int i = 0; i < 30; ++i) {
        world.RunFrames(1, Dt);
        rolls.push_back(pose.EulerOffset().z);
    }
    EXPECT_GT(*std::max_element(rolls.begin(), rolls.end()), 5.0f);
    EXPECT_LT(*std::min_element(rolls.begin(), rolls.end()), -5.0f);
    unitAnimator->ChangeCaughtAnimationState(false);

    // No frame runs between letting go and falling, so the fall has to take over straight from the
    // wiggle.
    unitAnimator->PlayFallAnimation();
    world.RunFrames(20, Dt);
    // After 0.4 s either state will do, since the exact moment of the change is not what is
    // tested. Both must still show a pitch above 30 degrees, and 0.8 s later the unit is idle
    // again.
    EXPECT_TRUE(animator->IsInState("standing-up") || animator->IsInState("fall"));
    EXPECT_GT(pose.EulerOffset().x, 30.0f); // lying down or getting up
    world.RunFrames(40, Dt);
    EXPECT_TRUE(animator->IsInState("idle"));
}

// The model shows the pose it reports in every frame: through each movement, the motions that bend it,
// and a controller set anew (whose states may name other motions), nothing kept from earlier frames lingers.
TEST_F(UnitFixture, TheModelFollowsTheReportedPoseFrameByFrame) {
    auto& pose = unit->AddComponent<game::UnitPoseAnimator>();
    pose.Setup(*animator, *model);
    // The rest pose is read before any frame has run; from then on the model must equal this plus
    // the reported offsets.
    const Vector3 basePosition = model->LocalPosition();
    const Quaternion baseRotation = model->LocalRotation();
    struct Phase {
        const char* name;
        std::function<void()> start;
        int frames;
    };
    // The phases build on each other, so their order matters: running is still on when the unit is
    // caught, which gives one phase with both motions before the next shows the wiggle alone.
    const std::vector<Phase> phases = {
        {"idle", [] {}, 5},
        // Standing in the same pose: a turn from outside is still put right on the next frame.
        {"idle, turned from outside",
         [&] {
             model->SetLocalRotation(EulerToQuaternion({0, 45, 0}));
         },
         3},
        {"run", [&] { unitAnimator->ChangeRunAnimationState(true); }, 30},
        {"run and caught", [&] { unitAnimator->ChangeCaughtAnimationState(true); }, 20},
        {"caught", [&] { unitAnimator->ChangeRunAnimationState(false); }, 20},
        {"let go", [&] { unitAnimator->ChangeCaughtAnimationState(false); }, 30},
        {"fall", [&] { unitAnimator->PlayFallAnimation(); }, 60},
        {"new controller while falling",
         [&] {
             unitAnimator->PlayFallAnimation();
             // These frames run inside the start step, so the loop below does not check them. They
             // get the fall under way before the controller is replaced.
             world.RunFrames(3, Dt);
             animator->SetController(game::UnitAnimatorControllers::Unit());
         },
         30},
    };
    std::vector<float> pitches;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        phase.start();
        for (int i = 0; i < phase.frames; ++i) {
            world.RunFrames(1, Dt);
            // The offset stands on the right, so it turns the model within its rest rotation. The
            // exact comparison below repeats this very expression, because another order of
            // operations could differ in the last bits.
            const Quaternion expected = glm::normalize(baseRotation * EulerToQuaternion(pose.EulerOffset()));
            ASSERT_EQ(model->LocalPosition(), basePosition + pose.PositionOffset());
            // Two unit quaternions that agree have a dot product of 1. The same turn with opposite
            // signs would give -1 and fail.
            ASSERT_NEAR(glm::dot(model->LocalRotation(), expected), 1.0f, 1e-5f);
            // To the bit: the turn is made from axis turns kept while their angles stay.
            ASSERT_EQ(model->LocalRotation(),
                      glm::normalize(baseRotation * EulerToQuaternion(pose.EulerOffset())));
            pitches.push_back(pose.EulerOffset().x);
        }
    }
    // The falls bent it far forward and it stood up again.
    EXPECT_GT(*std::max_element(pitches.begin(), pitches.end()), 30.0f);
    // The last sample is taken 30 frames, or 0.6 s, after the controller was replaced in the
    // middle of a fall, so no bend may be left over from it.
    EXPECT_NEAR(pitches.back(), 0.0f, 1e-3f);
}

namespace {

struct EmojiFixture : ::testing::Test {
    World world{33};
    game::EmojiPlayer* player = nullptr;
    Transform* head = nullptr;
    int shown = 0;
    game::EmojisData data;

    void SetUp() override {
        World::BuildScope scope(world);
        auto& u = world.CreateObject("visitor");
        auto& h = world.CreateObject("head", &u.GetTransform());
        h.GetTransform().SetLocalPosition({0, 2, 0});
        head = &h.GetTransform();
        player = &u.AddComponent<game::EmojiPlayer>();
        // The only template just counts: its builder runs when an emote is made, so the counter
        // gives emotes that appeared and not tries.
        data.Emojis.push_back({"emote", [this](SceneObject&) { ++shown; }});
    }
};

} // namespace

TEST_F(EmojiFixture, ChanceAndLimitTable) {
    struct Case {
        int chance;
        int maxPlayTimes;
        int tries;
        int expectedShown;
    };
    // Chances of 0 and 100 keep the results free of random draws. In the third row five tries show
    // three emotes, because the last two find the limit reached; a limit of 0 shows none at all.
    for (const Case c : {Case{100, 1, 5, 1}, Case{0, 5, 50, 0}, Case{100, 3, 5, 3}, Case{100, 0, 3, 0}}) {
        // A new unit for each row starts with a play count of zero.
        auto& u = world.CreateObject("unit");
        auto& p = u.AddComponent<game::EmojiPlayer>();
        p.Setup({0.0f, 0.0f}, c.maxPlayTimes, nullptr);
        shown = 0;
        data.ShowChance = c.chance;
        for (int i = 0; i < c.tries; ++i) {
            // Each try waits for the one before to be shown. The limit looks at emotes already
            // shown, so tries made together would all get past it.
            p.TryShowEmoji(data);
            world.RunFrames(60, Dt); // every delay of 0..1 s is over
        }
        EXPECT_EQ(shown, c.expectedShown) << "chance " << c.chance << ", max " << c.maxPlayTimes;
        EXPECT_EQ(p.PlayTime(), c.expectedShown);
    }
}

TEST_F(EmojiFixture, ShowsAfterTheDelayUnderTheSpawnPointAndLetsScheduledOnesThrough) {
    player->Setup({1.0f, 1.0f}, 1, head); // a delay from 1 to 2 seconds
    data.ShowChance = 100;
    player->TryShowEmoji(data);
    player->TryShowEmoji(data); // the limit is tested on trying, and nothing was shown yet
    world.RunFrames(45, Dt);    // 0.9 s
    EXPECT_EQ(shown, 0);
    // Together 105 frames make 2.1 s, past the longest delay of 2 s. Both emotes are out by then,
    // one more than the limit of 1.
    world.RunFrames(60, Dt);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(player->PlayTime(), 2);
    // The play count of 2 is now over the limit, so this try is refused. The 2.2 s that follow
    // would have been enough for any delay.
    player->TryShowEmoji(data);
    world.RunFrames(110, Dt);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(head->ChildCount(), 2u);
    EXPECT_EQ(head->Child(0).LocalPosition(), Vector3(0));
    // The emote sits at the head's own origin, and the head is 2 above a unit standing at the
    // world's origin.
    EXPECT_EQ(head->Child(0).Position(), Vector3(0, 2, 0));
}

TEST_F(EmojiFixture, ParticleEmotesBurstAndRemoveThemselves) {
    // A direct call shows the emote at once, with no chance, delay or limit set up, and it still
    // counts as a play.
    SceneObject& fx = player->ShowEmoji(game::EmojiTemplates::Happy(), head);
    // The object removes itself later, so fx and effect must not be used after the long run; this
    // reference can still tell that it is gone.
    Ref<SceneObject> ref(fx);
    auto* effect = fx.GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    world.RunFrames(2, Dt);
    EXPECT_FALSE(effect->Particles().empty());
    world.RunFrames(150, Dt);
    EXPECT_FALSE(ref); // played out and gone
    EXPECT_EQ(player->PlayTime(), 1);
}

TEST(PickableAnimatorTest, BobAndPulseFollowGameTimeAndZeroPeriodsHoldStill) {
    struct Case {
        double t;
        float period;
        float expectedY;      // amplitude 1
        float expectedFactor; // range 0.5 .. 1.5
    };
    // Both values follow a sine. With a period of 4, t = 1 is a quarter cycle: the offset is at
    // its top of 1 and the factor at 1 + 0.5 = 1.5; at t = 3 they are -1 and 0.5. A period of 0
    // gives offset 0 and the middle of the scale range, whatever the time.
    const std::vector<Case> cases = {
        {0.0, 4.0f, 0.0f, 1.0f}, {1.0, 4.0f, 1.0f, 1.5f}, {3.0, 4.0f, -1.0f, 0.5f},
        {2.0, 4.0f, 0.0f, 1.0f}, {1.0, 0.0f, 0.0f, 1.0f}, {123.4, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(game::PickableAnimator::YOffsetAt(c.t, 1.0f, c.period), c.expectedY, 1e-4f) << c.t;
        EXPECT_NEAR(game::PickableAnimator::ScaleFactorAt(c.t, 0.5f, 1.5f, c.period), c.expectedFactor, 1e-4f)
            << c.t;
    }
}

TEST(PickableAnimatorTest, ZeroPeriodsStillSpinAndItemsMoveInStep) {
    World world{4};
    auto& a = world.CreateObject("coin");
    a.GetTransform().SetLocalPosition({1, 0, 0});
    auto& still = a.AddComponent<game::PickableAnimator>();
    still.scaleCycleDuration = 0;
    still.yOffsetCycleDuration = 0;
    // At 90 degrees a second, the 50 frames below make a quarter turn, although bob and pulse
    // stand still.
    still._rotationSpeedsInDegreePerSecond = {0, 90, 0};
    world.RunFrames(50, Dt); // 1 s
    EXPECT_EQ(a.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(a.GetTransform().LocalScale(), Vector3(1));
    EXPECT_NEAR(AngleBetween(a.GetTransform().LocalRotation(), EulerToQuaternion({0, 90, 0})), 0.0f, 0.5f);

    // A second item started later bobs in step with a third one started at once.
    auto& b = world.CreateObject("late");
    b.AddComponent<game::PickableAnimator>().yOffsetCycleDuration = 2;
    world.RunFrames(13, Dt);
    auto& c = world.CreateObject("later");
    c.AddComponent<game::PickableAnimator>().yOffsetCycleDuration = 2;
    world.RunFrames(7, Dt);
    // One item has lived 20 frames and the other 7, so they agree only if the offset follows the
    // world's time and not each item's own age.
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().y, c.GetTransform().LocalPosition().y);
    // Two items that never moved would agree as well, so this rules that out. After 70 frames,
    // about 1.4 s, a period of 2 s is 0.7 through, well away from zero.
    EXPECT_NE(b.GetTransform().LocalPosition().y, 0.0f);
}

TEST(PickableAnimatorTest, WorldAxisSpinIgnoresTheItemsTilt) {
    World world{4};
    auto& self = world.CreateObject("self");
    auto& worldAxis = world.CreateObject("world");
    for (SceneObject* o : {&self, &worldAxis}) {
        // Tipping by 90 degrees lays the item's own y axis flat, so a turn about it and a turn
        // about the world's y axis end up clearly apart.
        o->GetTransform().SetLocalEulerAngles({90, 0, 0}); // tipped over
        auto& p = o->AddComponent<game::PickableAnimator>();
        p._animateScale = p._animateYOffset = false;
        p._rotationSpeedsInDegreePerSecond = {0, 90, 0};
        p._rotationType = o == &self ? game::PickableAnimator::RotationType::SelfAxis
                                     : game::PickableAnimator::RotationType::WorldAxis;
    }
    world.RunFrames(50, Dt);
    const Quaternion tilt = EulerToQuaternion({90, 0, 0});
    const Quaternion spin = EulerToQuaternion({0, 90, 0});
    // In a quaternion product the right factor acts first: tilt * spin turns the item about its
    // own axis, while spin * tilt tips it and then turns it about the world's.
    EXPECT_NEAR(AngleBetween(self.GetTransform().Rotation(), tilt * spin), 0.0f, 0.5f);
    EXPECT_NEAR(AngleBetween(worldAxis.GetTransform().Rotation(), spin * tilt), 0.0f, 0.5f);
}

TEST(CustomGravityTest, FallsAlongItsOwnDownAxisWhateverItsMass) {
    World world{1};
    auto& physics = PhysicsWorld::Get(world);
    // With a ground plane the upright body could be stopped on its way down, and its distance
    // would no longer match the others.
    physics.SetGroundPlane(std::nullopt);
    struct Case {
        const char* what;
        Vector3 euler;
        float mass;
        bool sideways;
    };
    const std::vector<Case> cases = {
        {"upright", {0, 0, 0}, 1.0f, false},
        {"tilted 90 about z", {0, 0, 90}, 1.0f, true},
        {"tilted 90 about x, heavy", {90, 0, 0}, 50.0f, true},
    };
    std::vector<SceneObject*> bodies;
    for (const auto& c : cases) {
        auto& o = world.CreateObject(c.what);
        o.GetTransform().SetEulerAngles(c.euler);
        o.AddComponent<Rigidbody>().Mass = c.mass;
        o.AddComponent<game::CustomGravity>(4.0f);
        bodies.push_back(&o);
    }
    world.RunFrames(50, 0.02f); // about a second
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Every body starts at the origin, so its position is also the path it has fallen and can
        // be compared with its own down axis. Turned 90 degrees about z, down becomes +x.
        const Vector3 p = bodies[i]->GetTransform().Position();
        const Vector3 down = EulerToQuaternion(cases[i].euler) * Vec3::Down;
        EXPECT_NEAR(Angle(p, down), 0.0f, 0.5f) << cases[i].what;
        // A sideways faller must keep its height, since any share of the usual downward pull would
        // show in y.
        if (cases[i].sideways) {
            EXPECT_NEAR(p.y, 0.0f, 1e-3f) << cases[i].what;
        }
        // The same distance is expected for mass 1 and mass 50, so the pull has to be an
        // acceleration; a fixed force would move the heavy body a fiftieth as far. The tolerance
        // leaves room for integrating in steps.
        EXPECT_NEAR(Length(p), 2.0f, 0.15f) << cases[i].what; // half of 4 units/s^2 over one second
        EXPECT_FALSE(bodies[i]->GetComponent<Rigidbody>()->UseGravity);
    }
}
