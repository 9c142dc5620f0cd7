/*
 * Drives a hero's equipment, healing, state and interaction calls and checks what each leaves
 * behind. The fixture builds one object with an animator, a unit animator linked to it and the
 * hero, then subscribes to the hero's two events. Tests therefore see a call from three sides: the
 * hero's own fields, the recorded events and the animator's bools. The recorded lists grow through
 * a whole test, so a check reads either the full list or its last entry.
 */
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Units/HeroCode/Hero.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;

namespace {

struct HeroFixture : ::testing::Test {
    // Both lists are declared before the world and so destroyed after it; the hero's subscribers
    // write into them through the fixture pointer.
    std::vector<HeroEquipment> equipment;
    std::vector<HeroState> states;
    engine::World world{5};
    Hero* hero = nullptr;
    engine::Animator* animator = nullptr;

    HeroFixture() {
        auto& obj = world.CreateObject("Keeper");
        engine::World::BuildScope scope(world);
        animator = &obj.AddComponent<engine::Animator>();
        animator->SetController(UnitAnimatorControllers::Unit());
        obj.AddComponent<UnitAnimator>().SetAnimator(animator);
        hero = &obj.AddComponent<Hero>();
        hero->EquipmentChanged.Subscribe([this](HeroEquipment e) { equipment.push_back(e); });
        hero->StateChanged.Subscribe([this](HeroState s) { states.push_back(s); });
    }
    bool Carrying() const { return animator->GetBool(UnitAnimator::InventoryHasSomething); }
    bool Healing() const { return animator->GetBool(UnitAnimator::Healing); }
};

TEST_F(HeroFixture, StartsFreeWithEmptyHands) {
    EXPECT_EQ(hero->State, HeroState::Free);
    EXPECT_EQ(hero->Equipment, HeroEquipment::Nothing);
    EXPECT_FALSE(hero->Interacting());
    EXPECT_FALSE(hero->PlayingHealAnimation());
    // Pins the numeric values, so reordering the enumerators fails here even if all the named uses
    // still compile.
    EXPECT_EQ(static_cast<int>(HeroEquipment::CleaningTools), 3);
    EXPECT_EQ(static_cast<int>(HeroEquipment::WaterInventory), 4);
}

TEST_F(HeroFixture, EveryEquipRaisesItsEventEvenWithoutAChange) {
    hero->EquipAnimalsInventory();
    hero->EquipAnimalsInventory();
    EXPECT_EQ(equipment, (std::vector{HeroEquipment::AnimalsInventory, HeroEquipment::AnimalsInventory}));
    EXPECT_TRUE(Carrying());
    hero->ResetEquipment();
    EXPECT_FALSE(Carrying());
    EXPECT_EQ(hero->Equipment, HeroEquipment::Nothing);
    EXPECT_EQ(equipment.back(), HeroEquipment::Nothing);
}

TEST_F(HeroFixture, CarryingEndsHealingButCleaningToolsLeaveItAlone) {
    struct Case {
        std::function<void(Hero&)> equip;
        HeroEquipment expected;
        bool carrying;
        bool healingAfter;
    };
    const Case cases[] = {
        {[](Hero& h) { h.EquipAnimalsInventory(); }, HeroEquipment::AnimalsInventory, true, false},
        {[](Hero& h) { h.EquipFoodInventory(); }, HeroEquipment::FoodInventory, true, false},
        {[](Hero& h) { h.EquipWaterInventory(); }, HeroEquipment::WaterInventory, true, false},
        {[](Hero& h) { h.EquipCleaningTools(); }, HeroEquipment::CleaningTools, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.expected)));
        hero->EquipAnimalsInventory(); // the carrying pose is on before
        hero->StartHealingAnimation();
        c.equip(*hero);
        EXPECT_EQ(hero->Equipment, c.expected);
        // The setup equip above raises an event too, so only the last entry belongs to the case.
        EXPECT_EQ(equipment.back(), c.expected);
        EXPECT_EQ(Carrying(), c.carrying);
        // Cleaning tools switch the carrying bool off but leave healing on; the three inventories
        // do the reverse.
        EXPECT_EQ(Healing(), c.healingAfter);
        // After an inventory equip the hero's flag and the animator's bool disagree: the flag is
        // still true while the bool is already false.
        EXPECT_TRUE(hero->PlayingHealAnimation()) << "the flag follows only the healing calls";
        hero->FinishHealingAnimation();
        EXPECT_FALSE(Healing());
        EXPECT_FALSE(hero->PlayingHealAnimation());
    }
}

TEST_F(HeroFixture, StatesAndInteractionFlag) {
    hero->EnterCleaningState();
    hero->EnterFeedingState();
    hero->EnterDrinkingState();
    hero->EnterFreeState();
    hero->EnterFreeState();
    EXPECT_EQ(states, (std::vector{HeroState::Cleaning, HeroState::Feeding, HeroState::Drinking,
                                   HeroState::Free, HeroState::Free}));
    hero->StartInteraction();
    EXPECT_TRUE(hero->Interacting());
    hero->FinishInteraction();
    EXPECT_FALSE(hero->Interacting());
    // None of the state or interaction calls above may raise an equipment event.
    EXPECT_TRUE(equipment.empty());
}

} // namespace
