/*
 * Plays whole rides in simulated time: the keeper stands in the stand's zone until the interaction
 * completes, rides until his time is up or he returns to the stand, and the stand then rests
 * before it takes him again. The fixture builds the services first, then the stand, the keeper
 * with his ride, and the camera, and links them by references. Tests move the keeper by setting
 * his position and let frames pass, so each wait is chosen against the times set in the fixture: 1
 * s to interact, 5 s to ride, 4 s to rest. Changing one of those times means rechecking the waits.
 */
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/AnimatorCode/HeroAnimationStateReader.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"
#include "game/TransportCode/ReturnTransport.h"
#include "game/TransportCode/Transport.h"
#include "game/UI/DigitalTimer.h"
#include "game/Units/HeroCode/HeroMovement.h"
#include "game/Units/HeroCode/IRideCamera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector3;

namespace {

constexpr float kRideFrame = 1.0f / 60.0f;

// Keeps only the latest state, so tests can ask whether the ride view is on but not how often it
// was switched.
class RecordingRideCamera : public engine::Component, public IRideCamera {
public:
    void ActivateRideCamera() override { riding = true; }
    void DeActivateRideCamera() override { riding = false; }
    bool riding = false;
};

// A keeper as the park builds him, a ride stand with its zone, and the ride that runs home; there is no
// navigation mesh, so the ride home never finds a path and vanishes after its delay.
struct RideFixture : ::testing::Test {
    // Components in the world hold pointers to these two. Members are destroyed in reverse order,
    // so declaring them before the world keeps them valid until it is gone.
    HeroMovementSettings settings;
    JumpSettings jump;
    engine::World world{5};
    InputService* input = nullptr;
    engine::SceneObject* keeper = nullptr;
    HeroMovement* movement = nullptr;
    Transport* stand = nullptr;
    engine::Transform* parked = nullptr;
    engine::Transform* ride = nullptr;
    ReturnTransport* returning = nullptr;
    engine::Text* countdown = nullptr;
    RecordingRideCamera* camera = nullptr;
    Interactable* standInteraction = nullptr;

    RideFixture() {
        settings.MoveSpeed = 4.0f;
        settings.TransportSpeedMultiplier = 2.0f;
        settings.TransportUseTime = 5.0f;
        jump.Duration = 0.4f;
        jump.Height = 1.0f;
        auto& services = world.CreateObject("Services");
        input = &services.AddComponent<InputService>();
        services.AddComponent<CoroutineService>();
        // The locator is filled before the stand and the keeper are built, so the services are
        // already registered when those components come to life.
        ServiceLocator::Initialize(world);

        engine::World::BuildScope scope(world);
        auto& standObject = world.CreateObject("Stand");
        standObject.GetTransform().SetPosition({10, 0, 0});
        auto& parkedObject = world.CreateObject("Parked", &standObject.GetTransform());
        parked = &parkedObject.GetTransform();
        auto& jumpTarget = world.CreateObject("JumpTarget", &standObject.GetTransform());
        // Well inside the zone's radius of 2, so the mounting jump ends where the stand can still
        // detect him.
        jumpTarget.GetTransform().SetLocalPosition({0, 0, 0.3f});
        auto& zoneObject = world.CreateObject("Zone", &standObject.GetTransform());
        auto& sphere = zoneObject.AddComponent<engine::SphereCollider>();
        sphere.IsTrigger = true;
        // Reaches from x = 8 to x = 12 around the stand, so the keeper's waiting place at x = -10
        // is far outside.
        sphere.Radius = 2.0f;
        auto& zone = zoneObject.AddComponent<TriggerListener>();
        standInteraction = &zoneObject.AddComponent<Interactable>();
        auto& timerObject = world.CreateObject("Countdown", &standObject.GetTransform());
        countdown = &timerObject.AddComponent<engine::Text>();
        auto& timer = timerObject.AddComponent<DigitalTimer>();
        timer.SetTextField(*countdown);
        stand = &standObject.AddComponent<Transport>();
        Transport::References refs;
        refs.CooldownTime = 4.0f;
        refs.InteractionTime = 1.0f;
        refs.Timer = &timer;
        refs.TransportModel = parked;
        refs.Interaction = standInteraction;
        refs.InteractionZone = &zone;
        refs.JumpTargetPoint = &jumpTarget.GetTransform();
        refs.Jump = &jump;
        stand->SetReferences(refs);

        keeper = &world.CreateObject("Keeper");
        keeper->GetTransform().SetPosition({-10, 0, 0});
        auto& controller = keeper->AddComponent<engine::CharacterController>();
        // Half the height of 2, which puts the bottom of the capsule at the object's origin, so a
        // position of y = 0 stands him on the ground level of the stand.
        controller.Center = {0, 1, 0};
        controller.Radius = 0.4f;
        controller.Height = 2.0f;
        auto& animator = keeper->AddComponent<engine::Animator>();
        animator.SetController(UnitAnimatorControllers::Unit());
        keeper->AddComponent<UnitAnimator>().SetAnimator(&animator);
        auto& reader = keeper->AddComponent<HeroAnimationStateReader>();
        auto& model = world.CreateObject("Model", &keeper->GetTransform());
        auto& rideObject = world.CreateObject("Ride", &keeper->GetTransform());
        ride = &rideObject.GetTransform();
        auto& rideAnimator = rideObject.AddComponent<engine::Animator>();
        rideAnimator.SetController(UnitAnimatorControllers::Transport());
        auto& rideUnit = rideObject.AddComponent<UnitAnimator>();
        rideUnit.SetAnimator(&rideAnimator);
        auto& saddle = world.CreateObject("Saddle", ride);
        // The carried ride starts hidden; its active state is what the tests read to see whether
        // he has it.
        rideObject.SetActive(false);
        auto& home = world.CreateObject("ReturningRide", &keeper->GetTransform());
        auto& agent = home.AddComponent<engine::NavMeshAgent>();
        returning = &home.AddComponent<ReturnTransport>();
        returning->Setup(0.5f, agent, nullptr);
        home.SetActive(false);
        auto& rideTimer =
            world.CreateObject("RideTimer", &keeper->GetTransform()).AddComponent<Interactable>();
        camera = &world.CreateObject("Cameras").AddComponent<RecordingRideCamera>();

        movement = &keeper->AddComponent<HeroMovement>();
        HeroMovement::References m;
        m.Model = &model.GetTransform();
        m.Transport = ride;
        m.TransportParent = &saddle.GetTransform();
        m.TransportAnimator = &rideUnit;
        m.CameraStatesController = camera;
        m.ReturnTransport = returning;
        m.HeroAnimationStateReader = &reader;
        m.Timer = &rideTimer;
        m.Settings = &settings;
        movement->SetReferences(m);
    }
    // The destructor body runs before the members are destroyed, so the locator is emptied while
    // the world and its services still exist.
    ~RideFixture() override { ServiceLocator::Clear(); }

    void Frames(int n) { world.RunFrames(n, kRideFrame); }
    // Rounds to the nearest frame, because a float quotient can land just under a whole number:
    // 1.3 s gives 78 frames, where truncation might give 77.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kRideFrame))); }
    void PlaceKeeper(const Vector3& p) { keeper->GetTransform().SetPosition(p); }
    Vector3 KeeperAt() const { return keeper->GetTransform().Position(); }
    // Puts him straight into the zone and waits out the 1 s interaction with 0.3 s to spare. The
    // stand must be free and the keeper outside the zone beforehand. It returns void because
    // ASSERT_TRUE needs that.
    void Mount() {
        PlaceKeeper({10, 0, 0});
        Seconds(1.3f);
        ASSERT_TRUE(movement->WithTransport());
    }
};

TEST_F(RideFixture, AFullRideFromMountToTheEndOfItsTime) {
    Frames(2);
    Mount();
    EXPECT_FALSE(parked->Owner().ActiveSelf()) << "the parked ride is taken";
    EXPECT_TRUE(ride->Owner().ActiveSelf());
    EXPECT_TRUE(camera->riding);
    // The mounting jump switches his controller off and on inside the stand's zone: the fresh enter that
    // brings must not start another interaction (which would dismount him a second later).
    Seconds(1.5f);
    EXPECT_FALSE(stand->Interacting());
    EXPECT_TRUE(movement->WithTransport());
    EXPECT_TRUE(movement->CanMove());

    // He rides twice as fast as he walks.
    input->Joystick().SetAxes(-1, 0);
    // Two frames let the stick take effect before the start point is noted.
    Frames(2);
    const Vector3 from = KeeperAt();
    Seconds(1.0f);
    // The stick points to negative x, so the start minus the end is positive: 4 * 2 = 8 units in
    // one second.
    EXPECT_NEAR(from.x - KeeperAt().x, settings.MoveSpeed * settings.TransportSpeedMultiplier, 0.2f);
    input->Joystick().SetAxes(0, 0);

    // The ride time runs out: he falls off, the stick is off until he has stood up.
    EXPECT_GT(movement->RideSecondsLeft(), 0.5f);
    // The remaining time is read once, before the frames run; the extra 0.05 s is three frames
    // past the end.
    Seconds(movement->RideSecondsLeft() + 0.05f);
    EXPECT_FALSE(movement->WithTransport());
    EXPECT_FALSE(camera->riding);
    EXPECT_FALSE(input->Enabled);
    EXPECT_TRUE(returning->Owner().ActiveSelf()) << "the ride is dropped where he fell";
    Seconds(1.2f);
    EXPECT_TRUE(input->Enabled);

    // No way home: it vanishes after its delay, the stand parks it again and rests.
    EXPECT_FALSE(returning->Owner().ActiveSelf());
    EXPECT_TRUE(parked->Owner().ActiveSelf());
    EXPECT_TRUE(stand->OnCooldown());
    EXPECT_EQ(returning->GetTransform().Parent(), &keeper->GetTransform()) << "back under the keeper";
    EXPECT_FALSE(countdown->Value().empty());
}

TEST_F(RideFixture, LeavingBeforeTheInteractionTimeNeitherMountsNorRests) {
    Frames(2);
    PlaceKeeper({10, 0, 0});
    // Short of the 1 s interaction, so it is under way but not complete.
    Seconds(0.6f);
    EXPECT_TRUE(stand->Interacting());
    PlaceKeeper({-10, 0, 0});
    // Together with the 0.6 s before, this passes the 1 s mark, so an interaction that had kept
    // counting after he left would show up as a mount.
    Seconds(1.0f);
    EXPECT_FALSE(stand->Interacting());
    EXPECT_FALSE(movement->WithTransport());
    EXPECT_FALSE(stand->OnCooldown());
}

TEST_F(RideFixture, ComingBackToTheStandWhileRidingDismountsEarlyAndTheCooldownRuns) {
    Frames(2);
    Mount();
    Seconds(0.5f);
    // He mounted inside the zone, so he has to leave it before coming back can count as a new
    // visit.
    PlaceKeeper({-10, 0, 0});
    Seconds(0.3f);
    PlaceKeeper({10, 0, 0});
    Seconds(1.2f);
    EXPECT_FALSE(movement->WithTransport());
    EXPECT_FALSE(camera->riding);
    EXPECT_TRUE(input->Enabled) << "an early dismount is no fall";
    EXPECT_TRUE(parked->Owner().ActiveSelf());
    EXPECT_TRUE(stand->OnCooldown());
    // The interaction used 1 s of the 1.2 s wait, so the rest has run for about 0.2 s: some 3.8 s
    // remain, within 0.25 of 4, and cutting off the fraction shows 3.
    EXPECT_NEAR(stand->CooldownLeft(), 4.0f, 0.25f);
    EXPECT_EQ(countdown->Value(), "00:03") << "whole seconds left, counted down from 4";
    // On cooldown the stand takes nobody.
    PlaceKeeper({-10, 0, 0});
    Seconds(0.2f);
    PlaceKeeper({10, 0, 0});
    // Longer than the interaction time, yet the rest still has about 2 s to go, so only the
    // cooldown can be what keeps him off the ride.
    Seconds(1.5f);
    EXPECT_FALSE(movement->WithTransport());
    EXPECT_TRUE(stand->OnCooldown());
    // The fall-off that was scheduled never comes; the stand rests for its cooldown and takes him again.
    Seconds(settings.TransportUseTime);
    EXPECT_TRUE(input->Enabled);
    EXPECT_FALSE(returning->Owner().ActiveSelf());
    EXPECT_FALSE(stand->OnCooldown());
    // The rest ended while he stood in the zone; going out and in again gives the stand a fresh
    // visit to act on.
    PlaceKeeper({-10, 0, 0});
    Seconds(0.2f);
    PlaceKeeper({10, 0, 0});
    Seconds(1.3f);
    EXPECT_TRUE(movement->WithTransport());
}

// He walks back onto the stand to get off, and the ride runs out before the stand has counted him in:
// he falls off as usual and the finished interaction gives no second ride.
TEST_F(RideFixture, ARideThatEndsWhileHeStandsAtTheStandToGetOffGivesNoNewRide) {
    Frames(2);
    Mount();
    Seconds(0.5f);
    PlaceKeeper({-10, 0, 0});
    // Leaves 0.3 s of riding for the return, less than the 1 s the stand needs to dismount him.
    Seconds(movement->RideSecondsLeft() - 0.3f);
    PlaceKeeper({10, 0, 0});
    Seconds(0.2f);
    EXPECT_TRUE(stand->Interacting());
    // Now 0.4 s after his return: the ride ended at 0.3 s, while the interaction still had more
    // than half its time to run.
    Seconds(0.2f);
    EXPECT_FALSE(movement->WithTransport()) << "the ride ran out";
    // Carries on past the point where the interaction would complete, but stays below the 4 s
    // rest, so the stand must still be on cooldown at the end.
    Seconds(2.0f);
    EXPECT_FALSE(stand->Interacting());
    EXPECT_FALSE(movement->WithTransport()) << "no new ride while the ride runs home or the stand rests";
    EXPECT_FALSE(ride->Owner().ActiveSelf());
    EXPECT_TRUE(stand->OnCooldown());
}

} // namespace
