/*
 * Checks how targets in a small engine world follow the loop's current type: they activate when it
 * becomes theirs, show and bob a pointer, and move the loop on when achieved. The fixture owns one
 * loop and one world, and the loop's activation event feeds a list of records that the tests read.
 * A test either moves the loop and looks at the target, or acts on the target and looks at the
 * loop. Frames are stepped by hand at 1/60 s, so times are checked by counting frames.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/GameLoopCode/GameTargets/WildAnimalGameTarget.h"
#include "game/GameLoopCode/Pointer.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/ImagesVisibilityController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;
using engine::Vector3;
using T = GameTargetType;

namespace {

// Exposes the achievement report the subclasses use.
class TestTarget : public GameTarget {
public:
    void Achieve() { SetNextTarget(); }
};

// One raise of the loop's activation event, kept in order of arrival. The pointer does not own the
// target and is only compared for identity.
struct Activation {
    GameTarget* target;
    bool withCamera;
    bool withPointer;
};

struct GameTargetFixture : ::testing::Test {
    // The loop and the records outlive the world, whose teardown still disables the targets.
    GameLoop loop;
    std::vector<Activation> activations;
    engine::World world{7};
    engine::Camera* camera = nullptr;

    // The queue is filled before ResetProgress, which makes its first entry, FoxRoom, the current
    // type. The subscription comes after the reset, so the list holds what the test itself causes.
    // CoroutineService is in the world before ServiceLocator::Initialize receives that world.
    GameTargetFixture() {
        loop.TargetsQueue = {T::FoxRoom, T::CatchAnimal, T::SettleToFoxRoom, T::FirstTakeCash};
        loop.BeforehandPassableTargets = {T::SettleToFoxRoom};
        loop.ResetProgress();
        loop.TargetActivated.Subscribe([this](GameTarget& t, bool cam, bool ptr) {
            activations.push_back({&t, cam, ptr});
        });
        // A camera at the origin looking along +Z: points ahead of it are on screen.
        camera = &world.CreateObject("Camera").AddComponent<engine::Camera>();
        world.CreateObject("Services").AddComponent<CoroutineService>();
        ServiceLocator::Initialize(world);
    }
    // A destructor body runs before the members are destroyed, so the process-wide locator is
    // cleared while the world that owns the services still exists.
    ~GameTargetFixture() override { ServiceLocator::Clear(); }

    void Frame(int n = 1) { world.RunFrames(n, 1.0f / 60.0f); }

    // A target with a pointer whose arrow image fades; the pointer hangs 2 units above the target.
    template <class Target = TestTarget>
    Target& MakeTarget(T type, Vector3 at = {0, 0, 10}, bool withCamera = false, bool withPointer = true) {
        engine::World::BuildScope scope(world);
        auto& obj = world.CreateObject("Target");
        obj.GetTransform().SetPosition(at);
        auto& pointerObj = world.CreateObject("Pointer", &obj.GetTransform());
        pointerObj.GetTransform().SetLocalPosition({0, 2, 0});
        auto& image = pointerObj.AddComponent<engine::Image>();
        auto& images = pointerObj.AddComponent<ImagesVisibilityController>();
        images.AddImage(image);
        auto& pointer = pointerObj.AddComponent<Pointer>();
        pointer.Arrow = pointerObj.GetTransform();
        pointer.SetArrowImage(&images);
        pointer.SetBob({0, 0.5f, 0}, 0.5f, engine::Ease::Linear);
        auto& target = obj.AddComponent<Target>();
        target.SetGameLoop(loop);
        target.SetPointer(&pointer);
        target.SetWithCamera(withCamera);
        // With false the target still has its Pointer component and child object; the flag alone
        // keeps it from tracking them.
        target.SetWithPointer(withPointer);
        target.SetAuthoredTargetType(type);
        return target;
    }
    static float ArrowAlpha(GameTarget& t) {
        return t.Owner().GetTransform().Find("Pointer")->Owner().GetComponent<engine::Image>()->Alpha();
    }
    static engine::Transform& PointerTransform(GameTarget& t) {
        return *t.Owner().GetTransform().Find("Pointer");
    }
};

TEST_F(GameTargetFixture, ActivatesOnItsFirstFrameWhenItsTypeIsAlreadyCurrent) {
    auto& target = MakeTarget(T::FoxRoom, {0, 0, 10}, true, true);
    EXPECT_TRUE(activations.empty()); // nothing before the first frame
    Frame();
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].target, &target);
    EXPECT_TRUE(activations[0].withCamera);
    EXPECT_TRUE(activations[0].withPointer);
    EXPECT_TRUE(target.IsActive());
    EXPECT_TRUE(target.CanBeAchieved());
    Frame(30);
    EXPECT_FLOAT_EQ(ArrowAlpha(target), 1.0f);
    // Killing is the probe here: a result above zero means that a tween was running on the arrow.
    // It also ends the bob, so it has to stay the last check.
    EXPECT_TRUE(engine::Tweens::Kill(PointerTransform(target)) > 0) << "the pointer bobs while active";
}

TEST_F(GameTargetFixture, IdleTargetsShowNoArrowAndWaitForTheirTurn) {
    auto& later = MakeTarget(T::CatchAnimal);
    auto& none = MakeTarget(T::None);
    Frame(30);
    EXPECT_TRUE(activations.empty());
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(later.CanBeAchieved());
    EXPECT_FLOAT_EQ(ArrowAlpha(later), 0.0f);

    loop.SetNextTarget(); // FoxRoom passed, CatchAnimal current
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].target, &later);
    EXPECT_FALSE(none.IsActive());
}

// The frame runs first, so the check a target makes on its first frame is over and an activation
// can come from SetTargetType alone. CatchAnimal is queued but not current and leaves the target
// idle.
TEST_F(GameTargetFixture, SetTargetTypeActivatesAtOnceOnlyForTheCurrentType) {
    auto& target = MakeTarget(T::None);
    Frame();
    target.SetTargetType(T::CatchAnimal);
    EXPECT_TRUE(activations.empty());
    target.SetTargetType(T::FoxRoom);
    ASSERT_EQ(activations.size(), 1u); // within the call
    EXPECT_TRUE(target.IsActive());
}

TEST_F(GameTargetFixture, AchievingTheActiveTargetHidesThePointerAndMovesTheLoopOn) {
    auto& target = MakeTarget(T::FoxRoom);
    Frame(30);
    target.Achieve();
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    EXPECT_EQ(loop.PassedTargets, std::vector<T>{T::FoxRoom});
    const Vector3 stoppedAt = PointerTransform(target).LocalPosition();
    Frame(30);
    EXPECT_FLOAT_EQ(ArrowAlpha(target), 0.0f);
    EXPECT_EQ(PointerTransform(target).LocalPosition(), stoppedAt) << "the bob stops where it is";
    // A second report while idle is forgotten: FoxRoom is not beforehand passable.
    target.Achieve();
    // Had the second report counted, the loop would now stand at SettleToFoxRoom.
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
}

// Both types are still ahead in the queue when achieved, and the loop's list of beforehand
// passable types decides the outcome. SettleToFoxRoom is in it, so it is marked passed, leaves the
// queue and raises Changed once. FirstTakeCash is not, so its report leaves no trace.
TEST_F(GameTargetFixture, AchievementBeforeItsTurn) {
    struct Case {
        T type;
        bool struck;
    };
    for (const Case c : {Case{T::SettleToFoxRoom, true}, Case{T::FirstTakeCash, false}}) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        loop.ResetProgress();
        auto& target = MakeTarget(c.type);
        Frame();
        int changes = 0;
        // Subscribed after the reset and the first frame, so that Achieve alone is counted. The
        // handler refers to a counter local to this iteration and must be removed before that
        // counter goes out of scope.
        auto token = loop.Changed.Subscribe([&] { ++changes; });
        target.Achieve();
        loop.Changed.Unsubscribe(token);
        EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
        EXPECT_EQ(loop.IsPassed(c.type), c.struck);
        EXPECT_EQ(std::find(loop.CurrentTargetsQueue.begin(), loop.CurrentTargetsQueue.end(), c.type) ==
                      loop.CurrentTargetsQueue.end(),
                  c.struck);
        EXPECT_EQ(changes, c.struck ? 1 : 0);
        EXPECT_FALSE(target.IsActive());
        target.Owner().Destroy();
        Frame();
    }
    // The struck target's turn never comes: after CatchAnimal comes FirstTakeCash.
    loop.ResetProgress();
    // With SettleToFoxRoom struck, the queue is in effect FoxRoom, CatchAnimal, FirstTakeCash, so
    // two steps reach the last entry instead of three.
    loop.SetTargetPassed(T::SettleToFoxRoom);
    loop.SetNextTarget();
    loop.SetNextTarget();
    EXPECT_EQ(loop.CurrentTargetType, T::FirstTakeCash);
}

TEST_F(GameTargetFixture, ANewTargetSetForAnActiveTargetActivatesItAgain) {
    auto& target = MakeTarget(T::FoxRoom);
    Frame(40);
    // A height of 9 lies outside the bob's range of 2 to 2.5, so finding the arrow back at 2 shows
    // that the activation itself put it there. No frame runs before that check, since the new bob
    // would already have moved it.
    PointerTransform(target).SetLocalPosition({0, 9, 0});
    loop.NewTargetSet.Raise(T::FoxRoom); // what a roll-back of the loop does
    EXPECT_EQ(activations.size(), 2u);
    EXPECT_EQ(PointerTransform(target).LocalPosition(), Vector3(0, 2, 0)) << "the bob restarts from rest";
}

TEST_F(GameTargetFixture, ADisabledTargetKeepsItsActivityButStopsListening) {
    auto& target = MakeTarget(T::CatchAnimal);
    Frame();
    target.SetEnabled(false);
    loop.SetNextTarget();
    EXPECT_TRUE(activations.empty());
    target.SetEnabled(true);
    // Rolling back to FoxRoom and stepping again makes CatchAnimal current a second time, now with
    // the target listening. The total of one record leaves no room for an extra activation on
    // enabling.
    loop.RollBackTarget();
    loop.SetNextTarget();
    ASSERT_EQ(activations.size(), 1u);
    target.SetEnabled(false);
    EXPECT_TRUE(target.IsActive());
}

// None of the three types is current, so this covers idle targets. The handlers are attached
// before the first frame because that frame already reports the state it finds, even an invisible
// one; the next two frames change nothing and stay silent.
TEST_F(GameTargetFixture, PointerVisibilityIsReportedOnTheFirstFrameAndOnEveryChange) {
    struct Counts {
        int visible = 0, invisible = 0;
    };
    auto& onScreen = MakeTarget(T::CatchAnimal, {0, 0, 10});
    auto& behind = MakeTarget(T::CatchAnimal, {0, 0, -10});
    auto& noPointer = MakeTarget(T::CatchAnimal, {0, 0, 10}, false, false);
    Counts a, b, c;
    onScreen.BecomeVisible.Subscribe([&] { ++a.visible; });
    onScreen.BecomeInvisible.Subscribe([&] { ++a.invisible; });
    behind.BecomeVisible.Subscribe([&] { ++b.visible; });
    behind.BecomeInvisible.Subscribe([&] { ++b.invisible; });
    noPointer.BecomeVisible.Subscribe([&] { ++c.visible; });
    noPointer.BecomeInvisible.Subscribe([&] { ++c.invisible; });
    Frame(3);
    EXPECT_EQ(a.visible, 1);
    EXPECT_EQ(a.invisible, 0);
    EXPECT_TRUE(onScreen.IsVisible());
    EXPECT_EQ(b.visible, 0);
    EXPECT_EQ(b.invisible, 1);
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_EQ(c.visible + c.invisible, 0) << "only targets with a pointer track it";

    // Tracked whether active or not while someone listens: turn the camera round.
    camera->GetTransform().SetRotation(engine::LookRotation(engine::Vec3::Back));
    Frame(3);
    EXPECT_EQ(a.invisible, 1);
    EXPECT_EQ(b.visible, 1);
    // Far to the side: off screen again.
    behind.Owner().GetTransform().SetPosition({100, 0, -10});
    Frame();
    EXPECT_EQ(b.invisible, 2);
}

// A target nobody listens to and that is not current is not looked at each frame; asked, it looks then, and
// once someone listens it tells changes against that look.
TEST_F(GameTargetFixture, AnUnwatchedTargetLooksWhenAskedAndTellsChangesOnceWatched) {
    auto& target = MakeTarget(T::CatchAnimal, {0, 0, 10});
    ASSERT_FALSE(target.IsActive());
    Frame(3);
    EXPECT_TRUE(target.IsVisible());
    camera->GetTransform().SetRotation(engine::LookRotation(engine::Vec3::Back));
    Frame(2);
    // This question does more than check: it makes hidden the known state. The handlers attached
    // below therefore hear nothing until the camera turns back.
    EXPECT_FALSE(target.IsVisible()) << "looked when asked";
    int shown = 0, hidden = 0;
    target.BecomeVisible.Subscribe([&] { ++shown; });
    target.BecomeInvisible.Subscribe([&] { ++hidden; });
    Frame(2);
    EXPECT_EQ(shown + hidden, 0) << "nothing changed since it was asked";
    camera->GetTransform().SetRotation(engine::IdentityRotation());
    Frame();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(target.IsVisible());
}

// The on-screen state is kept while nothing it depends on changes; each change of the arrow (through any
// ancestor), of the camera (through its rig too) or of its lens is seen on the next frame.
TEST_F(GameTargetFixture, PointerVisibilityFollowsEveryChangeOfArrowCameraAndLens) {
    auto& rig = world.CreateObject("Rig");
    camera->GetTransform().SetParent(&rig.GetTransform(), false);
    auto& holder = world.CreateObject("Holder");
    auto& target = MakeTarget(T::CatchAnimal, {0, 0, 10});
    target.GetTransform().SetParent(&holder.GetTransform(), true);
    int shown = 0, hidden = 0;
    target.BecomeVisible.Subscribe([&] { ++shown; });
    target.BecomeInvisible.Subscribe([&] { ++hidden; });
    Frame(2);
    ASSERT_TRUE(target.IsVisible());
    engine::Transform& arrow = PointerTransform(target);
    // Each step starts from where the previous one left the scene and flips the visibility, so the
    // order matters. The lens steps rest on angles: the arrow, 2 up and 10 ahead, is about 11
    // degrees above the axis, outside a lens of 8 and inside one of 50, which reaches 25 degrees
    // to each side.
    const struct {
        const char* what;
        std::function<void()> change;
        bool visible;
    } steps[] = {
        {"arrow moved aside",
         [&] {
             arrow.SetLocalPosition({60, 2, 0});
         },
         false},
        {"arrow back",
         [&] {
             arrow.SetLocalPosition({0, 2, 0});
         },
         true},
        {"target's holder moved",
         [&] {
             holder.GetTransform().SetPosition({-80, 0, 0});
         },
         false},
        {"camera's rig follows",
         [&] {
             rig.GetTransform().SetPosition({-80, 0, 0});
         },
         true},
        {"camera turned round",
         [&] { camera->GetTransform().SetLocalRotation(engine::LookRotation(engine::Vec3::Back)); }, false},
        {"camera turned back", [&] { camera->GetTransform().SetLocalRotation(engine::IdentityRotation()); },
         true},
        {"narrow lens", [&] { camera->FieldOfView = 8; }, false},
        {"wide lens", [&] { camera->FieldOfView = 50; }, true},
        {"holder moved after the arrow was read",
         [&] {
             (void)arrow.Position();
             // The read just before may leave a remembered world position, which moving the
             // ancestor must outdate. The arrow ends at z = 10 - 30 = -20, behind a camera that
             // looks along +Z.
             holder.GetTransform().SetPosition({0, 0, -30});
         },
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int shownBefore = shown, hiddenBefore = hidden;
        step.change();
        Frame();
        EXPECT_EQ(target.IsVisible(), step.visible);
        EXPECT_EQ(shown - shownBefore, step.visible ? 1 : 0);
        EXPECT_EQ(hidden - hiddenBefore, step.visible ? 0 : 1);
        Frame(2);
        EXPECT_EQ(shown + hidden, shownBefore + hiddenBefore + 1) << "nothing more while nothing changes";
    }
}

TEST_F(GameTargetFixture, PointerRestPositionIsKnownBeforeItsFirstFrame) {
    // The target's first frame shows the pointer; whichever Start runs first, the bob starts at rest.
    auto& target = MakeTarget(T::FoxRoom);
    Frame();
    auto* pointer = PointerTransform(target).Owner().GetComponent<Pointer>();
    ASSERT_TRUE(pointer->StartLocalPosition().has_value());
    EXPECT_EQ(*pointer->StartLocalPosition(), Vector3(0, 2, 0));
    Frame(15); // a quarter of the way up and down again with a linear 0.5 s bob
    // Fifteen frames are 0.25 s, half of the 0.5 s rise, so the arrow is 0.25 above its rest
    // height of 2. One frame moves it about 0.017, so the tolerance allows for one frame of
    // difference.
    EXPECT_NEAR(PointerTransform(target).LocalPosition().y, 2.25f, 0.02f);
}

// The first frame passes without a type, so the activation happens inside SetTargetType and its
// result can be checked straight after the call. Even a delay of zero leaves the pass to the
// following frame.
TEST_F(GameTargetFixture, ShowTargetPassesFromItsDelayedCallEvenWithAShowTimeOfZero) {
    auto& show = MakeTarget<ShowGameTarget>(T::None);
    show.SetShowTime(0.0f);
    Frame();
    show.SetTargetType(T::FoxRoom);
    EXPECT_TRUE(show.IsActive()) << "not passed inside the activation";
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    Frame();
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    EXPECT_FALSE(show.IsActive());
}

// The show time of 1 s is 60 frames, counted from the activation on the first one: 50 frames are
// too few and 65 are enough.
TEST_F(GameTargetFixture, ShowTargetPassesAfterItsShowTime) {
    auto& show = MakeTarget<ShowGameTarget>(T::FoxRoom);
    show.SetShowTime(1.0f);
    Frame(50);
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    Frame(15);
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
}

// Stopping the first show passes it at once and thereby starts the second, whose 0.2 s, or 12
// frames, count from that moment: it is still showing after 10 frames and passed after 20.
TEST_F(GameTargetFixture, StoppingAShowCancelsItsPendingPass) {
    auto& show = MakeTarget<ShowGameTarget>(T::FoxRoom);
    auto& next = MakeTarget<ShowGameTarget>(T::CatchAnimal);
    show.SetShowTime(1.0f);
    next.SetShowTime(0.2f);
    int stopped = 0;
    show.Stopped.Subscribe([&](ShowGameTarget& s) {
        EXPECT_EQ(&s, &show);
        ++stopped;
    });
    Frame();
    show.Stop();
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(show.IsStopped());
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    Frame(10);
    // The cancelled pass of the first show must not pass the second one early.
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    Frame(10);
    EXPECT_EQ(loop.CurrentTargetType, T::SettleToFoxRoom);
}

TEST_F(GameTargetFixture, AShowStoppedBeforeItsTurnEndsItsLaterShowingThroughStop) {
    // FirstTakeCash is not beforehand passable: the early stop is forgotten, the showing still comes.
    auto& show = MakeTarget<ShowGameTarget>(T::FirstTakeCash);
    show.SetShowTime(0.5f);
    int stopped = 0;
    show.Stopped.Subscribe([&](ShowGameTarget&) { ++stopped; });
    Frame();
    show.Stop();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(loop.CurrentTargetType, T::FoxRoom);
    // Three steps lead from FoxRoom over CatchAnimal and SettleToFoxRoom to FirstTakeCash. That is
    // the last entry, so once it passes the current type becomes None.
    loop.SetNextTarget();
    loop.SetNextTarget();
    loop.SetNextTarget();
    ASSERT_EQ(loop.CurrentTargetType, T::FirstTakeCash);
    EXPECT_TRUE(show.IsActive());
    // 35 frames are about 0.58 s, past the show time of 0.5 s. The showing ends by itself, yet
    // Stopped is raised again: the early Stop did not use the event up.
    Frame(35);
    EXPECT_EQ(stopped, 2) << "the camera is told the show ended";
    EXPECT_EQ(loop.CurrentTargetType, T::None);
}

TEST_F(GameTargetFixture, AShowActivatedTwiceEndsOnceWhenStopped) {
    // A spawner sets the current type before the target's first frame: it activates then and again on
    // that first frame. Stopping it must end the show once; no earlier pending pass may fire later.
    auto& show = MakeTarget<ShowGameTarget>(T::None);
    show.SetShowTime(0.5f);
    show.SetTargetType(T::FoxRoom);
    int stopped = 0;
    show.Stopped.Subscribe([&](ShowGameTarget&) { ++stopped; });
    Frame();
    ASSERT_EQ(activations.size(), 2u);
    show.Stop();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
    // 60 frames are twice the show time, so a delayed call left over from either activation would
    // have fired by now and moved the loop past CatchAnimal.
    Frame(60);
    EXPECT_EQ(stopped, 1) << "a stale delayed call told the camera again that the show ended";
    EXPECT_EQ(loop.CurrentTargetType, T::CatchAnimal);
}

// An animal gets its type while that type is current and loses it when the loop moves on: without
// being achieved itself, it goes idle, returns to None and fades its arrow. The second animal is
// never given the type and serves as the comparison.
TEST_F(GameTargetFixture, WildAnimalTargetGoesIdleWhenItsTypeIsPassedElsewhere) {
    auto& animal = MakeTarget<WildAnimalGameTarget>(T::None);
    auto& other = MakeTarget<WildAnimalGameTarget>(T::None);
    Frame();
    loop.SetNextTarget(); // CatchAnimal current
    animal.SetTargetType(T::CatchAnimal);
    ASSERT_TRUE(animal.IsActive());
    Frame(30);
    EXPECT_FLOAT_EQ(ArrowAlpha(animal), 1.0f);
    loop.SetNextTarget(); // the catcher passes it (whichever animal was caught)
    EXPECT_FALSE(animal.IsActive());
    EXPECT_EQ(animal.TargetType(), T::None);
    EXPECT_EQ(other.TargetType(), T::None);
    Frame(30);
    EXPECT_FLOAT_EQ(ArrowAlpha(animal), 0.0f);
}

} // namespace
