// The side activities in a real park, with the autoplayer's side activities alone: garbage is cleaned
// first (it pays nothing, but nothing else is asked), then the keeper nets butterflies, whose money lands
// in the wallet.
#include "bot/Autoplayer.h"
#include "bot/ButterflyActivity.h"
#include "bot/CleaningActivity.h"
#include "content/GameContent.h"
#include "content/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/Animals/Butterfly.h"
#include "game/Cleaning/Garbage.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr float kSideFrame = 1.0f / 60.0f;

// Runs a whole park in this process, once for each game type given as the parameter. The store,
// analytics and joystick are handed to the world as plain pointers, so they have to outlive it.
class SideActivities : public ::testing::TestWithParam<game::GameType> {
protected:
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(7);
    content::GameContent* content = nullptr;

    void SetUp() override {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.GameType = GetParam();
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
        // Not owned here: the pointer comes from the world and must not be used once TearDown has
        // reset it.
        content = world->GetSystem<content::GameContent>();
        content::StartGame(*world);
        // Half a second of game time (30 frames of 1/60 s), so the park is up before a test counts
        // what lies in it.
        world->RunFrames(30, kSideFrame);
    }
    void TearDown() override { world.reset(); }
    int Lying() {
        int n = 0;
        // A piece already marked removed can still be found in the scene, so it is left out of the
        // count.
        for (const game::Garbage* g : world->Scenes().FindAll<game::Garbage>())
            n += g->Removed() ? 0 : 1;
        return n;
    }
};

TEST_P(SideActivities, CleansTheGroundsThenNetsButterfliesForMoney) {
    const int lying = Lying();
    ASSERT_GT(lying, 1);
    ASSERT_FALSE(world->Scenes().FindAll<game::Butterfly>().empty()) << "the meadow has butterflies";
    const int start = content->RunningWallet().Amount(game::CurrencyType::Dollar);
    bot::Autoplayer player(false);
    player.Add(std::make_unique<bot::CleaningActivity>());
    player.Add(std::make_unique<bot::ButterflyActivity>());
    bool netted = false, cleanedBeforeNetting = true;
    int caught = 0;
    // At most 9000 frames, which is 150 seconds of game time; ends early once nothing lies about
    // and three catches are paid.
    for (int frame = 0; frame < 60 * 150 && (Lying() > 0 || caught < 3); ++frame) {
        player.Tick(*world, joystick, {});
        if (player.DoingActivity() == "butterflies" && !netted) {
            // Latched on the first frame spent on butterflies, before that frame runs, so garbage
            // appearing later cannot change the verdict.
            netted = true;
            cleanedBeforeNetting = Lying() == 0;
        }
        world->RunFrames(1, kSideFrame);
        // Catches are worked out from the wallet's gain, not counted directly. With 5 per note and
        // 3 notes a drop is worth 15, so a gain of 44 gives 2 and 45 gives 3. The lower bound of 1
        // avoids dividing by zero.
        caught = (content->RunningWallet().Amount(game::CurrencyType::Dollar) - start) /
                 std::max(1, content->Settings().Park(GetParam()).MoneyDrop.AmountPerOne *
                                 static_cast<int>(content->Settings().Park(GetParam()).MoneyDrop.Number));
    }
    EXPECT_EQ(Lying(), 0) << "every piece cleaned";
    EXPECT_TRUE(cleanedBeforeNetting) << "garbage first";
    EXPECT_GE(caught, 3) << "butterfly money in the wallet: "
                         << content->RunningWallet().Amount(game::CurrencyType::Dollar) - start;
}

INSTANTIATE_TEST_SUITE_P(BothParks, SideActivities,
                         ::testing::Values(game::GameType::Default, game::GameType::Dinosaurs),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so a third game type
                             // would need its own branch here.
                             return info.param == game::GameType::Default ? "Game" : "GameDinosaurs";
                         });

} // namespace
