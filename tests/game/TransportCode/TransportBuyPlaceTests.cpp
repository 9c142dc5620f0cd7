/*
 * Drives a buy place through real frames: it is hidden until its step in the loop is current,
 * takes part payments that survive in a store, and opens the stand once nothing is left to pay.
 * Build wires the place, its zone and the keeper on top of the wallet, loop and store held by the
 * fixture, and Make then runs two frames. A saved remainder therefore has to be written before
 * Make. MakeCurrent and StandOnIt then play the loop's and the keeper's parts.
 */
#include "game/GameTestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/BuyCode/BuyZone.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/IHero.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/TransportCode/TransportBuyPlace.h"

using game::CurrencyType;
using game::GameTargetType;
using game::TransportBuyPlace;

namespace {

// The empty body is enough to create one: the keeper counts as a hero by type alone, without
// movement or animation.
struct BuyPlaceKeeper : engine::Component, game::IHero {};

// The ride stand's buy place at the origin, the stand it opens, and a keeper who steps onto it.
struct StandWorld : gametest::GameWorldFixture {
    game::MoneyCounter wallet;
    game::BuyZoneSettings settings;
    game::GameLoop loop;
    engine::MemorySaveStore store;
    // Both refs can be asked whether their component still exists, which is how the tests see the
    // place disappear.
    engine::Ref<TransportBuyPlace> place;
    engine::Ref<game::BuyZone> zone;
    engine::SceneObject* stand = nullptr;
    engine::Transform* keeper = nullptr;
    int bought = 0;

    StandWorld() {
        OpenScene();
        wallet.CurrenciesData = {{CurrencyType::Dollar, 0, 0}, {CurrencyType::Diamond, 0, 0}};
        settings = {0.5f, 0.2f, CurrencyType::Dollar, &wallet};
        loop.TargetsQueue = {GameTargetType::FoxRoom, GameTargetType::Transport};
        loop.CurrentTargetsQueue = loop.TargetsQueue;
        // Transport is second in the queue, so the place starts one step early and has to wait for
        // MakeCurrent.
        loop.CurrentTargetType = GameTargetType::FoxRoom;
    }
    void Make(int cost) {
        Build(cost);
        Step(2);
    }
    void Build(int cost) {
        engine::World::BuildScope scope(world);
        stand = &world.CreateObject("Stand");
        auto& root = world.CreateObject("TransportBuyPlace");
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.IsTrigger = true;
        box.Size = {2, 2, 2};
        auto& listener = root.AddComponent<game::TriggerListener>();
        root.AddComponent<game::Interactable>();
        zone = root.AddComponent<game::BuyZone>();
        zone->Setup(listener, nullptr, nullptr, settings);
        auto& target = root.AddComponent<game::GameTarget>();
        target.SetGameLoop(loop);
        target.SetWithPointer(false);
        target.SetAuthoredTargetType(GameTargetType::Transport);
        place = root.AddComponent<TransportBuyPlace>();
        place->_gameTarget = target;
        place->_buyCost = cost;
        // The visual is the root itself, so showing or hiding it switches the object that also
        // carries the place and the zone; the tests read this through place->Owner().
        place->_visual = root;
        place->_buyObj = *stand;
        place->_gameLoop = &loop;
        place->_store = &store;
        place->Bought.Subscribe([this] { ++bought; });
        auto& body = world.CreateObject("Keeper");
        // Ten units out is well clear of the 2-unit box at the origin, so no payment begins until
        // StandOnIt moves him.
        body.GetTransform().SetPosition({10, 0, 0});
        body.AddComponent<engine::SphereCollider>().Radius = 0.4f;
        body.AddComponent<BuyPlaceKeeper>();
        keeper = &body.GetTransform();
    }
    void MakeCurrent() {
        loop.CurrentTargetType = GameTargetType::Transport;
        // The field is set before the event is raised, so a listener sees the same step whether it
        // reads the loop or the argument.
        loop.NewTargetSet.Raise(GameTargetType::Transport);
        Step();
    }
    void StandOnIt(float seconds) {
        keeper->SetPosition({0, 0, 0});
        // The cast drops any fraction of a frame, so a visit may be slightly shorter than asked.
        Step(static_cast<int>(seconds / Frame));
        keeper->SetPosition({10, 0, 0});
        Step(2);
    }
    // The default of -1 tells "never written" apart from 0, which means paid in full.
    int Saved() const { return store.LoadInt(TransportBuyPlace::SaveKey, -1); }
};

} // namespace

TEST_F(StandWorld, ClosedUntilBoughtShownOnlyAtItsStepAndPaidInTwoVisits) {
    store.Save(TransportBuyPlace::SaveKey, 40); // 60 of 100 were paid before the last restart
    Make(100);
    EXPECT_FALSE(stand->ActiveSelf()) << "the stand is closed until bought";
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->ToPay(), 40) << "only the saved remainder is asked";
    EXPECT_FALSE(place->Owner().ActiveSelf()) << "not offered before its step";
    MakeCurrent();
    EXPECT_TRUE(place->Owner().ActiveSelf());

    // Less than the 40 due, so the visit takes the whole 30 and 40 - 30 = 10 stays saved.
    wallet.Set(30, CurrencyType::Dollar);
    StandOnIt(1.0f);
    EXPECT_EQ(Saved(), 10) << "a part payment keeps the rest";
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(stand->ActiveSelf());

    // Set replaces the balance: 25 covers the 10 still due and leaves 15.
    wallet.Set(25, CurrencyType::Dollar);
    StandOnIt(1.0f);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Saved(), 0);
    EXPECT_TRUE(stand->ActiveSelf()) << "paid in full: the stand opens";
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 15);
    Step();
    EXPECT_FALSE(place) << "the buy place is gone";
}

TEST_F(StandWorld, BoughtBeforeTheRestartOpensAtOnceWithoutABuyZone) {
    store.Save(TransportBuyPlace::SaveKey, 0);
    // The saved 0 wins over the cost of 100 passed here.
    Make(100);
    EXPECT_TRUE(stand->ActiveSelf());
    EXPECT_FALSE(place) << "nothing is offered any more";
    EXPECT_EQ(bought, 0) << "opening from the save is no new purchase";
}

TEST_F(StandWorld, NothingSavedAsksTheFullPriceAndTheStepHidesItAgainWhenItMovesOn) {
    Make(100);
    EXPECT_EQ(zone->ToPay(), 100);
    EXPECT_EQ(Saved(), -1) << "nothing is written before a payment";
    MakeCurrent();
    EXPECT_TRUE(place->Owner().ActiveSelf());
    loop.CurrentTargetType = GameTargetType::FoxRoom;
    loop.NewTargetSet.Raise(GameTargetType::FoxRoom); // a roll-back of the loop
    EXPECT_FALSE(place->Owner().ActiveSelf());
}
