#include "../ParkAtTarget.h"

#include "content/GameSetup.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameTargets/ShowInventoryUpgradeGameTarget.h"
#include "game/Infrastructure/Settings.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/HeroMovement.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroInventoryUpgradeVisualizer.h"
#include "game/Units/InventorySettings.h"

#include <algorithm>

namespace {

using game::AnimalType;
using game::GameTargetType;

// The zoo with the stack preview queued right after the catch-amount upgrade, started with the loop at
// `current` and whatever the test put in the store before.
struct InventoryPreviewTest : gametest::ParkAtTargetFixture {
    void Start(GameTargetType current, int dollars) {
        ParkAtTargetFixture::Start(current, dollars, [](std::vector<GameTargetType>& queue) {
            auto upgrade = std::find(queue.begin(), queue.end(), GameTargetType::HeroCatchAmountUpgrade);
            ASSERT_NE(upgrade, queue.end());
            queue.insert(upgrade + 1, GameTargetType::ShowInventoryUpgrade);
        });
    }
    game::HeroAnimalsInventory& Stack() { return *Keeper().GetComponent<game::HeroAnimalsInventory>(); }
    game::HeroInventoryUpgradeVisualizer& Preview() {
        return *Keeper().GetComponent<game::HeroInventoryUpgradeVisualizer>();
    }
    game::HeroMovement& Movement() { return *Keeper().GetComponent<game::HeroMovement>(); }
    std::vector<AnimalType> SavedStack() {
        return store.Exists(game::HeroAnimalsInventory::SaveKey)
                   ? store.LoadEnumList<AnimalType>(game::HeroAnimalsInventory::SaveKey)
                   : std::vector<AnimalType>{};
    }
    int StandInsOnStack() {
        int n = 0;
        for (const auto& a : Stack().Animals())
            if (a && dynamic_cast<const game::InventoryPreviewAnimal*>(a.Get())) ++n;
        return n;
    }
    // Runs until the preview has ended (bounded), counting the frames it took.
    int RunUntilPreviewEnds(float limitSeconds) {
        int frames = 0;
        while (Preview().IsRunning() && frames < static_cast<int>(limitSeconds / Frame)) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(InventoryPreviewTest,
       BoughtInTheMenuItWaitsForTheCloseThenFillsTheStackAtTheSpotPopsTopFirstAndPasses) {
    Start(GameTargetType::HeroCatchAmountUpgrade, 5000);
    game::HeroInventoryUpgradeVisualizer& preview = Preview();
    int finished = 0;
    preview.Finished.Subscribe([&] { ++finished; });
    const int capacity = Stack().Capacity();
    ASSERT_GT(capacity, 1);
    ASSERT_EQ(Stack().Count(), 0);

    OpenMenu();
    ASSERT_TRUE(Tap("MenuBuy.HeroCatchAmountUpgrade"));
    // The step is current while the player is still in the menu: nothing is staged yet.
    EXPECT_EQ(park->GameLoop.CurrentTargetType, GameTargetType::ShowInventoryUpgrade);
    Seconds(1.0f);
    EXPECT_FALSE(preview.IsRunning());
    EXPECT_TRUE(Movement().CanMove());

    ASSERT_TRUE(Tap("MenuClose"));
    EXPECT_TRUE(preview.IsRunning());
    EXPECT_FALSE(Movement().CanMove());
    // Placed at the spot (his height kept) and facing the camera.
    const engine::Vector3 stay = Opener().StayPoint->Position();
    const engine::Vector3 keeperAt = Keeper().GetTransform().Position();
    EXPECT_NEAR(keeperAt.x, stay.x, 1e-3f);
    EXPECT_NEAR(keeperAt.z, stay.z, 1e-3f);

    // Stand-ins arrive one by one, a pause apart, until the stack is full; none of them is saved.
    Seconds(0.8f);
    const int early = StandInsOnStack();
    EXPECT_GE(early, 1);
    EXPECT_LT(early, capacity);
    Seconds(0.4f * static_cast<float>(capacity));
    EXPECT_EQ(StandInsOnStack(), capacity);
    EXPECT_TRUE(Stack().IsFull());
    EXPECT_TRUE(SavedStack().empty());

    RunUntilPreviewEnds(5.0f);
    EXPECT_FALSE(preview.IsRunning());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Movement().CanMove());
    EXPECT_NE(park->GameLoop.CurrentTargetType, GameTargetType::ShowInventoryUpgrade);
    EXPECT_TRUE(park->GameLoop.IsPassed(GameTargetType::ShowInventoryUpgrade));

    // The pops take the stand-ins off the top first and leave an empty, saved-empty stack.
    Seconds(1.5f);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_EQ(preview.PreviewAnimalsAlive(), 0);
    EXPECT_TRUE(SavedStack().empty());
    EXPECT_NE(Keeper().GetComponent<game::Hero>()->Equipment, game::HeroEquipment::AnimalsInventory);
}

TEST_F(InventoryPreviewTest, AFullStackStillEndsThePreviewAndARepeatOnlyPopsItsOwnStandIns) {
    // The keeper comes back carrying a full stack of real animals (the park keeps the stack's default size).
    const int capacity = game::InventorySettings{}.Size;
    store.SaveEnumList(game::HeroAnimalsInventory::SaveKey,
                       std::vector<AnimalType>(capacity, AnimalType::Fox));
    Start(GameTargetType::HeroCatchAmountUpgrade, 0);
    Step(60);
    ASSERT_EQ(Stack().Capacity(), capacity);
    ASSERT_EQ(Stack().Count(), capacity);

    game::HeroInventoryUpgradeVisualizer& preview = Preview();
    int finished = 0;
    preview.Finished.Subscribe([&] { ++finished; });
    preview.Visualize();
    EXPECT_FALSE(Movement().CanMove());
    RunUntilPreviewEnds(5.0f);
    // Nothing to spawn, yet the keeper is freed and the step would move on.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Movement().CanMove());
    EXPECT_EQ(Stack().Count(), capacity);
    EXPECT_EQ(SavedStack().size(), static_cast<std::size_t>(capacity));

    // Two of the real ones go; two previews in a row each fill exactly the free places and leave the real
    // animals where they were.
    Stack().RemoveLastItem();
    Stack().RemoveLastItem();
    for (int run = 0; run < 2; ++run) {
        preview.Visualize();
        preview.Visualize(); // ignored while one runs
        RunUntilPreviewEnds(8.0f);
        EXPECT_EQ(finished, 2 + run);
        Seconds(1.5f);
        EXPECT_EQ(Stack().Count(), capacity - 2) << "run " << run;
        EXPECT_EQ(StandInsOnStack(), 0);
        EXPECT_EQ(preview.PreviewAnimalsAlive(), 0);
        EXPECT_EQ(SavedStack(), std::vector<AnimalType>(capacity - 2, AnimalType::Fox));
    }

    // A keeper whose preview is switched off cannot be staged: the step still ends at once.
    preview.SetEnabled(false);
    preview.Visualize();
    EXPECT_EQ(finished, 4);
    EXPECT_FALSE(preview.IsRunning());
    EXPECT_TRUE(Movement().CanMove());
}

TEST_F(InventoryPreviewTest, ARestartOnTheStepSkipsItWithoutAShow) {
    Start(GameTargetType::ShowInventoryUpgrade, 0);
    EXPECT_NE(park->GameLoop.CurrentTargetType, GameTargetType::ShowInventoryUpgrade);
    EXPECT_TRUE(park->GameLoop.IsPassed(GameTargetType::ShowInventoryUpgrade));
    EXPECT_FALSE(Preview().IsRunning());
    Seconds(3.0f);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_TRUE(Movement().CanMove());
}

// The keeper holds the broom when the preview is staged: the stand-ins sit on his stack for the show, and
// once the last one has popped he holds the broom again (it is not on its stand, so nobody else has it).
TEST_F(InventoryPreviewTest, TheBroomHeldBeforeThePreviewIsHeldAgainAfterIt) {
    Start(GameTargetType::HeroCatchAmountUpgrade, 0);
    game::Hero& hero = *Keeper().GetComponent<game::Hero>();
    hero.EquipCleaningTools();
    game::HeroInventoryUpgradeVisualizer& preview = Preview();
    preview.Visualize();
    RunUntilPreviewEnds(8.0f);
    Seconds(1.5f);
    ASSERT_EQ(Stack().Count(), 0);
    EXPECT_EQ(hero.Equipment, game::HeroEquipment::CleaningTools);

    // Without anything in his hands before, he has nothing in them after.
    hero.ResetEquipment();
    preview.Visualize();
    RunUntilPreviewEnds(8.0f);
    Seconds(1.5f);
    EXPECT_EQ(hero.Equipment, game::HeroEquipment::Nothing);
}

} // namespace
