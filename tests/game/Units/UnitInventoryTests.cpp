/*
 * Checks the general carried stack with crates of chosen heights: where each item lands, when the
 * stack counts as full, and how it closes up after a removal. MoveToInventory counts an item at
 * once and flies it to its place afterwards, so the tests compare the stack both before and after
 * stepping the world. The fixture's settings are shared with the stack by pointer, which lets a
 * test change the capacity later.
 */
#include "game/GameTestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "game/Units/UnitInventory.h"

namespace {

using engine::Vector3;

// A stackable item of a known height.
class Crate : public engine::Component {};

// Gives the test a concrete stack: it calls Init on waking and opens RemoveWithoutHoles to the
// tests.
class CrateStack final : public game::UnitInventory<Crate> {
public:
    void Awake() override { Init(); }
    void RemoveCompact(Crate& c) { RemoveWithoutHoles(c); }
};

struct UnitInventoryTest : gametest::GameWorldFixture {
    game::InventorySettings settings;
    CrateStack* stack = nullptr;
    engine::SceneObject* indicator = nullptr;
    game::JumpSettings jump;

    UnitInventoryTest() {
        OpenScene();
        settings.Size = 3;
        settings.Gap = 0.1f;
        jump.Duration = 0.2f;
        engine::SceneObject& unit = world.CreateObject("Unit");
        engine::SceneObject& start = world.CreateObject("StackStart", &unit.GetTransform());
        start.GetTransform().SetLocalPosition({0, 1, 0});
        indicator = &world.CreateObject("Full");
        indicator->SetActive(false);
        // Opened only for the stack, so its fields are set before the scope closes.
        engine::World::BuildScope scope(world);
        stack = &unit.AddComponent<CrateStack>();
        stack->_settings = &settings;
        stack->_stackStartPoint = start.GetTransform();
        stack->_hasFullIndicator = true;
        stack->_fullIndicator = *indicator;
    }

    Crate& MakeCrate(float height, const Vector3& at = Vector3(5, 0, 5)) {
        engine::SceneObject& o = world.CreateObject("Crate");
        o.GetTransform().SetPosition(at);
        // Any layer but 0 would do; the tests look for the reset to 0 on pick-up.
        o.SetLayer(3);
        o.AddComponent<engine::BoxCollider>().Size = {0.5f, height, 0.5f};
        return o.AddComponent<Crate>();
    }
    Vector3 Local(Crate& c) { return c.GetTransform().LocalPosition(); }
};

TEST_F(UnitInventoryTest, ItemsStackByTheRecordedTopEvenWhileStillFlying) {
    Crate& a = MakeCrate(0.5f);
    stack->MoveToInventory(a, {0, 90, 0}, jump);
    EXPECT_EQ(stack->Count(), 1); // carried before it lands
    EXPECT_EQ(a.Owner().Layer(), 0);
    Crate& b = MakeCrate(0.4f);
    stack->MoveToInventory(b, {0, 0, 0}, jump); // a is still in the air
    Crate& c = MakeCrate(0.3f);
    stack->MoveToInventory(c, {0, 0, 0}, game::MoveSettings{0.1f, engine::Ease::Linear});
    EXPECT_FALSE(indicator->ActiveSelf()) << "full only once the last item has landed";
    Step(20);
    EXPECT_NEAR(glm::length(Local(a)), 0.0f, 1e-4f);
    EXPECT_NEAR(Local(b).y, 0.5f + 0.1f, 1e-4f);
    // The place of b is 0.5 + 0.1 = 0.6, and c adds b's height and another gap: 0.6 + 0.4 + 0.1 =
    // 1.1. The heights come out right although a had not landed when b was added.
    EXPECT_NEAR(Local(c).y, 0.6f + 0.4f + 0.1f, 1e-4f);
    EXPECT_EQ(&a.GetTransform().Parent()->Owner(), &stack->StackStartPoint()->Owner());
    EXPECT_TRUE(stack->IsFull());
    EXPECT_FALSE(stack->CanStoreNew());
    EXPECT_TRUE(indicator->ActiveSelf());
    EXPECT_EQ(stack->Give(), &c);

    // A lowered capacity below the count reads as not full.
    settings.SetNewSize(2);
    EXPECT_FALSE(stack->IsFull());
    EXPECT_TRUE(stack->CanStoreNew());
}

TEST_F(UnitInventoryTest, RemovingKeepsTheStackWithoutHoles) {
    struct Case {
        int removed; // index in the stack of three
        int countAfter;
    };
    // Takes out the middle item, which leaves a gap, and then the top one, which leaves none.
    for (Case k : {Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(k.removed);
        Crate* crates[3];
        for (int i = 0; i < 3; ++i) {
            crates[i] = &MakeCrate(0.5f);
            stack->MoveToInventory(*crates[i], {0, 0, 0}, jump);
        }
        Step(20);
        const Vector3 middle = Local(*crates[1]);
        const Vector3 top = Local(*crates[2]);
        stack->RemoveCompact(*crates[k.removed]);
        EXPECT_EQ(stack->Count(), k.countAfter);
        EXPECT_FALSE(indicator->ActiveSelf());
        if (k.removed == 1) {
            EXPECT_EQ(Local(*crates[2]), middle) << "the top drops into the gap";
        } else {
            EXPECT_EQ(Local(*crates[1]), middle) << "nothing else moves";
        }
        // The next item goes above the new top.
        EXPECT_NEAR(stack->GetSpawnPosition().y, middle.y + 0.5f + 0.1f, 1e-4f);
        (void)top;
        stack->ClearInventory();
        // The removed crate no longer belongs to the stack, so the test destroys it itself.
        crates[k.removed]->Owner().Destroy();
        Step();
        EXPECT_EQ(stack->GetSpawnPosition(), Vector3(0));
    }
}

TEST_F(UnitInventoryTest, TheOnlyItemGoneTheNextGoesToTheOrigin) {
    Crate& a = MakeCrate(0.5f);
    stack->MoveToInventory(a, {0, 0, 0}, jump);
    Step(20);
    stack->RemoveCompact(a);
    EXPECT_EQ(stack->GetSpawnPosition(), Vector3(0));
    Crate& b = MakeCrate(0.7f);
    engine::Ref<Crate> bRef(b);
    stack->MoveToInventory(b, {0, 0, 0}, jump);
    // The crate is still in flight here. Unlike RemoveCompact, which leaves the item alive, this
    // destroys it.
    stack->RemoveLastItem();
    Step();
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(stack->ContainSomething());
}

TEST_F(UnitInventoryTest, AStackDestroyedMidFlightLeavesTheItemAlone) {
    Crate& a = MakeCrate(0.5f);
    bool landed = false;
    stack->MoveToInventory(a, {0, 0, 0}, jump, [&] { landed = true; });
    // One frame puts the flight under way before the stack goes.
    Step();
    // Destroys only the stack component. The crate must survive, and the landing callback must not
    // run for a stack that is gone.
    world.Destroy(*stack);
    Step(20);
    EXPECT_FALSE(landed);
    EXPECT_TRUE(a.IsAlive());
}

} // namespace
