/*
 * Follows money through a running park: the autoplayer picks up notes, walks to a buy zone and
 * pays there, steered only by the stick. The fixture starts a game with an in-memory store and
 * recorded analytics; the test then lays out notes, builds its own zone and ticks the player until
 * the zone reports a payment. The result is checked in the wallet, the store, the analytics events
 * and the state snapshot, which must all agree.
 */
#include "bot/Autoplayer.h"
#include "bot/MoneyActivity.h"
#include "content/GameContent.h"
#include "content/GameSetup.h"
#include "content/MoneyTemplates.h"
#include "content/ParkContent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "game/BuyCode/BuyZone.h"
#include "game/BuyCode/RoomBuyPlace.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kMoneyFrame = 1.0f / 60.0f;

// Sells nothing real: stands for a room's buy place while it is the current target.
struct TestSeller : engine::Component, game::IBuyZoneSeller {
    // Keeps the test's zone on offer for the whole run, without a room or the target loop behind
    // it.
    bool SellsCurrentTarget() const override { return true; }
};

struct MoneyRun {
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    engine::StateOut stateOut;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(5);
    // Borrowed from the world, so it is valid only as long as the world lives.
    content::GameContent* content = nullptr;

    MoneyRun() {
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        std::string error;
        EXPECT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
        content = world->GetSystem<content::GameContent>();
        content::StartGame(*world);
        // Half a second of frames, so the tests meet a game that has begun to run.
        world->RunFrames(30, kMoneyFrame);
    }
    ~MoneyRun() { world.reset(); }
    game::MoneyCounter& Wallet() { return content->RunningWallet(); }
    // Returns, in the order they were recorded, the design events whose name begins with the
    // dollar prefix; rfind with position 0 matches only at the start of the name.
    std::vector<std::string> MoneyEvents() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.Events())
            if (e.Type == engine::AnalyticsEvent::Kind::Design && e.Name.rfind("Total_money_Dollar_", 0) == 0)
                names.push_back(e.Name);
        return names;
    }
};

} // namespace

TEST(MoneyInThePark, TheKeeperPicksUpMoneyThenPaysTheBuyZoneOnTheStick) {
    MoneyRun run;
    ASSERT_NE(run.content, nullptr);
    EXPECT_EQ(run.Wallet().Amount(game::CurrencyType::Dollar), 100) << "the park's start amount";
    // Only the test's zone is for sale: the first room's own place would take the keeper there first.
    for (game::RoomBuyPlace* place : run.world->Scenes().FindAll<game::RoomBuyPlace>())
        place->Owner().Destroy();
    run.world->RunFrames(1, kMoneyFrame);
    const game::MoneyKind* notes = run.content->Settings().MoneyObjects.Find("Notes");
    ASSERT_NE(notes, nullptr);
    const engine::Template note = content::MoneyTemplates::Money(*notes, run.content->Models(), true);
    // Three notes of 10 raise the wallet from 100 to 130, just enough for the price of 125 set
    // below; after two of them it would hold 120.
    for (const engine::Vector3 at :
         {engine::Vector3(0, 0, -16), engine::Vector3(1, 0, -12), engine::Vector3(-1, 0, -8)})
        run.world->Instantiate(note, at).GetComponent<game::Money>()->SetAmount(10);

    // The first room's place also sells the current target: take it away, so this zone is the only one.
    for (game::RoomBuyPlace* room : run.world->Scenes().FindAll<game::RoomBuyPlace>())
        room->Owner().Destroy();
    auto& place = run.world->CreateObject("TestBuyPlace");
    place.GetTransform().SetPosition({0, 0, -27});
    auto& seller = place.AddComponent<TestSeller>();
    game::BuyZone& zone = content::MoneyTemplates::BuildBuyZone(place, *run.content, game::GameType::Default,
                                                                {"BuyZone.Test", 2.6f, true, &seller});
    zone.Init(125);
    std::vector<std::string> paid;
    // Partial payments go into the same list as the final one, so the later comparison with a lone
    // "paid" also proves that the price was paid in one go.
    zone.PartPaid.Subscribe([&](int left) { paid.push_back("part " + std::to_string(left)); });
    // The place is destroyed as soon as it is paid for, so neither it nor its zone may be used
    // after the loop below. The handler refers to locals of the test.
    zone.SuccessfullyPaid.Subscribe([&] {
        paid.emplace_back("paid");
        place.Destroy();
    });

    // Only the stick: the autoplayer's money activity decides where to walk and where to stand.
    bot::Autoplayer player(false);
    player.Add(std::make_unique<bot::MoneyActivity>());
    std::vector<std::string> doing;
    // Allows forty simulated seconds and stops at the first report of either kind; a partial
    // payment would therefore end the loop too and fail the comparison.
    for (int frame = 0; frame < 60 * 40 && paid.empty(); ++frame) {
        // The tap callback is empty, which leaves the player nothing but the stick.
        player.Tick(*run.world, run.joystick, {});
        // Notes an activity only when it differs from the last one, so the list holds the changes
        // and not one entry per frame.
        if (doing.empty() || doing.back() != player.Doing()) doing.push_back(player.Doing());
        run.world->RunFrames(1, kMoneyFrame);
    }
    ASSERT_EQ(paid, std::vector<std::string>{"paid"});
    ASSERT_GE(doing.size(), 2u);
    EXPECT_EQ(doing.front().rfind("pick up", 0), 0u)
        << "money first: the wallet does not cover the price: " << doing.front();
    EXPECT_EQ(doing.back(), "buy BuyZone.Test");

    EXPECT_EQ(run.Wallet().Amount(game::CurrencyType::Dollar), 5);
    // The payment must have reached the store as well, with the same 5 that remain of 130 after
    // paying 125.
    EXPECT_EQ(run.store.LoadInt("MoneyCounterAmountDollar"), 5);
    EXPECT_EQ(run.store.LoadInt("MoneyCounterAmountDiamond"), 0);
    // Each change of the wallet reports the new total: three notes give 110, 120 and 130, and the
    // payment appears as a single drop to 5.
    EXPECT_EQ(run.MoneyEvents(),
              (std::vector<std::string>{"Total_money_Dollar_110", "Total_money_Dollar_120",
                                        "Total_money_Dollar_130", "Total_money_Dollar_5"}));
    const nlohmann::json state = run.stateOut.Build(run.store);
    EXPECT_EQ(state["runtime"]["wallet"], (nlohmann::json{{"Dollar", 5}, {"Diamond", 0}}));
}
