/*
 * Checks how the camera flies to a target, holds there and returns to the keeper, and when the
 * player's stick is off meanwhile. Shows start from the game loop's ActivateTarget or from the
 * camera caller; the controller finds the row for the target type, switches its state and sets
 * animator bools from which the state-driven camera picks a virtual camera for the rig to blend
 * to. The controller's state changes inside the call, while the rig's live camera follows on a
 * later frame. The tests therefore check states at once but run frames before they look at
 * cameras.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"
#include "game/Cameras/CameraCaller.h"
#include "game/Cameras/CameraStatesController.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector3;
using T = GameTargetType;
using C = CameraStatesController;

namespace {

// At this step 20 frames make one second.
constexpr float kCameraFrame = 0.05f;

struct CameraFixture : ::testing::Test {
    // These three are declared before the world and so are destroyed after it, because the
    // controller living in the world keeps pointers to them.
    GameLoop loop;
    CameraCaller caller;
    AllCamerasSettings settings;
    engine::World world{11};
    InputService* input = nullptr;
    engine::Animator* animator = nullptr;
    engine::CameraRig* rig = nullptr;
    engine::Camera* camera = nullptr;
    engine::VirtualCamera *main = nullptr, *tutorial = nullptr, *second = nullptr, *ride = nullptr;
    C* controller = nullptr;
    engine::Transform* keeper = nullptr;

    CameraFixture() {
        loop.TargetsQueue = {T::FoxRoom, T::WolfRoom, T::Transport};
        loop.ResetProgress();
        // The numbers in a row are the delay before the flight, the show duration, the blend time
        // there and the blend time used afterwards, followed by the show camera's follow offset.
        // The show duration runs from the start of the flight: WolfRoom turns back at 2 s and
        // frees the stick at 2 + 1 = 3 s. FoxRoom has no row on purpose; the last test needs that.
        settings.Settings = {
            {T::WolfRoom, 0.0f, 2.0f, 1.0f, 0.5f, {0, 10, -8}, {0, 0, 0}},
            {T::Transport, 1.0f, 1.0f, 0.5f, 0.25f, {0, 6, -6}, {0, 1, 0}},
            {T::ShowBus, 0.0f, 3.0f, 1.0f, 0.4f, {0, 8, -8}, {0, 0, 0}},
        };
        auto& services = world.CreateObject("Services");
        input = &services.AddComponent<InputService>();
        services.AddComponent<CoroutineService>();
        // Comes after the services have been added to the world, so that they exist when the
        // locator is set up.
        ServiceLocator::Initialize(world);

        engine::World::BuildScope scope(world);
        keeper = &world.CreateObject("Keeper").GetTransform();
        auto& camObject = world.CreateObject("Main Camera");
        camera = &camObject.AddComponent<engine::Camera>();
        rig = &camObject.AddComponent<engine::CameraRig>();
        // With a linear blend the camera's way is proportional to time, so positions checked in
        // mid-flight are easy to predict.
        rig->BlendEase = engine::Ease::Linear;
        auto& root = world.CreateObject("Cameras");
        auto controllerAsset = std::make_shared<engine::AnimatorController>("Cameras");
        controllerAsset->AddBool(C::TutorialCameraActive)
            .AddBool(C::SecondTutorialCameraActive)
            .AddBool(C::Ride);
        controllerAsset->AddState("idle");
        animator = &root.AddComponent<engine::Animator>();
        animator->SetController(controllerAsset);
        // Every camera starts out following the keeper with the same offset. A show later puts the
        // offset from its row on the camera it uses.
        auto make = [&](const char* name) {
            auto& v = world.CreateObject(name, &root.GetTransform()).AddComponent<engine::VirtualCamera>();
            v.Follow.Reset(keeper);
            v.LookAt.Reset(keeper);
            v.FollowOffset = {0, 15, -11};
            return &v;
        };
        main = make("Keeper");
        tutorial = make("Tutorial");
        second = make("Second");
        ride = make("Ride");
        ride->FollowOffset = {0, 22, -16};
        auto& states = root.AddComponent<engine::StateDrivenCamera>();
        states.AnimatedTarget.Reset(animator);
        states.Rig.Reset(rig);
        states.Instructions = {
            {C::SecondTutorialCameraActive, second}, {C::TutorialCameraActive, tutorial}, {C::Ride, ride}};
        states.DefaultCamera.Reset(main);
        controller = &root.AddComponent<C>();
        C::References refs;
        refs.Animator = animator;
        refs.StateDrivenCamera = &states;
        refs.MainCamera = main;
        refs.TutorialCamera = tutorial;
        refs.SecondTutorialCamera = second;
        refs.Loop = &loop;
        refs.Caller = &caller;
        refs.Settings = &settings;
        controller->SetReferences(refs);
    }
    // The locator is static and would otherwise keep pointing at a world that is destroyed right
    // after this body.
    ~CameraFixture() override { ServiceLocator::Clear(); }

    // Makes a target that is its own camera target, so a show ends up at `at` plus the offset of
    // its row. TargetT lets a test use a derived target such as ShowGameTarget.
    template <class TargetT = GameTarget> TargetT& Target(T type, const Vector3& at) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject(std::string(ToString(type)));
        o.GetTransform().SetPosition(at);
        auto& t = o.AddComponent<TargetT>();
        t.SetGameLoop(loop);
        t.SetWithPointer(false);
        t.SetWithCamera(true);
        t.SetAuthoredTargetType(type);
        t.SetCameraTarget(&o.GetTransform());
        return t;
    }
    void Frames(int n) { world.RunFrames(n, kCameraFrame); }
    // Rounded, not cut off: 0.6 / 0.05 may come out just under 12 in floating point, and a cast
    // would then run 11 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kCameraFrame))); }
    Vector3 CameraAt() const { return camera->GetTransform().Position(); }
};

TEST_F(CameraFixture, ATimedShowFliesThereHoldsAndFliesBackWithTheStickOffMeanwhile) {
    GameTarget& wolf = Target(T::WolfRoom, {30, 0, 0});
    // Lets the rig settle on the keeper's camera before its position is taken as the start.
    Frames(2);
    EXPECT_EQ(rig->LiveCamera(), main);
    const Vector3 start = CameraAt();

    loop.ActivateTarget(wolf, true, true);
    // Delay 0: the flight starts within the activation call.
    EXPECT_EQ(controller->ActiveState(), "TargetShow");
    EXPECT_FALSE(input->Enabled);
    EXPECT_TRUE(controller->Showing());
    EXPECT_FLOAT_EQ(rig->DefaultBlend, 1.0f);
    EXPECT_EQ(tutorial->FollowOffset, Vector3(0, 10, -8));

    // Smooth: half way through the blend the camera is between the keeper's view and the target's.
    Seconds(0.5f);
    EXPECT_EQ(rig->LiveCamera(), tutorial);
    // The keeper's view is at x = 0 and the target's at x = 30, so half way is about 15 and both
    // margins of 5 are wide.
    EXPECT_GT(CameraAt().x, start.x + 5);
    EXPECT_LT(CameraAt().x, 30 - 5);
    Seconds(1.0f);
    EXPECT_NEAR(CameraAt().x, 30, 1e-3);

    // After ShowTargetDuration the camera flies back; the stick stays off until the flight back is over.
    Seconds(0.6f);
    EXPECT_EQ(controller->ActiveState(), "Follow");
    EXPECT_FALSE(input->Enabled);
    Seconds(1.0f);
    EXPECT_TRUE(input->Enabled) << "on again after ShowTargetDuration + TransitionToDuration";
    EXPECT_FALSE(controller->Showing());
    EXPECT_FLOAT_EQ(rig->DefaultBlend, 0.5f) << "later blends use TransitionFromDuration";
    Seconds(1.0f);
    EXPECT_NEAR(CameraAt().x, start.x, 1e-3);
}

TEST_F(CameraFixture, ATargetWithoutCameraChangesNothingAndADelayWaits) {
    GameTarget& wolf = Target(T::WolfRoom, {30, 0, 0});
    GameTarget& stand = Target(T::Transport, {-20, 0, 0});
    Frames(2);
    // The first flag decides about the camera: with false the target is activated, but no show
    // starts even though it has a row.
    loop.ActivateTarget(wolf, false, true);
    EXPECT_EQ(controller->ActiveState(), "Follow");
    EXPECT_TRUE(input->Enabled);

    loop.ActivateTarget(stand, true, true); // Delay 1
    EXPECT_EQ(controller->ActiveState(), "Follow");
    EXPECT_TRUE(input->Enabled);
    // Checks at 0.9 s and 1.1 s enclose the delay of 1 s. Until it is over the player keeps the
    // stick.
    Seconds(0.9f);
    EXPECT_EQ(controller->ActiveState(), "Follow");
    Seconds(0.2f);
    EXPECT_EQ(controller->ActiveState(), "TargetShow");
    EXPECT_FALSE(input->Enabled);
}

TEST_F(CameraFixture, ASecondShowFliesFromOneShowCameraToTheOther) {
    GameTarget& wolf = Target(T::WolfRoom, {30, 0, 0});
    GameTarget& bus = Target(T::ShowBus, {0, 0, 40});
    Frames(2);
    loop.ActivateTarget(wolf, true, true);
    // The wolf blend takes 1 s, so at 1.2 s its show is holding and has not yet turned back.
    Seconds(1.2f);
    ASSERT_EQ(rig->LiveCamera(), tutorial);
    loop.ActivateTarget(bus, true, true);
    EXPECT_EQ(controller->ActiveState(), "SecondTargetShow");
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), second);
    EXPECT_TRUE(rig->IsBlending());
    // The blend runs between the show cameras, never back over the keeper.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_EQ(rig->LiveCamera(), second);
        // The wolf view has z = -8, the bus view z = 32 and the keeper's view z = -11. A blend
        // that passed over the keeper would drop below -8.5.
        EXPECT_GT(CameraAt().z, -8.5f);
    }
    // The first show's flight back never comes: the second show holds for its own time.
    Seconds(1.5f);
    EXPECT_EQ(controller->ActiveState(), "SecondTargetShow");
    EXPECT_FALSE(input->Enabled);
    Seconds(0.6f);
    EXPECT_EQ(controller->ActiveState(), "Follow");
    Seconds(1.0f);
    EXPECT_TRUE(input->Enabled);
    // A third show in a row takes the first show camera again.
    loop.ActivateTarget(wolf, true, true);
    EXPECT_EQ(controller->ActiveState(), "TargetShow");
}

TEST_F(CameraFixture, AShowStoppedByItsEventReturnsAtOnce) {
    auto& show = Target<ShowGameTarget>(T::ShowBus, {0, 0, 40});
    show.StopByEvent = true;
    // Far longer than the roughly 6 s simulated here, so this time cannot run out and end the show
    // before or after Stop.
    show.SetShowTime(100.0f);
    Frames(2);
    loop.ActivateTarget(show, true, true);
    Seconds(1.0f);
    EXPECT_EQ(controller->ActiveState(), "TargetShow");
    show.Stop();
    EXPECT_EQ(controller->ActiveState(), "Follow");
    EXPECT_TRUE(input->Enabled) << "input comes back immediately";
    EXPECT_FLOAT_EQ(rig->DefaultBlend, 0.4f) << "the flight back blends with TransitionFromDuration";
    // The controller must drop its subscription when the show ends, or a later Stop would reach it
    // again.
    EXPECT_EQ(show.Stopped.SubscriberCount(), 0u);
    // Nothing of the timed show is left to switch the stick or the camera later.
    input->Disable();
    Seconds(5.0f);
    EXPECT_FALSE(input->Enabled);
    EXPECT_EQ(controller->ActiveState(), "Follow");
}

TEST_F(CameraFixture, ACallerShowAndTheRideCamera) {
    auto& car = world.CreateObject("Car").GetTransform();
    car.SetPosition({-25, 0, 5});
    Frames(2);
    // A caller show needs only a type and a transform, not a GameTarget. It uses the ShowBus row,
    // so the stick is back after 3 + 1 = 4 s, just before the check at 4.1 s.
    caller.CallCamera(T::ShowBus, car);
    EXPECT_EQ(controller->ActiveState(), "TargetShow");
    EXPECT_FALSE(input->Enabled);
    Seconds(4.1f);
    EXPECT_TRUE(input->Enabled);

    controller->ActivateRideCamera();
    EXPECT_EQ(controller->ActiveState(), "Ride");
    // One frame is enough, since the live camera is the one being blended to, even while the blend
    // is still running.
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), ride);
    EXPECT_TRUE(input->Enabled) << "riding does not take the stick";
    controller->DeActivateRideCamera();
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), main);
}

TEST_F(CameraFixture, AMissingRowIsLoggedAndShowsNothing) {
    // FoxRoom is in the loop's queue but has no settings row, so the activation must leave both
    // the camera state and the stick as they were.
    GameTarget& fox = Target(T::FoxRoom, {30, 0, 0});
    Frames(2);
    loop.ActivateTarget(fox, true, true);
    EXPECT_EQ(controller->ActiveState(), "Follow");
    EXPECT_TRUE(input->Enabled);
}

} // namespace
