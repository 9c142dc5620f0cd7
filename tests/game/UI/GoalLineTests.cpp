#include "game/ParkAtTarget.h"

#include "content/ContentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/UI/Hud/EdgePointer.h"
#include "game/UI/Hud/GoalLine.h"
#include "game/UI/HudPlacement.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>

namespace {

using game::GameTargetType;

// A park started at a target of its queue with some money, as the player left it.
struct ParkAt : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    game::ParkSettings* park = nullptr;

    void Start(game::GameType type, GameTargetType current, int dollars) {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.GameType = type;
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(world, platform, &error)) << error;
        park = &content::RunSettings(world)->Park(type);
        ASSERT_TRUE(gametest::SaveProgressAt(store, park->GameLoop.TargetsQueue, current, dollars));
        content::StartGame(world);
        Step(5);
    }
    template <class T> T& One() { return *world.Scenes().FindAll<T>().front(); }
};

// Which targets wait for money: what is bought on a buy zone or in the menu.
bool PaidFor(GameTargetType t) {
    const std::string name(game::ToString(t));
    return name.ends_with("Room") || name.ends_with("RoomExtension") || name == "Transport" ||
           name.starts_with("Hero") || name.starts_with("CatcherAI") || name == "CashierAI";
}

struct GoalCase {
    game::GameType park;
    GameTargetType target;
};

std::vector<GoalCase> EveryQueuedTarget() {
    std::vector<GoalCase> cases;
    std::string error;
    auto settings = content::ContentRegistry::Load(content::Platform().ContentDir, &error);
    if (!settings) return cases;
    for (game::GameType park : {game::GameType::Default, game::GameType::Dinosaurs})
        for (GameTargetType t : settings->Park(park).GameLoop.TargetsQueue)
            cases.push_back({park, t});
    return cases;
}

struct GoalLineOfEveryTarget : ParkAt, ::testing::WithParamInterface<GoalCase> {};

// The line of every target of both queues says the park's own words; a target bought with money shows
// the sum still to find with how money is earned while the wallet is short, and says it is ready once
// the wallet covers it; the others show no money at all.
TEST_P(GoalLineOfEveryTarget, SaysTheTargetAndWhatItStillNeeds) {
    const auto [type, target] = GetParam();
    Start(type, target, 0);
    // Some targets are not current after a start (a lead without an animal goes back to catching one,
    // a staged preview is not replayed): the line follows the loop.
    const GameTargetType current = park->GameLoop.CurrentTargetType;
    if (current != target) GTEST_SKIP() << "current after the start: " << game::ToString(current);
    game::GoalLine& line = One<game::GoalLine>();
    const std::string* title = park->Goals.Find(target);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(line.Shown().Title, *title);
    if (!PaidFor(target)) {
        EXPECT_EQ(line.Shown().Progress, "");
        EXPECT_EQ(line.Shown().Hint, "");
        return;
    }
    // A bare save holds no rooms, so a room's size has nothing to point at: its line is said only below.
    if (!park->GameLoop.AnnouncedTarget()) GTEST_SKIP() << "no target object in a save without rooms";
    // Short of money: how much, how far, and how to earn it. (A new game starts with its own money.)
    park->MoneyCounter.Remove(park->MoneyCounter.Amount(game::CurrencyType::Dollar),
                              game::CurrencyType::Dollar);
    Step(2);
    ASSERT_NE(line.Shown().Progress.find("Collect $"), std::string::npos)
        << line.Shown().Title << " | " << line.Shown().Progress;
    EXPECT_NE(line.Shown().Progress.find(": 0/"), std::string::npos) << line.Shown().Progress;
    EXPECT_EQ(line.Shown().Hint, park->Goals.MoneyHint);
    park->MoneyCounter.Add(1000000, game::CurrencyType::Dollar);
    Step(2);
    EXPECT_EQ(line.Shown().Progress.rfind("Ready: ", 0), 0u) << line.Shown().Progress;
    EXPECT_EQ(line.Shown().Hint, "");
}

// The words themselves, for each kind of target: the price part only for what costs money.
TEST(GoalLineWords, PriceProgressAndHintFollowTheWallet) {
    game::GoalLinesData data;
    data.MoneyHint = "Sell animals, take cash at the desk";
    data.Rows = {{GameTargetType::FoxRoomExtension, "Enlarge the fox room"},
                 {GameTargetType::CatchAnimal, "Catch a fox in your ring"}};
    struct Case {
        GameTargetType target;
        int price, wallet;
        const char *title, *progress, *hint;
        bool inMenu = false;
    };
    const Case cases[] = {
        {GameTargetType::FoxRoomExtension, 150, 95, "Enlarge the fox room", "Collect $150: 95/150",
         "Sell animals, take cash at the desk"},
        {GameTargetType::FoxRoomExtension, 150, -5, "Enlarge the fox room", "Collect $150: 0/150",
         "Sell animals, take cash at the desk"},
        {GameTargetType::FoxRoomExtension, 150, 150, "Enlarge the fox room", "Ready: step on it to pay $150",
         ""},
        {GameTargetType::CashierAI, 225, 300, "CashierAI", "Ready: open the menu to pay $225", "", true},
        {GameTargetType::CashierAI, 225, 100, "CashierAI", "Collect $225: 100/225",
         "Sell animals, take cash at the desk", true},
        {GameTargetType::CatchAnimal, 0, 3, "Catch a fox in your ring", "", ""},
        {GameTargetType::WolfRoom, 0, 0, "WolfRoom", "", ""}, // no row: the target's name, never blank
        {GameTargetType::None, 100, 0, "", "", ""},           // the queue is finished: nothing to say
    };
    for (const Case& c : cases) {
        const game::GoalLineText t = game::GoalLine::Describe(data, c.target, c.price, c.wallet, c.inMenu);
        EXPECT_EQ(t.Title, c.title) << game::ToString(c.target) << " " << c.wallet;
        EXPECT_EQ(t.Progress, c.progress) << game::ToString(c.target) << " " << c.wallet;
        EXPECT_EQ(t.Hint, c.hint) << game::ToString(c.target) << " " << c.wallet;
    }
}

INSTANTIATE_TEST_SUITE_P(BothParks, GoalLineOfEveryTarget, ::testing::ValuesIn(EveryQueuedTarget()),
                         [](const ::testing::TestParamInfo<GoalCase>& info) {
                             return std::string(info.param.park == game::GameType::Dinosaurs ? "Dino_"
                                                                                             : "Zoo_") +
                                    std::string(game::ToString(info.param.target));
                         });

} // namespace
