/*
 * Runs small scene components in throwaway worlds with fixed time steps, so the expected angle,
 * position or event count after a number of frames can be worked out by hand. The groups cover
 * looping effect tweens, labels that turn with the camera, colour and model style switches, and
 * animator states reported to reader components. For the readers the path runs from the animator
 * leaving a state, through the reader on the same object, to the event a test counts.
 */
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/AnimatorCode/AnimatorStateReporter.h"
#include "game/AnimatorCode/HeroAnimationStateReader.h"
#include "game/AnimatorCode/TransportAnimationStateReader.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/ColorSchemeCode/ColorSchemeApplier.h"
#include "game/ColorSchemeCode/ColorSchemeSettings.h"
#include "game/Logic/MoveEffectPlayer.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/RotatorToCamera.h"
#include "game/Logic/ScaleEffectPlayer.h"
#include "game/ModelsStyleCode/ModelsStyleSettings.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {
// Seconds per frame: 25 frames make 0.5 s and 50 make 1 s.
constexpr float kEffectStep = 0.02f;

// Turns the forward axis by q and measures its heading from +z towards +x, ignoring pitch. atan2
// gives -180 to 180, so a yaw of 190 reads as -170; callers near the half turn take the absolute
// value for that reason.
float YawOf(const Quaternion& q) {
    const Vector3 f = q * Vec3::Forward;
    return std::atan2(f.x, f.z) * Rad2Deg;
}
} // namespace

TEST(EffectPlayersTest, RotationRestartsFromTheRememberedRotation) {
    World world{1};
    auto& ring = world.CreateObject("ring");
    ring.GetTransform().SetLocalEulerAngles({0, 10, 0});
    auto& spin = ring.AddComponent<game::RotationEffectPlayer>();
    spin.Setup({0, 190, 0}, 1.0f); // 180 degrees a second, from 10 to 190
    spin.Play();
    world.RunFrames(25, kEffectStep); // half a loop
    EXPECT_NEAR(YawOf(ring.GetTransform().LocalRotation()), 100.0f, 1.0f);
    spin.Stop(); // completes the tween: it ends at the target
    EXPECT_NEAR(std::abs(YawOf(ring.GetTransform().LocalRotation())), 170.0f, 1.0f);
    world.RunFrames(10, kEffectStep);
    EXPECT_NEAR(std::abs(YawOf(ring.GetTransform().LocalRotation())), 170.0f, 1.0f); // stopped

    spin.Play(); // from the remembered 10 degrees again, not from where it stopped
    // No frame has run since Play, so the rotation is put back at once rather than on the next
    // update.
    EXPECT_NEAR(YawOf(ring.GetTransform().LocalRotation()), 10.0f, 1e-3f);
    // 0.2 s adds 36 degrees: 10 + 36 = 46.
    world.RunFrames(10, kEffectStep);
    EXPECT_NEAR(YawOf(ring.GetTransform().LocalRotation()), 46.0f, 1.0f);
    // One whole second later the angle is the same. A loop that ran back and forth would be at 190
    // - 36 = 154 here.
    world.RunFrames(50, kEffectStep); // loops restart from the start
    EXPECT_NEAR(YawOf(ring.GetTransform().LocalRotation()), 46.0f, 1.0f);
}

TEST(EffectPlayersTest, FullTurnTargetsSpinAllTheWayRound) {
    World world{1};
    auto& ring = world.CreateObject("ring");
    auto& spin = ring.AddComponent<game::RotationEffectPlayer>();
    // As a rotation, 360 degrees equals the start, so blending between the two orientations would
    // not move at all. Reaching 180 halfway shows that the angles themselves are interpolated.
    spin.Setup({0, 360, 0}, 1.0f);
    spin.Play();
    world.RunFrames(25, kEffectStep);
    EXPECT_NEAR(std::abs(YawOf(ring.GetTransform().LocalRotation())), 180.0f, 1.0f);
}

TEST(EffectPlayersTest, MoveAndScaleLoopBackAndForthFromTheirStart) {
    World world{1};
    // Each player stops every tween on its transform when it starts, so they sit on separate objects.
    auto& a = world.CreateObject("arrow");
    // A start unlike the configured one: the x check further down reads 0, not 5, because the
    // player begins from its own first value.
    a.GetTransform().SetLocalPosition({5, 5, 5});
    a.AddComponent<game::MoveEffectPlayer>().Setup({0, 0, 0}, {0, 1, 0}, 0.5f, Ease::Linear);
    auto& b = world.CreateObject("badge");
    b.AddComponent<game::ScaleEffectPlayer>().Setup(Vector3(1), Vector3(2), 0.5f, Ease::Linear);
    world.RunFrames(25, kEffectStep); // end of the first run
    EXPECT_NEAR(a.GetTransform().LocalPosition().y, 1.0f, 1e-3f);
    EXPECT_NEAR(b.GetTransform().LocalScale().x, 2.0f, 1e-3f);
    world.RunFrames(25, kEffectStep); // and back
    EXPECT_NEAR(a.GetTransform().LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(b.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(a.GetTransform().LocalPosition().x, 0.0f);
    a.Destroy(); // the tweens go with it
    world.RunFrames(1, kEffectStep);
    EXPECT_EQ(world.Tweens().Count(), 1u); // only the badge still pulses
}

TEST(RotatorToCameraTest, FacingTable) {
    const game::OffsetSettings flip{{0, 180, 0}};
    struct Case {
        const char* what;
        Vector3 cameraForward;
        const game::OffsetSettings* settings;
        Quaternion expected;
    };
    // The facing keeps only the camera's heading: {1, -1, 1} loses its y and leaves x = z, a yaw
    // of 45. Looking straight down leaves a zero vector, so the expected value is whatever
    // LookRotation makes of that. The offset multiplies on the right, turning 90 by a further 180
    // about the label's own axis. Null settings mean no offset.
    const std::vector<Case> cases = {
        {"level camera", {0, 0, 1}, nullptr, IdentityRotation()},
        {"pitched down, yaw kept", Normalized({1, -1, 1}), nullptr, EulerToQuaternion({0, 45, 0})},
        {"looking straight down: look rotation of zero", {0, -1, 0}, nullptr, LookRotation(Vector3(0))},
        {"offset in the object's own frame", Normalized({1, -1, 0}), &flip,
         EulerToQuaternion({0, 90, 0}) * EulerToQuaternion({0, 180, 0})},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AngleBetween(game::RotatorToCamera::FacingFor(c.cameraForward, c.settings), c.expected),
                    0.0f, 0.05f)
            << c.what;
}

TEST(RotatorToCameraTest, FollowsTheMainCameraEveryFrame) {
    World world{1};
    auto& cam = world.CreateObject("camera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetEulerAngles({50, 30, 0});
    auto& label = world.CreateObject("label");
    // Starts well away from the expected 30 so that a label left unturned fails; the camera's
    // pitch of 50 must not carry over.
    label.GetTransform().SetEulerAngles({0, 200, 0});
    label.AddComponent<game::RotatorToCamera>();
    world.RunFrames(1, kEffectStep);
    EXPECT_NEAR(AngleBetween(label.GetTransform().Rotation(), EulerToQuaternion({0, 30, 0})), 0.0f, 0.05f);
    cam.GetTransform().SetEulerAngles({50, -60, 0});
    world.RunFrames(1, kEffectStep);
    EXPECT_NEAR(AngleBetween(label.GetTransform().Rotation(), EulerToQuaternion({0, -60, 0})), 0.0f, 0.05f);
}

// A label on a turning parent, its camera still for a while, then turned, and its offset asset edited in
// place: every frame its rotation is the one worked out afresh (to the bit), so nothing kept goes stale.
TEST(RotatorToCameraTest, KeptFacingIsTheFreshOneWhileTheParentTurnsAndTheCameraOrOffsetChange) {
    World world{1};
    auto& cam = world.CreateObject("camera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetEulerAngles({50, 30, 0});
    game::OffsetSettings offset;
    offset.Offset = {0, 90, 0};
    auto& parent = world.CreateObject("visitor");
    auto& label = world.CreateObject("label");
    label.GetTransform().SetParent(&parent.GetTransform());
    auto& rotator = label.AddComponent<game::RotatorToCamera>();
    rotator.SetSettings(&offset);
    // The same rotation set directly on a twin, under a parent posed alike.
    auto& twinParent = world.CreateObject("twin visitor");
    auto& twin = world.CreateObject("twin label");
    twin.GetTransform().SetParent(&twinParent.GetTransform());
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        // The parent moves from frame to frame, so the local rotation has to be worked out again
        // even while the camera stands still. The small roll keeps the parent's turn from being a
        // plain yaw.
        const Vector3 turn{0, 17.0f * static_cast<float>(frame), 3.0f};
        parent.GetTransform().SetEulerAngles(turn);
        twinParent.GetTransform().SetEulerAngles(turn);
        // The camera turns at frame 5 and the offset changes at frame 8, each alone and before
        // RunFrames, so the label must pick the change up within that same frame.
        if (frame == 5) cam.GetTransform().SetEulerAngles({50, -60, 0});
        if (frame == 8) offset.Offset = {0, -45, 10};
        world.RunFrames(1, kEffectStep);
        // SetRotation takes a world rotation; under the identically posed twin parent it yields
        // the local rotation the label should hold.
        twin.GetTransform().SetRotation(
            game::RotatorToCamera::FacingFor(cam.GetTransform().Forward(), &offset));
        const Quaternion got = label.GetTransform().LocalRotation(),
                         want = twin.GetTransform().LocalRotation();
        // Comparing bytes is stricter than comparing angles: q and -q are the same rotation but
        // fail here.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << AngleBetween(got, want) << " degrees off";
    }
}

TEST(ColorSchemeTest, FlipsChangeOnlyTheConfiguredSlotAndTwiceRestores) {
    game::ColorSchemeSettings settings; // a settings asset outlives the scene
    World world{1};
    Material first{Colors::Red};
    Material second{Colors::Blue};
    Material trim{Colors::Yellow};
    auto& model = world.CreateObject("bench");
    auto& seat = model.AddComponent<MeshRenderer>();
    auto& legs = model.AddComponent<MeshRenderer>();
    seat.SetMaterial(trim);
    legs.SetMaterial(trim);
    auto& applier = model.AddComponent<game::ColorSchemeApplier>();
    applier.Setup(legs, 1, first, second, settings);
    // Setup alone already paints the legs with the first material, before any flip.
    EXPECT_EQ(legs.GetColor(), Colors::Red);
    EXPECT_EQ(seat.GetColor(), Colors::Yellow);

    std::vector<Color> seen;
    for (int flip = 0; flip < 2; ++flip) {
        settings.ChangeColorScheme();
        seen.push_back(legs.GetColor());
        EXPECT_EQ(seat.GetColor(), Colors::Yellow);
    }
    EXPECT_EQ(seen, (std::vector<Color>{Colors::Blue, Colors::Red}));
    EXPECT_TRUE(settings.FirstColorScheme);

    applier.SetEnabled(false); // not listening while disabled
    settings.ChangeColorScheme();
    EXPECT_EQ(legs.GetColor(), Colors::Red);
    applier.SetEnabled(true);
    // Disabling and enabling must end with one subscription, neither none nor two.
    EXPECT_EQ(settings.Changed.SubscriberCount(), 1u);
}

TEST(ModelsStyleTest, ChangeFlipsThenNotifies) {
    game::ModelsStyleSettings style;
    std::vector<bool> seen;
    // The handler reads the flag during the notice, so the list shows whether the flip came first.
    // Starting from true, notifying before flipping would record true, false instead.
    style.Changed.Subscribe([&] { seen.push_back(style.FirstStyle); });
    style.ChangeModelsStyle();
    style.ChangeModelsStyle();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(AnimationStateReaderTest, LeavingTheStateRaisesTheReaderEventsAndEnteringDoesNot) {
    World world{1};
    auto& keeper = world.CreateObject("keeper");
    auto& animator = keeper.AddComponent<Animator>();
    animator.SetController(game::UnitAnimatorControllers::Unit());
    auto& reader = keeper.AddComponent<game::HeroAnimationStateReader>();
    auto& unit = keeper.AddComponent<game::UnitAnimator>();
    unit.SetAnimator(&animator);
    int stoodUp = 0;
    reader.StoodUp.Subscribe([&] { ++stoodUp; });
    world.RunFrames(1, kEffectStep);

    unit.PlayFallAnimation();
    world.RunFrames(20, kEffectStep); // the fall is over: standing up now
    ASSERT_TRUE(animator.IsInState("standing-up"));
    // Entering standing-up is silent; the event belongs to leaving it, which the next 40 frames
    // bring about.
    EXPECT_EQ(stoodUp, 0);
    world.RunFrames(40, kEffectStep);
    EXPECT_TRUE(animator.IsInState("idle"));
    EXPECT_EQ(stoodUp, 1);

    // Other states and other readers' states do nothing.
    reader.OnStateExit(Animator::StringToHash("drop"));
    reader.OnStateEnter(Animator::StringToHash("standing-up"));
    EXPECT_EQ(stoodUp, 1);
}

TEST(AnimationStateReaderTest, TransportDropReportsItsEnd) {
    World world{1};
    auto& ride = world.CreateObject("ride");
    auto& animator = ride.AddComponent<Animator>();
    animator.SetController(game::UnitAnimatorControllers::Transport());
    auto& reader = ride.AddComponent<game::TransportAnimationStateReader>();
    int dropped = 0;
    reader.DropFinished.Subscribe([&] { ++dropped; });
    world.RunFrames(1, kEffectStep);
    animator.SetTrigger(game::UnitAnimator::Drop);
    world.RunFrames(5, kEffectStep);
    EXPECT_EQ(dropped, 0);
    world.RunFrames(30, kEffectStep);
    EXPECT_EQ(dropped, 1);
}

TEST(AnimationStateReaderTest, ReporterWithoutAReaderDropsTheNotice) {
    World world{1};
    auto& o = world.CreateObject("no-reader");
    auto& animator = o.AddComponent<Animator>();
    animator.SetController(game::UnitAnimatorControllers::Unit());
    world.RunFrames(1, kEffectStep);
    // Play switches the state directly, so going on to idle leaves standing-up, the exit a hero
    // reader would turn into StoodUp.
    animator.Play("standing-up");
    animator.Play("idle"); // no reader on the object: nothing to tell, nothing breaks
    // A reader added later is found on first use.
    auto& late = o.AddComponent<game::HeroAnimationStateReader>();
    int stoodUp = 0;
    late.StoodUp.Subscribe([&] { ++stoodUp; });
    // The earlier exit found no reader, and that absence must not be remembered for later exits.
    animator.Play("standing-up");
    animator.Play("idle");
    EXPECT_EQ(stoodUp, 1);
}
