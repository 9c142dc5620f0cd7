/*
 * Walks a keeper in and out of a buy zone and checks what leaves the wallet, what remains to pay
 * and which events are raised. Make builds the zone, its price label and the keeper; Enter and
 * Leave move the body and give physics time to notice. A stay in the zone runs a fill of 1 s, then
 * takes as much as the wallet holds up to the price, and may repeat after a delay of 0.5 s. The
 * waits in the tests are chosen just before or just after those moments.
 */
#include "game/GameTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/BuyCode/BuyZone.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/IHero.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/UI/MoneyLackVisualizer.h"

#include <string>
#include <vector>

using game::BuyZone;
using game::CurrencyType;

namespace {

// The zone reacts to a body with IHero; the crate in a later test has the same collider without
// it.
struct BuyZoneKeeper : engine::Component, game::IHero {};

// A zone at the origin (2 x 2) and a keeper body that steps in and out of it.
struct BuyZoneWorld : gametest::GameWorldFixture {
    game::MoneyCounter wallet;
    // Holds a pointer to the wallet above, so money a test adds later is what the zone sees at its
    // next look.
    game::BuyZoneSettings settings;
    game::MoneyLackSettings lack;
    BuyZone* zone = nullptr;
    engine::Text* label = nullptr;
    game::MoneyLackVisualizer* flash = nullptr;
    engine::Transform* keeper = nullptr;
    std::vector<std::string> log;

    BuyZoneWorld() {
        OpenScene();
        wallet.CurrenciesData = {{CurrencyType::Dollar, 0, 0}, {CurrencyType::Diamond, 0, 0}};
        // A fill lasts 1 s and the next one waits 0.5 s; the timings below depend on both.
        settings = {1.0f, 0.5f, CurrencyType::Dollar, &wallet};
        lack.ColoredDuration = 0.3f;
    }

    // Set the wallet before the keeper enters, not necessarily before this call: the price is
    // fixed here, while the balance counts on entering. The log's subscribers are added first, so
    // they run ahead of those a test adds.
    void Make(int price, bool disposable = false) {
        engine::World::BuildScope scope(world);
        auto& root = world.CreateObject("BuyZone");
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.IsTrigger = true;
        box.Size = {2, 2, 2};
        auto& listener = root.AddComponent<game::TriggerListener>();
        root.AddComponent<game::Interactable>();
        auto& labelObject = world.CreateObject("Price", &root.GetTransform());
        label = &labelObject.AddComponent<engine::Text>();
        flash = &labelObject.AddComponent<game::MoneyLackVisualizer>();
        flash->SetTextField(*label);
        flash->SetSettings(lack);
        zone = &root.AddComponent<BuyZone>();
        zone->Setup(listener, label, flash, settings, disposable);
        zone->PartPaid.Subscribe([this](int left) { log.push_back("part " + std::to_string(left)); });
        zone->SuccessfullyPaid.Subscribe([this] { log.emplace_back("paid"); });
        zone->Init(price);

        auto& body = world.CreateObject("Keeper");
        // Far outside the box, which reaches 1 unit from the centre, so building the world starts
        // no interaction.
        body.GetTransform().SetPosition({10, 0, 0});
        body.AddComponent<engine::SphereCollider>().Radius = 0.4f;
        body.AddComponent<BuyZoneKeeper>();
        keeper = &body.GetTransform();
    }
    void Seconds(float s) { Step(static_cast<int>(s / Frame + 0.5f)); }
    // Moving the body is not enough by itself: the zone hears of it when physics runs, hence the
    // two frames.
    void Enter() {
        keeper->SetPosition({0, 0, 0});
        Step(2);
    }
    void Leave() {
        keeper->SetPosition({10, 0, 0});
        Step(2);
    }
    int Dollars() const { return wallet.Amount(CurrencyType::Dollar); }
};

} // namespace

// The amount taken is the smaller of balance and price: 250 for 100 leaves 150, 30 for 100 takes
// all 30 and leaves 70 to pay, 100 for 100 leaves nothing on either side.
TEST_F(BuyZoneWorld, OneFillTakesWhatTheWalletCanAndTellsWhatIsLeft) {
    struct Case {
        int wallet, price, left, toPay;
        const char* event;
    };
    for (const Case c :
         {Case{250, 100, 150, 0, "paid"}, Case{30, 100, 0, 70, "part 70"}, Case{100, 100, 0, 0, "paid"}}) {
        SCOPED_TRACE(std::to_string(c.wallet) + " for " + std::to_string(c.price));
        // Loading the scene again clears away the previous case's zone and keeper. The wallet and
        // the log belong to the fixture and survive, so they are reset by hand.
        world.Scenes().LoadSceneNow("Test");
        log.clear();
        wallet.Set(c.wallet, CurrencyType::Dollar);
        Make(c.price, true);
        EXPECT_EQ(label->Value(), std::to_string(c.price));
        Enter();
        EXPECT_TRUE(zone->IsInteracting());
        Seconds(0.9f);
        EXPECT_EQ(Dollars(), c.wallet) << "nothing is taken before the fill completes";
        Seconds(0.2f);
        EXPECT_EQ(Dollars(), c.left);
        EXPECT_EQ(zone->ToPay(), c.toPay);
        EXPECT_EQ(label->Value(), std::to_string(c.toPay));
        EXPECT_EQ(log, std::vector<std::string>{c.event});
    }
}

// Payment is all at the end of a fill, not spread over it: nine tenths of the way costs nothing.
TEST_F(BuyZoneWorld, LeavingJustBeforeTheEndPaysNothing) {
    wallet.Set(500, CurrencyType::Dollar);
    Make(100);
    Enter();
    Seconds(0.9f);
    Leave();
    Seconds(2.0f);
    EXPECT_EQ(Dollars(), 500);
    EXPECT_EQ(zone->ToPay(), 100);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(zone->IsInteracting());
}

TEST_F(BuyZoneWorld, PartPaymentsResumeAfterTheDelayOnlyWhileTheWalletHoldsMoney) {
    wallet.Set(30, CurrencyType::Dollar);
    Make(100);
    Enter();
    Seconds(1.05f); // first fill: 30 paid, 70 left
    EXPECT_EQ(log, std::vector<std::string>{"part 70"});
    // The money comes during the delay, so the wallet is not empty when the zone looks again.
    wallet.Add(50, CurrencyType::Dollar);
    Seconds(0.4f);
    EXPECT_FALSE(zone->IsInteracting()) << "the next fill waits for the delay";
    // 0.55 s after the last check, past the 0.5 s delay.
    Seconds(0.15f);
    EXPECT_TRUE(zone->IsInteracting());
    Seconds(1.0f); // second fill: 50 more, 20 left
    EXPECT_EQ(log, (std::vector<std::string>{"part 70", "part 20"}));
    EXPECT_EQ(Dollars(), 0);

    // The wallet is empty when the delay ends: nothing starts, even once money arrives, until he re-enters.
    Seconds(0.6f);
    wallet.Add(40, CurrencyType::Dollar);
    Seconds(2.0f);
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_EQ(zone->ToPay(), 20);
    // Going out and in is what restarts the chain: 20 of the 40 are paid and 20 remain.
    Leave();
    Enter();
    Seconds(1.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"part 70", "part 20", "paid"}));
    EXPECT_EQ(Dollars(), 20);
}

TEST_F(BuyZoneWorld, ANonDisposableZoneSellsAgainAtItsNewCostWhileTheKeeperStays) {
    wallet.Set(1000, CurrencyType::Dollar);
    Make(100);
    // Runs inside the paid event. The new price must survive the rest of the payment, which the
    // label reading 300 confirms.
    zone->SuccessfullyPaid.Subscribe([this] { zone->SetNewCost(300); });
    Enter();
    Seconds(1.05f);
    EXPECT_EQ(label->Value(), "300");
    // Room for the delay and one more fill but not for a third: 1000 - 100 - 300 = 600.
    Seconds(1.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"paid", "paid"}));
    EXPECT_EQ(Dollars(), 600);
}

// The same price change as above, yet four seconds bring one sale: being disposable outweighs
// having a new cost.
TEST_F(BuyZoneWorld, ADisposableZoneStopsAfterOneInteraction) {
    wallet.Set(1000, CurrencyType::Dollar);
    Make(100, true);
    zone->SuccessfullyPaid.Subscribe([this] { zone->SetNewCost(300); });
    Enter();
    Seconds(4.0f);
    EXPECT_EQ(log, std::vector<std::string>{"paid"});
    EXPECT_EQ(Dollars(), 900);
}

TEST_F(BuyZoneWorld, AnEmptyWalletFlashesThePriceAndStartsNothing) {
    Make(100);
    // One frame lets the label and visualizer start up before the normal colour is read.
    Step();
    const engine::Color normal = label->GetColor();
    Enter();
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_TRUE(flash->Flashing());
    wallet.Add(500, CurrencyType::Dollar); // money arriving while he stands there starts nothing
    Seconds(2.0f);
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_EQ(label->GetColor(), normal);
    EXPECT_EQ(Dollars(), 500);
}

// A price of 0 is not handed over on entry: it still takes a full fill and raises the paid event,
// with the balance of 5 untouched.
TEST_F(BuyZoneWorld, AZoneOfNothingToPayCompletesWithSuccess) {
    wallet.Set(5, CurrencyType::Dollar);
    Make(0, true);
    EXPECT_TRUE(zone->CanBeBought());
    Enter();
    Seconds(1.05f);
    EXPECT_EQ(log, std::vector<std::string>{"paid"});
    EXPECT_EQ(Dollars(), 5);
}

TEST_F(BuyZoneWorld, HidingTheZoneUnderTheKeeperDropsTheFill) {
    wallet.Set(500, CurrencyType::Dollar);
    Make(100);
    Enter();
    Seconds(0.5f);
    zone->Owner().SetActive(false);
    // Twice the length of a fill, so one that went on while hidden would have been paid.
    Seconds(2.0f);
    EXPECT_EQ(Dollars(), 500);
    zone->Owner().SetActive(true); // he is still there: a fresh enter starts a fresh fill
    Step(2);
    EXPECT_TRUE(zone->IsInteracting());
    // A full second is needed again; the half second from before the hiding does not count.
    Seconds(1.05f);
    EXPECT_EQ(Dollars(), 400);
}

TEST_F(BuyZoneWorld, OnlyTheKeeperCounts) {
    wallet.Set(500, CurrencyType::Dollar);
    Make(100);
    auto& crate = world.CreateObject("Crate");
    // Left at the default position like the zone, so it overlaps the box while the keeper stays
    // outside.
    crate.AddComponent<engine::SphereCollider>().Radius = 0.4f;
    Step(2);
    Seconds(2.0f);
    EXPECT_FALSE(zone->IsInteracting());
    EXPECT_TRUE(log.empty());
}

TEST_F(BuyZoneWorld, AHiddenMoneyLackFlashLeavesTheNormalColour) {
    Make(100);
    Step();
    const engine::Color normal = label->GetColor();
    // Called directly, without a keeper or an empty wallet, to test the flash apart from the zone.
    flash->ShowMoneyLack();
    Seconds(0.1f);
    EXPECT_NE(label->GetColor(), normal);
    label->Owner().SetActive(false); // the way back dies with the delayed call
    Seconds(1.0f);
    label->Owner().SetActive(true);
    EXPECT_EQ(label->GetColor(), normal);

    // The second case hides the label before asking, so a flash can't begin at all and must not
    // appear when the label returns.
    label->Owner().SetActive(false);
    flash->ShowMoneyLack(); // asked of a hidden visualizer: nothing shows, nothing sticks
    Seconds(1.0f);
    label->Owner().SetActive(true);
    Step();
    EXPECT_EQ(label->GetColor(), normal);
    EXPECT_FALSE(flash->Flashing());
}
