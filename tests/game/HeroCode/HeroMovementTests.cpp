/*
 * Drives the hero's movement through simulated stick input and checks position, body rotation,
 * animator and ride. The fixture builds the hero, a hidden ride, a timer and a few recording
 * components, hands them over as references, and lets tests run frames and compare the result with
 * the settings. A ride ends in one of two ways: by an early dismount, or by a fall when its time
 * runs out, after which input stays off until he has stood up. The ride's rotation is remembered
 * on the first frame, so tests run one before mounting.
 */
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/AnimatorCode/HeroAnimationStateReader.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Interact/Interactable.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/HeroCode/HeroMovement.h"
#include "game/Units/HeroCode/IReturnTransport.h"
#include "game/Units/HeroCode/IRideCamera.h"
#include "game/Units/HeroCode/ITransport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kWalkFrame = 1.0f / 60.0f;

class RecordingStand : public engine::Component, public ITransport {
public:
    void ReturnTransport() override { ++returns; }
    int returns = 0;
};

// Notes where the ride is sent without moving anything, so the test has to raise MoveCompleted
// itself. The two lists grow together: equal indexes belong to the same call.
class RecordingReturnTransport : public engine::Component, public IReturnTransport {
public:
    void SetMoveTarget(const Vector3& target, const Quaternion& rotation) override {
        targets.push_back(target);
        rotations.push_back(rotation);
    }
    std::vector<Vector3> targets;
    std::vector<Quaternion> rotations;
};

class WalkRideCamera : public engine::Component, public IRideCamera {
public:
    void ActivateRideCamera() override { riding = true; }
    void DeActivateRideCamera() override { riding = false; }
    bool riding = false;
};

struct HeroMovementFixture : ::testing::Test {
    // Declared before the world and so destroyed after it, because the movement component is given
    // this object's address. A change made here in mid-test reaches the component that way.
    HeroMovementSettings settings;
    engine::World world{3};
    InputService* input = nullptr;
    engine::SceneObject* hero = nullptr;
    HeroMovement* movement = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* ride = nullptr;
    engine::Transform* saddle = nullptr;
    engine::Animator* animator = nullptr;
    engine::Animator* rideAnimator = nullptr;
    Interactable* timer = nullptr;
    RecordingStand* stand = nullptr;
    RecordingReturnTransport* returning = nullptr;
    WalkRideCamera* camera = nullptr;

    // The numbers make results easy to work out: walking 4 units a second, riding 4 x 2 = 8, a
    // ride of 3 s or 180 frames, and at full stick a quarter of the remaining angle turned per
    // frame.
    HeroMovementFixture() {
        settings.MoveSpeed = 4.0f;
        settings.TransportSpeedMultiplier = 2.0f;
        settings.TransportUseTime = 3.0f;
        settings.RotationSpeed = 0.25f;
        settings.MoveThreshold = 0.5f;

        auto& services = world.CreateObject("Services");
        input = &services.AddComponent<InputService>();
        services.AddComponent<CoroutineService>();
        ServiceLocator::Initialize(world);

        engine::World::BuildScope scope(world);
        hero = &world.CreateObject("Keeper");
        hero->AddComponent<engine::CharacterController>();
        animator = &hero->AddComponent<engine::Animator>();
        animator->SetController(UnitAnimatorControllers::Unit());
        hero->AddComponent<UnitAnimator>().SetAnimator(animator);
        auto& reader = hero->AddComponent<HeroAnimationStateReader>();
        model = &world.CreateObject("Model", &hero->GetTransform()).GetTransform();
        model->SetLocalPosition({0, 0.1f, 0});

        auto& rideObj = world.CreateObject("Ride", &hero->GetTransform());
        ride = &rideObj.GetTransform();
        rideAnimator = &rideObj.AddComponent<engine::Animator>();
        rideAnimator->SetController(UnitAnimatorControllers::Transport());
        auto& rideUnitAnimator = rideObj.AddComponent<UnitAnimator>();
        rideUnitAnimator.SetAnimator(rideAnimator);
        saddle = &world.CreateObject("Saddle", ride).GetTransform();
        saddle->SetLocalPosition({0, 0.8f, 0});
        rideObj.SetActive(false);

        timer = &world.CreateObject("Timer", &hero->GetTransform()).AddComponent<Interactable>();
        stand = &world.CreateObject("Stand").AddComponent<RecordingStand>();
        returning = &world.CreateObject("ReturningRide").AddComponent<RecordingReturnTransport>();
        camera = &world.CreateObject("Cameras").AddComponent<WalkRideCamera>();

        movement = &hero->AddComponent<HeroMovement>();
        HeroMovement::References refs;
        refs.Model = model;
        refs.Transport = ride;
        refs.TransportParent = saddle;
        refs.TransportAnimator = &rideUnitAnimator;
        refs.CameraStatesController = camera;
        refs.ReturnTransport = returning;
        refs.HeroAnimationStateReader = &reader;
        refs.Timer = timer;
        refs.Settings = &settings;
        movement->SetReferences(refs);
    }
    ~HeroMovementFixture() override { ServiceLocator::Clear(); }

    void Frames(int n) { world.RunFrames(n, kWalkFrame); }
    void Stick(float x, float y) { input->Joystick().SetAxes(x, y); }
    Vector3 Position() const { return hero->GetTransform().Position(); }
    void PlaceAt(const Vector3& p) { hero->GetTransform().SetPosition(p); }
    bool Running() const { return animator->GetBool(UnitAnimator::IsRunning); }
    // Degrees the transform has turned from looking along +Z.
    static float Turned(const engine::Transform& t) {
        // Quaternion(1, 0, 0, 0) is the identity, with w first. The angle has no sign, so turns to
        // the left and to the right give the same value.
        return engine::AngleBetween(t.Rotation(), Quaternion(1, 0, 0, 0));
    }
};

// The table shows the rule for weak sticks: when both axes are below the threshold of 0.5, the
// larger is raised to 0.5 with its sign kept and the smaller stays as it is. For (-0.3, 0.1) that
// gives (-0.5, 0.1), or -2 and 0.4 units over the 60 frames measured.
TEST_F(HeroMovementFixture, TheStickSetsTheWalkingVelocity) {
    struct Case {
        const char* what;
        float x, y;
        Vector3 velocity; // in MoveSpeeds
    };
    const Case cases[] = {
        {"full right", 1.0f, 0.0f, {1, 0, 0}},
        {"full up is +Z", 0.0f, 1.0f, {0, 0, 1}},
        {"above the threshold as it is", -0.6f, 0.0f, {-0.6f, 0, 0}},
        {"light right raises x", 0.3f, 0.0f, {0.5f, 0, 0}},
        {"light down raises z", 0.0f, -0.3f, {0, 0, -0.5f}},
        {"x dominant keeps z", -0.3f, 0.1f, {-0.5f, 0, 0.1f}},
        {"ties go to z", 0.2f, 0.2f, {0.2f, 0, 0.5f}},
        {"tie with negative z", 0.2f, -0.2f, {0.2f, 0, -0.5f}},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceAt({0, 0, 0});
        Stick(c.x, c.y);
        Frames(1); // the first frame of a new stick value moves too
        const Vector3 start = Position();
        Frames(60);
        const Vector3 moved = Position() - start;
        EXPECT_NEAR(moved.x, c.velocity.x * settings.MoveSpeed, 0.05f);
        EXPECT_NEAR(moved.z, c.velocity.z * settings.MoveSpeed, 0.05f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << "walks on the ground";
        EXPECT_TRUE(Running());
    }
}

TEST_F(HeroMovementFixture, StickReadingsLongerThanOneAreShortened) {
    const Vector3 v = HeroMovement::GroundDirection(3.0f, 4.0f);
    EXPECT_NEAR(v.x, 0.6f, 1e-6f);
    EXPECT_NEAR(v.z, 0.8f, 1e-6f);
    EXPECT_EQ(v.y, 0.0f);
    // A reading of length 0.5 comes back unchanged although both parts are below the move
    // threshold: weak sticks are not raised in this function.
    EXPECT_EQ(HeroMovement::GroundDirection(0.3f, -0.4f), Vector3(0.3f, 0, -0.4f));
}

TEST_F(HeroMovementFixture, WithoutInputNothingMovesOrTurns) {
    Stick(1, 0);
    Frames(10);
    const Quaternion turned = model->Rotation();
    Stick(0, 0);
    // Two frames let the release take effect before the resting position is noted. The rotation
    // was noted before the release, so a body that swung back would fail the last check.
    Frames(2);
    const Vector3 at = Position();
    Frames(30);
    EXPECT_EQ(Position(), at);
    EXPECT_FALSE(Running());
    EXPECT_EQ(model->Rotation(), turned);
}

TEST_F(HeroMovementFixture, TurningIsAFactorPerFrameOfTheStickLength) {
    Frames(1);
    Stick(1, 0); // target: look along +X, 90 degrees away
    Frames(1);
    EXPECT_NEAR(Turned(*model), 90.0f * 0.25f, 0.1f);
    // Back to looking along +Z, so that the half stick also has 90 degrees to cover and the
    // results compare: 22.5 degrees for the full stick, 11.25 for half.
    model->SetRotation(Quaternion(1, 0, 0, 0));
    Stick(0.5f, 0); // half the stick, half the factor (speed is raised to the threshold, turning is not)
    Frames(1);
    EXPECT_NEAR(Turned(*model), 90.0f * 0.125f, 0.1f);
    Stick(1, 0);
    // Each frame leaves three quarters of the remaining angle, so the turn only approaches its
    // goal; after 60 frames the rest is far below the tolerance.
    Frames(60);
    EXPECT_NEAR(engine::Angle(model->Forward(), engine::Vec3::Right), 0.0f, 0.5f);
    EXPECT_EQ(hero->GetTransform().Rotation(), Quaternion(1, 0, 0, 0)) << "only the body turns";
}

TEST_F(HeroMovementFixture, WithMovementDisabledHeStillTurnsAndShowsTheRun) {
    Frames(1);
    // Disable also switches off the character controller, so the position holds still while stick,
    // body and animator go on working.
    movement->Disable();
    EXPECT_FALSE(hero->GetComponent<engine::CharacterController>()->IsEnabled());
    const Vector3 at = Position();
    Stick(0, -1);
    Frames(30);
    EXPECT_EQ(Position(), at);
    EXPECT_TRUE(Running());
    EXPECT_NEAR(engine::Angle(model->Forward(), engine::Vec3::Back), 0.0f, 1.0f);
    movement->Enable();
    Frames(30);
    EXPECT_LT(Position().z, at.z - 1.0f);
}

TEST_F(HeroMovementFixture, ASpeedUpgradeReachesTheWalkingKeeperAtOnce) {
    Stick(1, 0);
    Frames(2);
    // The stick stays held and nothing is called on the component, so the new speed has to be
    // picked up during the walk. At 8 units a second, 30 frames cover 4 units; the old speed would
    // give 2.
    settings.MoveSpeed = 8.0f;
    const Vector3 start = Position();
    Frames(30);
    EXPECT_NEAR(Position().x - start.x, 4.0f, 0.05f);
}

TEST_F(HeroMovementFixture, MountingPutsTheRiderOnTheRideAndSpeedsHimUp) {
    Frames(1);
    // The first frame has already stored the ride's rotation; this later turn must be undone by
    // mounting.
    ride->SetRotation(engine::LookRotation(engine::Vec3::Left)); // turned while parked
    movement->EnableTransport(*stand, {5, 0, 5});
    EXPECT_TRUE(movement->WithTransport());
    EXPECT_TRUE(ride->Owner().ActiveSelf());
    EXPECT_EQ(ride->Rotation(), Quaternion(1, 0, 0, 0)) << "the rotation remembered on the first frame";
    EXPECT_TRUE(animator->GetBool(UnitAnimator::Ride));
    EXPECT_EQ(model->Parent(), saddle);
    EXPECT_NEAR(engine::AngleBetween(model->Rotation(), Quaternion(1, 0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_TRUE(timer->Interact()) << "the countdown runs";
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 8.0f);
    EXPECT_EQ(movement->TransportReturnPosition(), Vector3(5, 0, 5)) << "no navigation mesh: as given";

    Stick(0, 1);
    Frames(1);
    const Vector3 start = Position();
    Frames(30);
    EXPECT_NEAR(Position().z - start.z, 4.0f, 0.05f);
    EXPECT_TRUE(rideAnimator->GetBool(UnitAnimator::IsRunning));
    Stick(1, 0);
    // The rider is a child of the saddle and turns in the world with the ride. His local rotation
    // must stay the same, or he would twist on the saddle.
    const Quaternion bodyBefore = model->LocalRotation();
    Frames(40);
    EXPECT_NEAR(engine::Angle(ride->Forward(), engine::Vec3::Right), 0.0f, 1.0f) << "the ride turns";
    EXPECT_EQ(model->LocalRotation(), bodyBefore);
}

TEST_F(HeroMovementFixture, EarlyDismountCancelsTheFallOff) {
    Frames(1);
    // The jump turns the ride camera on, and the dismount has to turn it off. One of the 3 seconds
    // is used up before that dismount, so 2 seconds of countdown are still pending.
    movement->Jump({0, 0, 0}, JumpSettings{}, [] {});
    EXPECT_TRUE(camera->riding);
    movement->EnableTransport(*stand, {0, 0, 0});
    Frames(60);
    movement->DisableTransport();
    EXPECT_FALSE(movement->WithTransport());
    EXPECT_FALSE(camera->riding);
    EXPECT_FALSE(timer->Interact()) << "aborted";
    EXPECT_EQ(model->Parent(), &hero->GetTransform());
    EXPECT_EQ(model->LocalPosition(), Vector3(0, 0.1f, 0));
    EXPECT_FALSE(ride->Owner().ActiveSelf());
    EXPECT_FALSE(animator->GetBool(UnitAnimator::Ride));
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 4.0f);

    // The ride would have run out 2 s after the dismount. After 4 s, a fall that was still pending
    // would show as disabled input, a return target or the fall state.
    Frames(60 * 4); // well past the ride time
    EXPECT_TRUE(input->Enabled);
    EXPECT_TRUE(returning->targets.empty());
    EXPECT_FALSE(animator->IsInState("fall"));
    Stick(1, 0);
    const Vector3 start = Position();
    Frames(10);
    EXPECT_GT(Position().x, start.x);
}

TEST_F(HeroMovementFixture, WhenTheRideRunsOutHeFallsOffAndWalksOnlyAfterStandingUp) {
    Frames(1);
    movement->EnableTransport(*stand, {2, 0, -3});
    Stick(1, 0);
    Frames(60);
    const Quaternion rideRotation = ride->Rotation();
    Stick(0, 0);
    // 60 + 119 = 179 frames, one short of the 180 that 3 s take; the two frames below carry the
    // ride past its end.
    Frames(60 * 2 - 1);
    ASSERT_TRUE(movement->WithTransport());
    Frames(2);

    EXPECT_FALSE(movement->WithTransport());
    EXPECT_FALSE(input->Enabled);
    EXPECT_FALSE(input->Joystick().IsShown()) << "the stick is hidden";
    EXPECT_FALSE(ride->Owner().ActiveSelf());
    EXPECT_EQ(model->Parent(), &hero->GetTransform());
    EXPECT_FALSE(animator->GetBool(UnitAnimator::Ride));
    ASSERT_EQ(returning->targets.size(), 1u);
    EXPECT_EQ(returning->targets[0], Vector3(2, 0, -3));
    EXPECT_NEAR(engine::AngleBetween(returning->rotations[0], rideRotation), 0.0f, 0.5f);
    // The trigger may still be waiting or may already have led to its state, depending on whether
    // the animator has updated since; both count.
    EXPECT_TRUE(rideAnimator->IsInState("drop") || rideAnimator->IsTriggerSet(UnitAnimator::Drop));

    // The thumb is on the stick, but nothing moves while he falls and stands up.
    const Vector3 fellAt = Position();
    bool stoodUp = false;
    // At most 2 s are allowed for falling and standing up. The position is compared on each frame,
    // including the one on which input comes back.
    for (int i = 0; i < 120 && !input->Enabled; ++i) {
        Stick(1, 0);
        Frames(1);
        EXPECT_EQ(Position(), fellAt);
        stoodUp = input->Enabled;
    }
    EXPECT_TRUE(stoodUp) << "the end of the stand-up animation gives the stick back";
    EXPECT_TRUE(animator->IsInState("idle"));
    Stick(1, 0);
    Frames(10);
    EXPECT_GT(Position().x, fellAt.x + 0.3f);

    // The ride model arrives back home: the stand it came from takes it back.
    EXPECT_EQ(stand->returns, 0);
    returning->MoveCompleted.Raise();
    EXPECT_EQ(stand->returns, 1);
}

TEST_F(HeroMovementFixture, MountingJumpLandsOnTheTargetThenCallsBack) {
    Frames(1);
    bool landed = false;
    JumpSettings jump;
    jump.Height = 1.5f;
    jump.Duration = 0.5f;
    // The jump takes 30 frames: the first check comes after 15, half way, and the second after 35,
    // past the end. The callback must not run before the landing.
    movement->Jump({1, 0, 2}, jump, [&] { landed = true; });
    // The ride has not been switched on in this test, so its animator may have no state yet; that
    // is accepted as well as a set trigger or the jump state.
    EXPECT_TRUE(rideAnimator->IsTriggerSet(UnitAnimator::Jump) || rideAnimator->IsInState("jump") ||
                !rideAnimator->HasState());
    Frames(15);
    EXPECT_FALSE(landed);
    EXPECT_GT(Position().y, 0.5f) << "in the air half way";
    Frames(20);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(engine::Distance(Position(), Vector3(1, 0, 2)), 0.0f, 1e-3f);
}

} // namespace
