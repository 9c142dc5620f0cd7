/*
 * Lets the autoplayer's menu activity play a park that starts in the middle of its target queue,
 * and checks what it buys. The fixture writes progress and money into a store, starts the game
 * from it and adds the activity; afterwards each frame gives the player a tick and then steps the
 * world. The tests wait for conditions on the settings, the menu and the building, each with its
 * own time limit in simulated seconds.
 */
#include "game/ParkAtTarget.h"

#include "bot/Autoplayer.h"
#include "bot/MenuActivity.h"
#include "content/GameSetup.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/UISystem.h"
#include "game/BuildingCode/Building.h"
#include "game/Infrastructure/Settings.h"
#include "game/MoneyCode/Cashier.h"
#include "game/UI/Menu/Menu.h"
#include "game/Units/AI/Workers/CashierAI.h"

#include <algorithm>

namespace {

using game::GameTargetType;

// A park started at `current` with money, played by the menu activity alone, through stick and taps.
struct MenuAutoplay : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    // Null until Start has run; it then points at the settings of the running park, which are not
    // owned here.
    game::ParkSettings* park = nullptr;
    bot::Autoplayer player{false};

    // The order matters: registering makes the settings available, their target queue shapes the
    // saved progress, and the save has to be in the store before the game starts. Any scene name
    // other than "GameDinosaurs" selects the default park.
    void Start(const char* scene, GameTargetType current, int dollars) {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.GameType =
            std::string(scene) == "GameDinosaurs" ? game::GameType::Dinosaurs : game::GameType::Default;
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
        park = &content::RunSettings(world)->Park(platform.GameType);
        std::vector<GameTargetType> queue = park->GameLoop.TargetsQueue;
        ASSERT_TRUE(gametest::SaveProgressAt(store, queue, current, dollars));
        content::StartGame(world);
        Step(5);
        player.Add(std::make_unique<bot::MenuActivity>());
    }
    // Plays until `done` holds or the time is up; true when it held.
    template <class F> bool PlayUntil(float seconds, F done) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame and one reached on the final frame still counts.
        for (int f = 0; f < static_cast<int>(seconds / Frame); ++f) {
            if (done()) return true;
            // The player names the control it wants and the UI system taps it, so purchases go
            // through the interface.
            player.Tick(world, joystick, [this](const std::string& name) {
                return engine::UISystem::Of(world).TapByName(name);
            });
            Step();
        }
        return done();
    }
    game::Menu& GetMenu() { return *game::ServiceLocator::Get<game::Menu>(); }
};

// The fixture is already a test class, so the parameter comes from the interface alone; that
// leaves the plain fixture usable for tests without a parameter.
class MenuAutoplayBothParks : public MenuAutoplay, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuAutoplayBothParks, WalksToTheSpotHiresTheCashierClosesTheMenuAndTheWorkerServesTheDesk) {
    Start(GetParam(), GameTargetType::CashierAI, 400);
    ASSERT_TRUE(PlayUntil(60, [&] { return park->OpenedWorkers.IsOpened(game::WorkerType::Cashier); }))
        << player.Doing();
    EXPECT_NE(park->GameLoop.CurrentTargetType, GameTargetType::CashierAI);
    ASSERT_TRUE(PlayUntil(10, [&] { return !GetMenu().IsOpen(); })) << player.Doing();
    game::Building& building = *world.Scenes().FindAll<game::Building>().front();
    // Being hired is not enough: the worker also has to reach the cashier's zone, which gets its
    // own thirty seconds.
    ASSERT_TRUE(PlayUntil(30, [&] { return building.Cashier->IsWorkerInZone(); }));
}

INSTANTIATE_TEST_SUITE_P(Parks, MenuAutoplayBothParks, ::testing::Values("Game", "GameDinosaurs"));

TEST_F(MenuAutoplay, BuysACheapKeeperUpgradeWhenTheWalletIsFarAboveItsPriceAndComesBackForTheNext) {
    Start("Game", GameTargetType::WolfRoom, 2000);
    // Sums the levels over all upgrades, so it does not matter which of them the player chooses.
    auto levels = [&] {
        int sum = 0;
        for (game::HeroUpgrade* u : park->HeroUpgrades.Upgrades())
            sum += u->CurrentLevel;
        return sum;
    };
    ASSERT_TRUE(PlayUntil(60, [&] { return levels() >= 6; })) << player.Doing(); // two purchases
    ASSERT_TRUE(PlayUntil(10, [&] { return !GetMenu().IsOpen(); }));
    // A short wallet buys nothing more.
    park->MoneyCounter.Remove(park->MoneyCounter.Amount(game::CurrencyType::Dollar),
                              game::CurrencyType::Dollar);
    const int before = levels();
    // The condition never holds, so this plays the full ten seconds and the result is of no
    // interest; only the levels afterwards are.
    PlayUntil(10, [] { return false; });
    EXPECT_EQ(levels(), before);
}

} // namespace
