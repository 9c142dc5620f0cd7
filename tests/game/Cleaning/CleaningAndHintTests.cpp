/*
 * Drives garbage cleaning, the tool stand, timed garbage drops and the hint arrow through small
 * hand-built worlds stepped at a fixed frame. CleaningFixture builds a keeper with a cleaning
 * zone; its tests report contacts by calling the TriggerListener directly, then step frames and
 * read the hero's state, the animator flag and the model's scale. HintFixture has its own world
 * with a camera, an arrow and a GameLoop. Both add their services before initializing the static
 * ServiceLocator and clear it on destruction. Many timing checks sit just before and just after a
 * deadline, so changing a duration means recounting frames.
 */
#include "content/TargetPointer.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/Cleaning/GarbageFactory.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroCleaner.h"
#include "game/Units/HeroCode/HeroGameLoopHinter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vector3;

namespace {

constexpr float kCleaningFrame = 1.0f / 60.0f;

struct CleaningFixture : ::testing::Test {
    // Each Garbage gets this by address. It is declared before the world, so it is destroyed after
    // it and outlives the objects that were given the pointer.
    PunchScaleSettings punch;
    engine::World world{8};
    InputService* input = nullptr;
    Hero* hero = nullptr;
    HeroCleaner* cleaner = nullptr;
    TriggerListener* cleanZone = nullptr;
    engine::Animator* animator = nullptr;

    CleaningFixture() {
        auto& services = world.CreateObject("Services");
        input = &services.AddComponent<InputService>();
        services.AddComponent<CoroutineService>();
        ServiceLocator::Initialize(world);
        engine::World::BuildScope scope(world);
        auto& keeper = world.CreateObject("Keeper");
        // About 70 units from the garbage at (50, 0, 0), so a contact happens when a test calls
        // OnTriggerEnter, not because the bodies meet.
        keeper.GetTransform().SetPosition({0, 0, -50});
        keeper.AddComponent<engine::SphereCollider>();
        animator = &keeper.AddComponent<engine::Animator>();
        animator->SetController(UnitAnimatorControllers::Unit());
        keeper.AddComponent<UnitAnimator>().SetAnimator(animator);
        hero = &keeper.AddComponent<Hero>();
        auto& zone = world.CreateObject("CleanZone", &keeper.GetTransform());
        cleanZone = &zone.AddComponent<TriggerListener>();
        cleaner = &keeper.AddComponent<HeroCleaner>();
        cleaner->Setup(1.0f, *cleanZone);
    }
    // The destructor body runs before the members are destroyed, so the locator is cleared while
    // the world still exists, and the next test starts without this one's services.
    ~CleaningFixture() override { ServiceLocator::Clear(); }

    // Plain pointers into the world that own nothing: once a piece is cleaned or destroyed, a test
    // must ask the world again instead of using them.
    struct Piece {
        Garbage* garbage;
        Interactable* interactable;
        engine::Transform* model;
        engine::Collider* collider;
    };
    Piece MakeGarbage(const Vector3& at) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject("Garbage");
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.IsTrigger = true;
        auto& i = o.AddComponent<Interactable>();
        auto& model = world.CreateObject("Look", &o.GetTransform()).GetTransform();
        auto& g = o.AddComponent<Garbage>();
        g.Setup(0.2f, model, &punch);
        return {&g, &i, &model, &c};
    }
    void Frames(int n) { world.RunFrames(n, kCleaningFrame); }
    // Rounds to the nearest whole frame, so 0.5 s is 30 frames and 0.52 s (31.2) is 31. Truncating
    // could lose a frame when the float quotient lands just under a whole number.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kCleaningFrame))); }
};

TEST_F(CleaningFixture, WithoutTheToolWalkingOntoGarbageCleansNothing) {
    Piece p = MakeGarbage({50, 0, 0});
    Frames(30);
    cleanZone->OnTriggerEnter(*p.collider);
    EXPECT_FALSE(cleaner->Cleaning());
    // Using the garbage directly must refuse as well, so the need for a tool is not a rule of the
    // zone alone.
    EXPECT_FALSE(p.interactable->Interact());
    EXPECT_EQ(hero->State, HeroState::Free);
}

TEST_F(CleaningFixture, WithTheToolACompletedCleaningRemovesTheGarbageOnce) {
    Piece p = MakeGarbage({50, 0, 0});
    int cleared = 0, cleaned = 0;
    p.garbage->Cleared.Subscribe([&](Garbage&) { ++cleared; });
    cleaner->Cleaned.Subscribe([&] { ++cleaned; });
    Frames(30); // the appearing punch is over
    EXPECT_NEAR(p.model->LocalScale().x, 1.0f, 1e-4f);
    hero->EquipCleaningTools();
    cleanZone->OnTriggerEnter(*p.collider);
    EXPECT_TRUE(cleaner->Cleaning());
    EXPECT_EQ(hero->State, HeroState::Cleaning);
    EXPECT_TRUE(hero->Interacting());
    EXPECT_TRUE(animator->GetBool(UnitAnimator::Cleaning));
    Seconds(0.5f);
    // Halfway through the eased shrink from 1 to 0.2 the scale is about 1 - 0.8 * 0.75 = 0.4; the
    // wide bounds only ask that it is under way and not finished.
    EXPECT_LT(p.model->LocalScale().x, 0.95f);
    EXPECT_GT(p.model->LocalScale().x, 0.25f);
    // 30 + 31 = 61 frames, about 1.017 s: past the 1 s cleaning but short of the removal at 1.05
    // s. The next 6 frames reach about 1.117 s, beyond it.
    Seconds(0.52f);
    EXPECT_EQ(cleared, 0) << "the garbage goes 0.05 s after it has shrunk";
    Seconds(0.1f);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(hero->State, HeroState::Free);
    EXPECT_FALSE(hero->Interacting());
    EXPECT_FALSE(animator->GetBool(UnitAnimator::Cleaning));
    // Asks the world rather than the piece, whose pointers are no longer good once the garbage has
    // gone.
    EXPECT_TRUE(world.Scenes().FindAll<Garbage>().empty());
    EXPECT_TRUE(cleaner->HasTool()) << "the tool stays in his hands";
}

TEST_F(CleaningFixture, WalkingOffOrLosingTheStickAborts) {
    hero->EquipCleaningTools();
    struct Case {
        const char* what;
        bool byInput;
    };
    for (const Case c : {Case{"walking off", false}, Case{"input switched off", true}}) {
        SCOPED_TRACE(c.what);
        input->Enable();
        Piece p = MakeGarbage({50, 0, 0});
        Frames(30);
        cleanZone->OnTriggerEnter(*p.collider);
        Seconds(0.5f);
        ASSERT_LT(p.model->LocalScale().x, 0.9f);
        if (c.byInput)
            input->Disable();
        else
            cleanZone->OnTriggerExit(*p.collider);
        // No frame runs between the abort and these checks, so the state, the interaction and the
        // scale must all be reset within the call that aborts.
        EXPECT_FALSE(cleaner->Cleaning());
        EXPECT_FALSE(hero->Interacting());
        EXPECT_EQ(hero->State, HeroState::Free);
        EXPECT_NEAR(p.model->LocalScale().x, 1.0f, 1e-4f) << "full size at once";
        // Together with the first half second this passes the 1.05 s at which an unbroken cleaning
        // would have removed the piece, so a removal left pending would show here.
        Seconds(1.0f);
        EXPECT_FALSE(p.garbage->Removed());
        // Entering again while input is off starts nothing; with input on it starts from full size.
        cleanZone->OnTriggerExit(*p.collider);
        cleanZone->OnTriggerEnter(*p.collider);
        EXPECT_EQ(cleaner->Cleaning(), !c.byInput);
        if (!c.byInput) {
            Seconds(0.25f); // a quarter of the new duration, eased out from full size
            // With a quarter of the time gone the ease-out gives 1 - 0.75 * 0.75 = 0.4375 of the
            // way, so the scale is 1 - 0.8 * 0.4375 = 0.65. Progress kept from the aborted try
            // would make it smaller.
            EXPECT_NEAR(p.model->LocalScale().x, 1.0f - 0.8f * (1.0f - 0.75f * 0.75f), 0.03f);
            cleanZone->OnTriggerExit(*p.collider);
        }
        // Both cases share one world, so each pass removes its own piece before the next pass
        // makes another at the same place.
        world.Destroy(p.garbage->Owner());
        Frames(1);
    }
}

TEST_F(CleaningFixture, TheToolStandHandsTheToolOverAndTakesItBack) {
    engine::SceneObject* standObject = nullptr;
    engine::SceneObject* tool = nullptr;
    CleaningTools* stand = nullptr;
    TriggerListener* zone = nullptr;
    {
        engine::World::BuildScope scope(world);
        standObject = &world.CreateObject("ToolStand");
        zone = &standObject->AddComponent<TriggerListener>();
        standObject->AddComponent<Interactable>();
        tool = &world.CreateObject("Tool", &standObject->GetTransform());
        stand = &standObject->AddComponent<CleaningTools>();
        stand->Setup(0.5f, *zone, tool);
    }
    Frames(1);
    engine::Collider& body = *hero->Owner().GetComponent<engine::Collider>();
    // One whole visit: enter, wait, leave. The stand needs 0.5 s (30 frames), so 0.3 s (18 frames)
    // changes nothing and 0.6 s (36 frames) is enough for one exchange.
    auto visit = [&](float seconds) {
        zone->OnTriggerEnter(body);
        Seconds(seconds);
        zone->OnTriggerExit(body);
        Frames(1);
    };
    visit(0.3f); // too short
    EXPECT_TRUE(stand->HasTool);
    EXPECT_EQ(hero->Equipment, HeroEquipment::Nothing);
    visit(0.6f);
    EXPECT_FALSE(stand->HasTool);
    EXPECT_FALSE(tool->ActiveSelf());
    EXPECT_EQ(hero->Equipment, HeroEquipment::CleaningTools);
    // The same visit now works the other way, because the hero holds the tool and the stand is
    // empty.
    visit(0.6f);
    EXPECT_TRUE(stand->HasTool);
    EXPECT_TRUE(tool->ActiveSelf());
    EXPECT_EQ(hero->Equipment, HeroEquipment::Nothing);
    // Hands full: the tool stays on the stand.
    hero->EquipAnimalsInventory();
    visit(0.6f);
    EXPECT_TRUE(stand->HasTool);
    EXPECT_EQ(hero->Equipment, HeroEquipment::AnimalsInventory);
}

// The two overrides are independent and the height wins: (3, 1, 4) becomes (3, 0.05, 4), and with
// the static position as well its x and z are used while its own height of 2 is dropped.
TEST(GarbageFactoryTest, StaticPositionsOverrideTheSpawnPosition) {
    GarbageFactory f;
    const Vector3 spawn(3, 1, 4);
    EXPECT_EQ(f.SpawnPosition(spawn), spawn);
    f.HasStaticPositionY = true;
    f.StaticPositionY = 0.05f;
    EXPECT_EQ(f.SpawnPosition(spawn), Vector3(3, 0.05f, 4));
    f.HasStaticPosition = true;
    f.StaticPosition = {-7, 2, 9};
    EXPECT_EQ(f.SpawnPosition(spawn), Vector3(-7, 0.05f, 9)) << "the static position with the static height";
}

// Settled animals' mess: each factory drops its delay after the place before the room was last clean,
// one piece there at a time whoever left it, and a factory switched off (the animal picked up) leaves
// nothing more.
TEST_F(CleaningFixture, AnimalsLeaveOnePieceBeforeTheirRoomAtATime) {
    engine::Transform& before = world.CreateObject("WorkerSettlePoint").GetTransform();
    before.SetPosition({20, 0, 10});
    // The recipe from which a factory makes a piece when it drops one. It builds the same parts as
    // MakeGarbage and captures the fixture for punch, so it must not be used after the fixture is
    // gone.
    engine::Template piece{"Garbage", [this](engine::SceneObject& root) {
                               root.AddComponent<engine::SphereCollider>().IsTrigger = true;
                               root.AddComponent<Interactable>();
                               auto& model = root.GetWorld().CreateObject("Look", &root.GetTransform());
                               root.AddComponent<Garbage>().Setup(0.2f, model.GetTransform(), &punch);
                           }};
    auto animal = [&](const char* name, float delay) -> GarbageFactory& {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject(name);
        o.GetTransform().SetPosition({20, 0, 16}); // inside the fence
        auto& f = o.AddComponent<GarbageFactory>();
        f.GarbageTemplate = piece;
        f.DropsOverTime = true;
        // The same number twice leaves no spread, so the drop times below can be counted exactly.
        f.DropDelay = {delay, delay};
        f.DropPlace.Reset(&before);
        f.SetEnabled(false); // until settled
        return f;
    };
    GarbageFactory& fox = animal("Fox", 3.0f);
    GarbageFactory& wolf = animal("Wolf", 2.0f);
    auto lying = [&] { return world.Scenes().FindAll<Garbage>(); };
    // Longer than both delays, so a factory that is switched off must not drop, nor save up time:
    // the fox still needs its full 3 s once enabled.
    Seconds(5);
    EXPECT_TRUE(lying().empty()) << "nothing before the animals settle";

    fox.SetEnabled(true);
    // Timed from here, the fox is due at 3.0 s and the wolf at 1.5 + 2.0 = 3.5 s. The checks at
    // 2.9 s and 3.1 s enclose the fox's drop, and the wolf then finds the place taken.
    Seconds(1.5f);
    wolf.SetEnabled(true);
    Seconds(1.4f);
    EXPECT_TRUE(lying().empty());
    Seconds(0.2f);
    ASSERT_EQ(lying().size(), 1u) << "the fox's piece after its delay";
    Garbage* first = lying()[0];
    EXPECT_EQ(fox.Dropped(), first);
    const Vector3 at = first->GetTransform().Position();
    EXPECT_NEAR(at.z, 10.0f, 1e-4f) << "before the room, not among the animals";
    // Pieces may be scattered along x by up to DropSpread, while z must match the drop place
    // exactly.
    EXPECT_NEAR(at.x, 20.0f, fox.DropSpread + 1e-4f);
    EXPECT_EQ(at.y, 0.0f);
    Seconds(20);
    EXPECT_EQ(lying().size(), 1u) << "the wolf leaves nothing while the fox's piece lies there";

    // Swept: the place stays clean for the shorter delay, then the wolf's piece lands and the fox waits.
    hero->EquipCleaningTools();
    cleanZone->OnTriggerEnter(*first->GetComponent<engine::SphereCollider>());
    ASSERT_TRUE(cleaner->Cleaning());
    Seconds(1.1f);
    ASSERT_TRUE(lying().empty());
    // The sweep started 2.9 s ago and the piece went at about 1.05 s, so the place has been clean
    // for some 1.85 s, short of the wolf's 2 s. The next 0.3 s brings it to about 2.15 s, still
    // under the fox's 3 s.
    Seconds(1.8f);
    EXPECT_TRUE(lying().empty()) << "a swept room stays clean for a while";
    Seconds(0.3f);
    ASSERT_EQ(lying().size(), 1u);
    EXPECT_EQ(wolf.Dropped(), lying()[0]);
    Seconds(5);
    EXPECT_EQ(lying().size(), 1u);

    // The wolf is picked up and its piece goes: only the fox drops any more, after its own delay.
    wolf.SetEnabled(false);
    world.Destroy(lying()[0]->Owner());
    // Past the wolf's 2 s but just short of the fox's 3 s, so a drop from the disabled wolf would
    // be caught here. The fox's wait counts from the moment the place became clean.
    Seconds(2.9f);
    EXPECT_TRUE(lying().empty());
    Seconds(0.2f);
    ASSERT_EQ(lying().size(), 1u);
    EXPECT_EQ(fox.Dropped(), lying()[0]);
}

struct HintFixture : ::testing::Test {
    // Declared before the world so that it outlives the targets and the hinter, which are given it
    // by reference.
    GameLoop loop;
    engine::World world{9};
    engine::Transform* keeper = nullptr;
    engine::Transform* arrow = nullptr;
    engine::Image* image = nullptr;
    HeroGameLoopHinter* hinter = nullptr;

    HintFixture() {
        loop.TargetsQueue = {GameTargetType::FoxRoom, GameTargetType::WolfRoom};
        // Called after the queue is filled, so progress starts on the queue used here, with
        // FoxRoom first.
        loop.ResetProgress();
        world.CreateObject("Services").AddComponent<CoroutineService>();
        ServiceLocator::Initialize(world);
        engine::World::BuildScope scope(world);
        // The camera at the origin looks along +Z: ahead of it is on screen, behind it is not.
        world.CreateObject("Camera").AddComponent<engine::Camera>();
        auto& k = world.CreateObject("Keeper");
        k.GetTransform().SetPosition({0, 0, 5});
        keeper = &k.GetTransform();
        auto& a = world.CreateObject("HintArrow", keeper);
        arrow = &a.GetTransform();
        image = &a.AddComponent<engine::Image>();
        auto& images = a.AddComponent<ImagesVisibilityController>();
        images.AddImage(*image);
        hinter = &k.AddComponent<HeroGameLoopHinter>();
        hinter->Setup(*arrow, images, loop);
    }
    ~HintFixture() override { ServiceLocator::Clear(); }

    // Makes a target of the given type with a pointer of its own and ties it to the fixture's
    // loop. No test call activates it: within two frames the hinter has picked up the one whose
    // type heads the queue.
    GameTarget& Target(GameTargetType type, const Vector3& at) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject(std::string(ToString(type)));
        o.GetTransform().SetPosition(at);
        auto& t = o.AddComponent<GameTarget>();
        t.SetGameLoop(loop);
        t.SetAuthoredTargetType(type);
        t.SetPointer(&content::TargetPointer::Add(o));
        return t;
    }
    void Frames(int n) { world.RunFrames(n, kCleaningFrame); }
};

TEST_F(HintFixture, TheArrowPointsAtATargetOffScreenAndFadesWhileItIsOnScreen) {
    GameTarget& fox = Target(GameTargetType::FoxRoom, {0, 0, -20}); // behind the camera
    Frames(2);
    ASSERT_EQ(hinter->Target(), &fox);
    EXPECT_FALSE(fox.IsVisible());
    EXPECT_TRUE(hinter->ArrowShown());
    Frames(20);
    EXPECT_NEAR(image->Alpha(), 1.0f, 1e-3f);
    EXPECT_LT(engine::Angle(arrow->Forward(), Vector3(0, 0, -1)), 0.5f) << "turned toward the target";

    fox.GetTransform().SetPosition({6, 0, 30}); // in front of the camera
    Frames(2);
    EXPECT_TRUE(fox.IsVisible());
    EXPECT_FALSE(hinter->ArrowShown());
    // ArrowShown changes within two frames, but the image fades gradually; 20 frames, a third of a
    // second, are enough to finish it.
    Frames(20);
    EXPECT_NEAR(image->Alpha(), 0.0f, 1e-3f);
    // The direction is taken from the keeper at z = 5, not from the camera: (6, 0, 30) - (0, 0, 5)
    // = (6, 0, 25). The arrow goes on turning while it is hidden.
    EXPECT_LT(engine::Angle(arrow->Forward(), glm::normalize(Vector3(6, 0, 25))), 0.5f);

    // A target activated without a pointer clears the arrow.
    loop.ActivateTarget(fox, false, false);
    // Checked without running a frame, so the hinter must let go of the target during
    // ActivateTarget itself.
    EXPECT_EQ(hinter->Target(), nullptr);
    EXPECT_FALSE(hinter->ArrowShown());
}

} // namespace
