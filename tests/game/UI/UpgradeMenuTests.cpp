#include "../ParkAtTarget.h"

#include "content/GameSetup.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/RecordingHapticSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameTargets/WorkerTarget.h"
#include "game/Infrastructure/Settings.h"
#include "game/Infrastructure/WorkersAndUpgradesProgress.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuBlocks.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/UI/PointerUI.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/HeroCode/HeroMovementSettings.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"
#include "game/Units/LeaderSettings.h"

#include <algorithm>
#include <string>

namespace {

using game::GameTargetType;

// Level tables as the menu sells them: levels 1..5, the price stored on the level it buys.
void Table(game::HeroUpgrade& track, std::vector<float> values) {
    track.LevelsData.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
        track.LevelsData.push_back({static_cast<int>(i) + 1, values[i], static_cast<int>(i) * 10});
}

TEST(HeroUpgradeTracks, EachTrackWritesItsSettingAndPricesTheNextLevel) {
    game::HeroMovementSettings movement;
    game::LeaderSettings leader;
    game::CatchSettings catching;
    game::HeroCatchZoneSettings zone;
    game::HeroUpgradesData data;
    data.SetTargets({&movement, &leader, &zone, &catching});
    Table(data.Track(game::GameTargetType::HeroMoveSpeedUpgrade), std::vector<float>{5, 6, 7, 8, 9});
    Table(data.Track(game::GameTargetType::HeroCatchAmountUpgrade), std::vector<float>{3, 4, 5, 6, 7});
    Table(data.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade),
          std::vector<float>{1.0f, 1.2f, 1.4f, 1.6f, 1.8f});
    Table(data.Track(game::GameTargetType::HeroCatchSpeedUpgrade),
          std::vector<float>{1.5f, 1.3f, 1.1f, 0.9f, 0.7f});
    int zoneChanges = 0;
    zone.Changed.Subscribe([&] { ++zoneChanges; });

    // A saved level 3 is applied only by UpdateLevelData.
    for (game::HeroUpgrade* u : data.Upgrades())
        u->CurrentLevel = 3;
    EXPECT_EQ(movement.MoveSpeed, 5.0f);
    data.UpdateLevelData();
    EXPECT_EQ(movement.MoveSpeed, 7.0f);
    EXPECT_EQ(leader.AnimalsAmount, 5);
    EXPECT_FLOAT_EQ(zone.Scale, 1.4f);
    EXPECT_FLOAT_EQ(catching.CatchTime, 1.1f);
    EXPECT_EQ(zoneChanges, 1);

    int upgraded = 0;
    for (game::HeroUpgrade* u : data.Upgrades()) {
        EXPECT_EQ(u->GetNextLevelCost(), 30) << u->GetSaveKey(); // the cost on level 4's row
        u->Upgraded.Subscribe([&](game::HeroUpgrade&) { ++upgraded; });
        const int before = upgraded;
        u->IncreaseLevel();
        EXPECT_EQ(upgraded, before + 1);
        EXPECT_FALSE(u->IsMaxLevel());
        u->IncreaseLevel();
        EXPECT_TRUE(u->IsMaxLevel());
    }
    EXPECT_EQ(movement.MoveSpeed, 9.0f);
    EXPECT_EQ(leader.AnimalsAmount, 7);
    EXPECT_FLOAT_EQ(zone.Scale, 1.8f);
    EXPECT_FLOAT_EQ(catching.CatchTime, 0.7f);
    EXPECT_EQ(zoneChanges, 3);

    data.ResetProgress();
    EXPECT_EQ(movement.MoveSpeed, 5.0f);
    EXPECT_EQ(data.Track(game::GameTargetType::HeroCatchSpeedUpgrade).CurrentLevel, 1);
}

TEST(WorkerLevels, TablesLevelsAndSavingWithoutEventsOnLoad) {
    game::WorkersProgressData data;
    game::WorkerProgressData track;
    track.Type = game::WorkerType::Cashier;
    track.LevelsData = {{1, 3.0f, 1.0f, 0}, {2, 4.0f, 1.1f, 50}, {3, 5.0f, 1.2f, 90}};
    data.WorkersProgress.push_back(track);
    game::WorkerProgressData& cashier = *data.GetWorkerProgress(game::WorkerType::Cashier);
    EXPECT_EQ(cashier.SaveKey(), "CashierWorkerProgressData");
    EXPECT_EQ(data.GetWorkerProgress(game::WorkerType::CatcherLeftRoom), nullptr);

    engine::MemorySaveStore store;
    store.Save("CashierWorkerProgressData", 3);
    int changes = 0;
    cashier.ProgressChanged.Subscribe([&] { ++changes; });
    game::WorkerLevelsProgress progress(data);
    progress.Load(store);
    EXPECT_EQ(cashier.CurrentLevel, 3);
    EXPECT_EQ(changes, 0); // loading raises nothing
    EXPECT_TRUE(cashier.IsMaxLevel());
    EXPECT_EQ(cashier.GetCurrentLevelData().Speed, 5.0f);

    // A damaged level is brought back into the table rather than breaking every lookup.
    store.Save("CashierWorkerProgressData", 42);
    progress.Load(store);
    EXPECT_EQ(cashier.CurrentLevel, 3);

    cashier.CurrentLevel = 1;
    progress.SubscribeSaving(store);
    EXPECT_EQ(cashier.GetNextLevelCost(), 50);
    cashier.IncreaseLevel();
    EXPECT_EQ(store.LoadInt("CashierWorkerProgressData"), 2);
    EXPECT_EQ(cashier.GetNextLevelCost(), 90);
}

struct ParkMenuTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::RecordingHapticSink haptics;
    engine::RecordingAudioBackend audio;
    engine::Joystick joystick;
    game::ParkSettings* park = nullptr;

    // Starts the zoo with the loop standing at `current` (the tutorial before it passed) and money.
    void Start(GameTargetType current, int dollars, std::vector<GameTargetType> later = {}) {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Haptics = &haptics;
        platform.Audio = &audio;
        platform.Joystick = &joystick;
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
        park = &content::RunSettings(world)->Game;
        std::vector<GameTargetType> queue = park->GameLoop.TargetsQueue;
        // A target the park's queue does not hold yet is played after the whole queue.
        if (std::find(queue.begin(), queue.end(), current) == queue.end()) queue.push_back(current);
        for (GameTargetType t : later)
            if (std::find(queue.begin(), queue.end(), t) == queue.end()) queue.push_back(t);
        ASSERT_TRUE(gametest::SaveProgressAt(store, queue, current, dollars));
        content::StartGame(world);
        Step(5);
    }
    game::Menu& GetMenu() { return *game::ServiceLocator::Get<game::Menu>(); }
    game::MenuOpener& Opener() { return *world.Scenes().FindAll<game::MenuOpener>().front(); }
    game::WorkerTarget& Target() { return *world.Scenes().FindAll<game::WorkerTarget>().front(); }
    bool Tap(const char* name) { return engine::UISystem::Of(world).TapByName(name); }
    void OpenMenu() {
        GetMenu().Open();
        Opener().Opened.Raise();
    }
};

TEST_F(ParkMenuTest, HiringTheCashierFollowsTheThreeGuidedStepsAndPassesTheTargetOnce) {
    Start(GameTargetType::CashierAI, 500);
    game::Menu& menu = GetMenu();
    game::WorkerTarget& target = Target();
    EXPECT_TRUE(Opener().CanInteract()); // the spot shows once a menu target is current
    ASSERT_TRUE(target.IsActive());
    ASSERT_NE(target.TargetBlock(), nullptr);
    EXPECT_EQ(target.TargetBlock()->TargetType, GameTargetType::CashierAI);
    EXPECT_EQ(menu.WorkerBlocks().size(), 4u); // every worker can still be hired

    // Opened on the upgrade tab: the hire tab is pointed at, then the card once that tab is shown.
    OpenMenu();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_TRUE(menu.BuyTab->Pointer->Visible());
    EXPECT_FALSE(target.TargetBlock()->Pointer->Visible());
    // The keyboard focus follows the arrow: on the tab first, then on the card.
    engine::UISystem& ui = engine::UISystem::Of(world);
    ASSERT_NE(ui.FocusedButton(), nullptr);
    EXPECT_EQ(ui.FocusedButton()->Owner().Name(), "MenuTab.Buy");
    ASSERT_TRUE(ui.ClickFocused());
    EXPECT_FALSE(menu.BuyTab->Pointer->Visible());
    EXPECT_TRUE(target.TargetBlock()->Pointer->Visible());
    EXPECT_TRUE(target.TargetBlock()->Fade->ActiveSelf());
    ASSERT_NE(ui.FocusedButton(), nullptr);
    EXPECT_EQ(ui.FocusedButton()->Owner().Name(), "MenuHire.Cashier");

    int passed = 0;
    park->GameLoop.Passed.Subscribe([&](GameTargetType t) { passed += t == GameTargetType::CashierAI; });
    game::ITargetBlockUI* card = target.TargetBlock();
    ASSERT_TRUE(Tap("MenuHire.Cashier"));
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(park->MoneyCounter.Amount(game::CurrencyType::Dollar), 350);
    EXPECT_TRUE(park->OpenedWorkers.IsOpened(game::WorkerType::Cashier));
    EXPECT_EQ(
        store.LoadEnumList<game::WorkerType>("OpenedWorkersData", {}, [](int32_t) { return true; }).size(),
        1u);
    EXPECT_NE(park->GameLoop.CurrentTargetType, GameTargetType::CashierAI);
    EXPECT_FALSE(card->Fade->ActiveSelf());
    EXPECT_FALSE(card->Pointer->Visible());
    // The hired worker now has a level card at the end of the upgrade list.
    ASSERT_EQ(menu.UpgradeBlocks().size(), 1u);
    EXPECT_EQ(menu.UpgradeBlocks().front()->WorkerType(), game::WorkerType::Cashier);
    ASSERT_TRUE(Tap("MenuTab.Upgrade"));
    EXPECT_NE(engine::UISystem::Of(world).FindButton("MenuLevel.Cashier"), nullptr);

    ASSERT_TRUE(Tap("MenuClose"));
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(ParkMenuTest, AShortWalletFlashesThePriceAndBuysNothingWhileAnEarlyUpgradeIsStruckFromTheQueue) {
    Start(GameTargetType::CashierAI, 100, {GameTargetType::HeroMoveSpeedUpgrade});
    EXPECT_FALSE(Target().CanBeAchieved()); // hiring costs 150
    OpenMenu();
    Tap("MenuTab.Buy");
    ASSERT_TRUE(Tap("MenuHire.Cashier"));
    EXPECT_EQ(park->MoneyCounter.Amount(game::CurrencyType::Dollar), 100);
    EXPECT_FALSE(park->OpenedWorkers.IsOpened(game::WorkerType::Cashier));
    EXPECT_EQ(park->GameLoop.CurrentTargetType, GameTargetType::CashierAI);

    // The first affordable wallet change makes the target achievable, once.
    int possible = 0;
    Target().AchieveBecamePossible.Subscribe([&](game::GameTarget&, bool, bool) { ++possible; });
    park->MoneyCounter.Add(50, game::CurrencyType::Dollar);
    park->MoneyCounter.Add(5, game::CurrencyType::Dollar);
    EXPECT_EQ(possible, 1);

    // A keeper upgrade queued later, bought now: struck from the queue, the current target stays.
    Tap("MenuTab.Upgrade");
    ASSERT_TRUE(Tap("MenuBuy.HeroMoveSpeedUpgrade"));
    EXPECT_TRUE(park->GameLoop.IsPassed(GameTargetType::HeroMoveSpeedUpgrade));
    EXPECT_EQ(park->GameLoop.CurrentTargetType, GameTargetType::CashierAI);
    EXPECT_EQ(park->HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade).CurrentLevel, 2);
    // Only the track's own key (and the wallet and the loop) was written.
    EXPECT_EQ(store.LoadInt("HeroSpeedUpgrade"), 2);
    EXPECT_FALSE(store.Exists("HeroCatchSpeedUpgrade"));
}

TEST_F(ParkMenuTest, ARestartRestoresLevelsAndRosterAndTheSpeedSetting) {
    Start(GameTargetType::CashierAI, 1000);
    OpenMenu();
    Tap("MenuTab.Buy");
    Tap("MenuHire.Cashier");
    Tap("MenuTab.Upgrade");
    Tap("MenuLevel.Cashier");
    Tap("MenuBuy.HeroMoveSpeedUpgrade");
    Tap("MenuBuy.HeroMoveSpeedUpgrade");
    EXPECT_EQ(store.LoadInt("CashierWorkerProgressData"), 2);
    EXPECT_EQ(store.LoadInt("HeroSpeedUpgrade"), 3);
    const int money = park->MoneyCounter.Amount(game::CurrencyType::Dollar);

    // A new run on the same store.
    _world.reset();
    game::ServiceLocator::Clear();
    _world = std::make_unique<engine::World>(7);
    content::Platform platform;
    platform.SaveStore = &store;
    std::string error;
    engine::World& again = *_world;
    ASSERT_TRUE(content::RegisterScenes(again, platform, &error)) << error;
    content::StartGame(again);
    again.RunFrames(5, Frame);
    game::ParkSettings& restored = content::RunSettings(again)->Game;
    EXPECT_EQ(restored.HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade).CurrentLevel, 3);
    EXPECT_TRUE(restored.OpenedWorkers.IsOpened(game::WorkerType::Cashier));
    EXPECT_EQ(restored.WorkersProgress.GetWorkerProgress(game::WorkerType::Cashier)->CurrentLevel, 2);
    EXPECT_EQ(restored.MoneyCounter.Amount(game::CurrencyType::Dollar), money);
    EXPECT_FLOAT_EQ(
        content::RunSettings(again)
            ->Game.HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade)
            .GetLevelData(3)
            .Value,
        restored.HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade).Targets.Movement->MoveSpeed);
    // The rebuilt menu offers the three workers still unhired and levels the cashier.
    game::Menu& menu = *game::ServiceLocator::Get<game::Menu>();
    EXPECT_EQ(menu.WorkerBlocks().size(), 3u);
    EXPECT_EQ(menu.UpgradeBlocks().size(), 1u);
}

TEST_F(ParkMenuTest, KeyboardAndGamepadWalkTheOpenMenuBuyTheFocusedCardAndBackOutClosesIt) {
    Start(GameTargetType::CashierAI, 500);
    engine::UISystem& ui = engine::UISystem::Of(world);
    EXPECT_FALSE(ui.HasFocusScope()); // closed: Esc pauses the game as before
    int closed = 0;
    Opener().Closed.Subscribe([&] { ++closed; });
    OpenMenu();
    ASSERT_TRUE(ui.HasFocusScope());

    // Tab / arrows visit every clickable button of the window once a round: tabs, cards, the cross.
    std::vector<std::string> round;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(ui.MoveFocus(1));
        const std::string name = ui.FocusedButton()->Owner().Name();
        if (!round.empty() && name == round.front()) break;
        round.push_back(name);
    }
    for (const char* expected :
         {"MenuTab.Buy", "MenuTab.Upgrade", "MenuBuy.HeroMoveSpeedUpgrade", "MenuClose"})
        EXPECT_NE(std::find(round.begin(), round.end(), expected), round.end()) << expected;
    // The hidden hiring cards of the other tab are not visited.
    EXPECT_EQ(std::find(round.begin(), round.end(), "MenuHire.Cashier"), round.end());

    // Enter on a keeper card buys it, as a tap would.
    while (ui.FocusedButton()->Owner().Name() != "MenuBuy.HeroMoveSpeedUpgrade")
        ui.MoveFocus(1);
    ASSERT_TRUE(ui.ClickFocused());
    EXPECT_EQ(park->HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade).CurrentLevel, 2);
    EXPECT_TRUE(GetMenu().IsOpen());

    // Esc (or the back button) closes the menu like the cross, and the spot hears it.
    ASSERT_TRUE(ui.CancelFocusScope());
    EXPECT_FALSE(GetMenu().IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ui.HasFocusScope());
}

} // namespace
