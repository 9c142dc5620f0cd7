/*
 * Plays out the life of the animal stack on the keeper's back, frame by frame in a test world:
 * picking up, saving, restoring, taking off and putting down. The base fixture owns an in-memory
 * store, the settings and the templates, and MakeKeeper gives the stack pointers to them, so a
 * test can seed a save or change a setting. A save must be seeded before MakeKeeper, and the
 * frames run after it do the restoring. The derived fixture adds a picker whose zone is driven by
 * direct enter and exit calls. Waits are counted in frames, sixty to the second.
 */
#include "game/GameTestWorld.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/PickableAnimal.h"
#include "game/Animals/PickableAnimalSettings.h"
#include "game/Animals/SettledAnimal.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/HeroAnimalsPicker.h"

#include <string>
#include <vector>

namespace {

using game::AnimalType;
using game::HeroEquipment;

// The keeper with his stack of three places, saved in a memory store; animals are bare settled animals
// half a metre tall, and the templates that restore a saved stack make the same.
struct HeroStackTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    game::InventorySettings settings;
    game::BringingAnimalsData bringing;
    game::CoroutineService* coroutines = nullptr;
    game::Hero* hero = nullptr;
    game::HeroAnimalsInventory* stack = nullptr;
    game::JumpSettings jump{0.5f, 0.2f, 1, engine::Ease::Linear};

    HeroStackTest() {
        OpenScene();
        settings.Size = 3;
        // Together with the animals' height of 0.5 this puts each place 0.6 above the one below
        // it.
        settings.Gap = 0.1f;
        // The service object is in the world before the locator is initialised from it; the test
        // that opens further scenes repeats both steps in this order.
        coroutines = &world.CreateObject("Coroutines").AddComponent<game::CoroutineService>();
        game::ServiceLocator::Initialize(world);
        // The builder captures the kind by value because it runs after this loop variable is gone.
        // MakeAnimal is static, so the builder needs no pointer to the fixture.
        for (AnimalType kind : {AnimalType::Fox, AnimalType::Wolf, AnimalType::Deer})
            bringing.AnimalTemplates.push_back({kind,
                                                {std::string(game::ToString(kind)),
                                                 [kind](engine::SceneObject& o) { MakeAnimal(o, kind); }}});
    }

    // Used both by the templates and by Loose, so a restored animal and one picked up in a test
    // have the same size and stack alike.
    static game::SettledAnimal& MakeAnimal(engine::SceneObject& o, AnimalType kind) {
        o.AddComponent<engine::BoxCollider>().Size = {0.5f, 0.5f, 0.5f};
        auto& a = o.AddComponent<game::SettledAnimal>();
        a.Type = kind;
        a.SetEnabled(false);
        return a;
    }

    // Builds the keeper and wires his stack by hand. The build scope stays open to the end of the
    // method, so every field is assigned before it closes.
    void MakeKeeper() {
        engine::World::BuildScope scope(world);
        engine::SceneObject& keeper = world.CreateObject("Keeper");
        keeper.GetTransform().SetPosition({2, 0, 3});
        auto& animator = keeper.AddComponent<engine::Animator>();
        animator.SetController(game::UnitAnimatorControllers::Unit());
        keeper.AddComponent<game::UnitAnimator>().SetAnimator(&animator);
        hero = &keeper.AddComponent<game::Hero>();
        // The start point is a child of the keeper, one unit up and 0.3 back along z, so animals
        // parented to it move along with him.
        engine::SceneObject& back = world.CreateObject("StackStart", &keeper.GetTransform());
        back.GetTransform().SetLocalPosition({0, 1, -0.3f});
        stack = &keeper.AddComponent<game::HeroAnimalsInventory>();
        stack->_settings = &settings;
        stack->_stackStartPoint = back.GetTransform();
        stack->_store = &store;
        stack->_bringingAnimalsData = &bringing;
        stack->_jumpSettings = jump;
    }

    game::SettledAnimal& Loose(AnimalType kind) {
        engine::World::BuildScope scope(world);
        return MakeAnimal(world.CreateObject(std::string(game::ToString(kind))), kind);
    }
    // Reads the store and not the stack, so a test sees what a later restore would be given.
    std::vector<AnimalType> Saved() const {
        return store.LoadEnumList<AnimalType>(game::HeroAnimalsInventory::SaveKey);
    }
    // Lists the kinds from the bottom place upward, the same order as the saved list, so both can
    // be compared with one expected vector.
    std::vector<AnimalType> Carried() const {
        std::vector<AnimalType> out;
        for (const auto& a : stack->Animals())
            out.push_back(a->Type);
        return out;
    }
};

// A pick-up happens in two parts: the equipment changes inside the call, while the count and the
// save follow within two frames. The landing has its own check 30 frames later.
TEST_F(HeroStackTest, APickUpIsPendingForAMomentAndTheStackIsSavedWhenItHappens) {
    MakeKeeper();
    Step();
    game::SettledAnimal& fox = Loose(AnimalType::Fox);
    stack->PickUp(fox, fox.RotationInHands, jump, false);
    EXPECT_EQ(hero->Equipment, HeroEquipment::AnimalsInventory) << "the carrying pose comes at once";
    EXPECT_FALSE(stack->CanStoreNew()) << "no second pick-up while one is pending";
    EXPECT_EQ(stack->Count(), 0);
    Step(2);
    EXPECT_TRUE(stack->CanStoreNew());
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(Saved(), (std::vector<AnimalType>{AnimalType::Fox}));
    Step(30);
    EXPECT_EQ(fox.GetTransform().LocalPosition(), engine::Vector3(0)) << "landed at the bottom of the stack";
}

TEST_F(HeroStackTest, ASavedStackComesBackInItsOrderOnTheKeepersBack) {
    store.SaveEnumList(game::HeroAnimalsInventory::SaveKey,
                       std::vector<AnimalType>{AnimalType::Wolf, AnimalType::Fox, AnimalType::Deer});
    MakeKeeper();
    Step(40);
    EXPECT_EQ(hero->Equipment, HeroEquipment::AnimalsInventory);
    // Asserted, not just expected, because the loop below indexes three animals and would read
    // past the end of a shorter stack.
    ASSERT_EQ(Carried(), (std::vector<AnimalType>{AnimalType::Wolf, AnimalType::Fox, AnimalType::Deer}));
    for (int i = 0; i < 3; ++i) {
        const game::Animal* a = stack->Animals()[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(&a->GetTransform().Parent()->Owner(), &stack->StackStartPoint()->Owner());
        // The places lie at 0, 0.6 and 1.2: the index times the height of 0.5 plus the gap of 0.1.
        EXPECT_NEAR(a->GetTransform().LocalPosition().y, 0.6f * static_cast<float>(i), 1e-3f);
    }
    EXPECT_TRUE(stack->IsFull());
    // Restoring goes through the same stack that saves itself, so this makes sure the save was
    // neither doubled nor reordered on the way.
    EXPECT_EQ(Saved(), (std::vector<AnimalType>{AnimalType::Wolf, AnimalType::Fox, AnimalType::Deer}));
}

TEST_F(HeroStackTest, AnEmptySavedStackRestoresNothing) {
    // Here the key exists and holds an empty list, unlike in the first test, where nothing was
    // saved beforehand. The keeper must not take the carrying pose for a stack with nothing on it.
    store.SaveEnumList(game::HeroAnimalsInventory::SaveKey, std::vector<AnimalType>{});
    MakeKeeper();
    Step(10);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(hero->Equipment, HeroEquipment::Nothing);
}

// Taking the last animal off the stack frees the keeper's hands only when they held the stack.
TEST_F(HeroStackTest, TheLastAnimalOffTheStackResetsOnlyTheCarrying) {
    struct Case {
        const char* name;
        bool removeLast; // RemoveLastItem rather than Remove
        bool toolsAfter; // the keeper picked up the cleaning tools meanwhile
        HeroEquipment expected;
    };
    for (Case c : {Case{"remove", false, false, HeroEquipment::Nothing},
                   Case{"remove last", true, false, HeroEquipment::Nothing},
                   Case{"tools in hand", false, true, HeroEquipment::CleaningTools}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a cleared store and its own scene, so the service, the keeper and
        // his stack are all made again. Animals left in the store by a failed case would otherwise
        // be restored onto the new keeper.
        store.DeleteAll();
        OpenScene(std::string("Park ") + c.name);
        coroutines = &world.CreateObject("Coroutines").AddComponent<game::CoroutineService>();
        game::ServiceLocator::Initialize(world);
        MakeKeeper();
        Step();
        game::SettledAnimal& wolf = Loose(AnimalType::Wolf);
        game::SettledAnimal& fox = Loose(AnimalType::Fox);
        stack->PickUp(wolf, wolf.RotationInHands, jump, false);
        // The first pick-up has to finish before the second, since the stack takes no new animal
        // while one is pending.
        Step(2);
        stack->PickUp(fox, fox.RotationInHands, jump, false);
        Step(30);
        // The wolf is at the bottom, so the fox moves down from 0.6 to 0. No frame runs before the
        // checks, so both the move and the save have to happen inside Remove.
        stack->Remove(wolf);
        EXPECT_EQ(Saved(), (std::vector<AnimalType>{AnimalType::Fox}));
        EXPECT_EQ(fox.GetTransform().LocalPosition(), engine::Vector3(0)) << "the top dropped into the gap";
        EXPECT_EQ(hero->Equipment, HeroEquipment::AnimalsInventory);
        // The equipment changes while the fox is still on the stack, so the last removal finds the
        // tools in his hands and must leave them there.
        if (c.toolsAfter) hero->EquipCleaningTools();
        if (c.removeLast)
            stack->RemoveLastItem();
        else
            stack->Remove(fox);
        EXPECT_TRUE(Saved().empty());
        EXPECT_EQ(hero->Equipment, c.expected);
    }
}

// Animals put down on the ground: the keeper's picker takes one after he has stood by it for the
// interaction time, if his stack still has room; left alone it disappears after its delay.
struct PickableTest : HeroStackTest {
    game::PickableAnimalSettings pickable;
    game::HeroAnimalsPicker* picker = nullptr;

    PickableTest() {
        pickable.InteractionDuration = 0.5f;
        pickable.DestroyDelay = 2.0f;
        pickable.JumpSettings = {0.5f, 0.2f, 1, engine::Ease::Linear};
        // The keeper comes first because the picker below is added to the hero's object and refers
        // to his stack. MakeKeeper's own build scope has closed before the next one opens.
        MakeKeeper();
        engine::World::BuildScope scope(world);
        // The zone gets no collider: Near and Away call its trigger methods themselves, so the
        // distance between keeper and animal plays no part.
        auto& zone =
            world.CreateObject("PickUpZone", &hero->GetTransform()).AddComponent<game::TriggerListener>();
        picker = &hero->Owner().AddComponent<game::HeroAnimalsPicker>();
        picker->_pickUpZone = zone;
        picker->_animalsInventory = *stack;
        picker->_moveToInventorySettings = jump;
    }
    // An animal dropped at `at`; it can be picked up once it has landed.
    game::PickableAnimal& Dropped(AnimalType kind, const engine::Vector3& at) {
        // Declared outside the block, so that the build scope can close before the animal is
        // released and the frames run.
        game::PickableAnimal* p = nullptr;
        {
            engine::World::BuildScope scope(world);
            engine::SceneObject& o = world.CreateObject(std::string(game::ToString(kind)));
            game::SettledAnimal& settled = MakeAnimal(o, kind);
            p = &o.AddComponent<game::PickableAnimal>();
            p->_interactable = o.AddComponent<game::Interactable>();
            p->_settledAnimal = settled;
            p->_settings = &pickable;
        }
        p->OnRelease(nullptr, at);
        Step(15);
        // Not an ASSERT, since that form needs a function returning void; a failure is reported
        // here and the test goes on.
        EXPECT_TRUE(p->CanBePickedUp());
        return *p;
    }
    void Near(game::PickableAnimal& p) {
        picker->_pickUpZone->OnTriggerEnter(*p.Owner().GetComponent<engine::Collider>());
    }
    void Away(game::PickableAnimal& p) {
        picker->_pickUpZone->OnTriggerExit(*p.Owner().GetComponent<engine::Collider>());
    }
};

TEST_F(PickableTest, StandingByItLongEnoughPutsItOnTheStackAndItStaysForGood) {
    Step();
    game::PickableAnimal& fox = Dropped(AnimalType::Fox, {4, 0, 0});
    engine::Ref<game::PickableAnimal> ref(fox);
    Near(fox);
    Step(15); // a quarter of a second: not yet
    Away(fox);
    Step(30);
    EXPECT_EQ(stack->Count(), 0) << "leaving before the end picks up nothing";
    Near(fox);
    // The interaction takes 30 frames. Had the earlier 15 been kept, these 20 would make 35 and
    // the fox would already be on the stack.
    Step(20);
    EXPECT_EQ(stack->Count(), 0) << "coming back starts again from empty";
    // Now 40 frames have passed without a break, enough for the 30 of the interaction and the
    // short pending moment after it.
    Step(20);
    EXPECT_EQ(Carried(), (std::vector<AnimalType>{AnimalType::Fox}));
    EXPECT_FALSE(fox.CanBePickedUp());
    // These 180 frames outlast the delay of 2 seconds, or 120 frames, so a reference that still
    // holds shows that the pick-up called the disappearance off.
    Step(60 * 3);
    EXPECT_TRUE(ref) << "once picked up it no longer disappears";
    EXPECT_EQ(Saved(), (std::vector<AnimalType>{AnimalType::Fox}));
}

TEST_F(PickableTest, LeftOnTheGroundItDisappearsEvenInTheMiddleOfAPickUp) {
    // Five seconds are 300 frames, so the delay of 120 runs out long before the interaction can
    // end. The animal points to this same settings object.
    pickable.InteractionDuration = 5.0f;
    Step();
    game::PickableAnimal& wolf = Dropped(AnimalType::Wolf, {4, 0, 0});
    engine::Ref<game::PickableAnimal> ref(wolf);
    Near(wolf);
    Step(60 * 2);
    EXPECT_FALSE(ref) << "gone after its delay from the drop";
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(PickableTest, AStackThatFilledMeanwhileLeavesItOnTheGround) {
    settings.Size = 1;
    Step();
    game::PickableAnimal& fox = Dropped(AnimalType::Fox, {4, 0, 0});
    Near(fox);
    Step(10);
    game::SettledAnimal& deer = Loose(AnimalType::Deer);
    stack->PickUp(deer, deer.RotationInHands, jump, false);
    // With the 10 before, these frames outlast the 30 of the interaction, so it had time to
    // complete. Only 65 have passed since the drop, too few for the fox to disappear.
    Step(40);
    EXPECT_EQ(Carried(), (std::vector<AnimalType>{AnimalType::Deer}));
    EXPECT_TRUE(fox.CanBePickedUp()) << "still lying there";
    EXPECT_EQ(fox.GetTransform().Parent(), nullptr);
}

// Picking up food or water puts the whole stack down: each animal jumps to a release place of its own,
// the stack is empty and saved so, and every release place is free again afterwards.
TEST_F(PickableTest, FoodInHandPutsTheStackDownAtTheReleasePlaces) {
    game::DefaultPointsStorage* places = nullptr;
    {
        engine::World::BuildScope scope(world);
        places = &world.CreateObject("ReleasePlaces").AddComponent<game::DefaultPointsStorage>();
        for (int i = 0; i < 3; ++i) {
            auto& p = world.CreateObject("Place");
            // The places stand at x = -3, -4.5 and -6, far enough apart to tell which one an
            // animal went to.
            p.GetTransform().SetPosition({-3.0f - 1.5f * static_cast<float>(i), 0, 2});
            places->AddPoint(p.AddComponent<game::Point>());
        }
    }
    stack->_releasePoints = *places;
    Step();
    std::vector<game::PickableAnimal*> dropped;
    for (AnimalType kind : {AnimalType::Fox, AnimalType::Wolf}) {
        game::PickableAnimal& p = Dropped(kind, {4, 0, 0});
        // Called by hand, because this test gives the animal straight to the stack without going
        // through the picker.
        p.OnPickUp();
        stack->PickUp(*p._settledAnimal, {0, 0, 0}, jump, false);
        Step(20);
        dropped.push_back(&p);
    }
    ASSERT_EQ(Carried(), (std::vector<AnimalType>{AnimalType::Fox, AnimalType::Wolf}));
    hero->EquipFoodInventory();
    // No frame has run since the equip call, so the stack is emptied and saved inside it, before
    // the animals have landed.
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_TRUE(Saved().empty());
    Step(20);
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dropped[i]->GetTransform().Parent(), nullptr) << "off the keeper's back";
        // Places are given out from the bottom of the stack in list order: the fox goes to -3 and
        // the wolf to -4.5.
        EXPECT_NEAR(dropped[i]->GetTransform().Position().x, places->Points[i]->GetTransform().Position().x,
                    1e-3f);
        EXPECT_TRUE(dropped[i]->CanBePickedUp()) << "it can be taken again once it has landed";
    }
    for (const auto& p : places->Points)
        EXPECT_TRUE(p->Available());
}

} // namespace
