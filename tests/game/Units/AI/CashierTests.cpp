#include "VisitorTestScene.h"

#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameLoopCorrector.h"
#include "game/Types/OpenedAnimalsData.h"

#include <gtest/gtest.h>

using namespace visitortest;

namespace {

struct CashierTest : VisitorWorld {
    /// The keeper walks into the desk's zone (and stays).
    SceneObject& KeeperAt(Cashier& desk) {
        SceneObject& k = Keeper({0, 0, -9});
        Step(2);
        k.GetTransform().SetPosition(desk.GetTransform().Position());
        Step(2);
        return k;
    }
};

TEST_F(CashierTest, APaymentRaisesTheAmountSavesItAndAddsWholeBundles) {
    Cashier& desk = Desk({0, 0, 0});
    Step();
    desk.Pay(25);
    EXPECT_EQ(desk.Amount, 25);
    EXPECT_EQ(desk.BundleCount(), 2);
    EXPECT_EQ(store.LoadInt("desk-1"), 25);
    // A full pile does not limit what is owed.
    desk.Pay(200);
    EXPECT_EQ(desk.Amount, 225);
    EXPECT_EQ(desk.BundleCount(), 12);
    // Nobody in the zone: nothing moves to the wallet.
    Seconds(2);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 0);
    EXPECT_FALSE(store.Exists(Cashier::TutorialKey));
}

TEST_F(CashierTest, TheTransferMovesTheAmountInStepsWithTheLastTakingTheRest) {
    Cashier& desk = Desk({0, 0, 0}, 20);
    int first = 0, started = 0;
    desk.FirstTransferStarted.Subscribe([&] { ++first; });
    desk.TransferStarted.Subscribe([&] { ++started; });
    Step();
    desk.Pay(95);
    desk.Pay(8); // 103 owed, 9 bundles (the 8 makes none)
    ASSERT_EQ(desk.BundleCount(), 9);
    KeeperAt(desk);
    // Four steps a quarter second apart: 25, 25, 25 and the last 28; bundles 2, 2, 2 and 3.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(store.LoadBool(Cashier::TutorialKey));
    std::vector<int> wallets{wallet.Amount(CurrencyType::Dollar)};
    std::vector<int> piles{desk.BundleCount()};
    for (int i = 0; i < 3; ++i) {
        Seconds(0.25f);
        wallets.push_back(wallet.Amount(CurrencyType::Dollar));
        piles.push_back(desk.BundleCount());
    }
    EXPECT_EQ(wallets, (std::vector<int>{25, 50, 75, 103}));
    EXPECT_EQ(piles, (std::vector<int>{7, 5, 3, 0}));
    EXPECT_EQ(desk.Amount, 0);
    EXPECT_EQ(store.LoadInt("desk-1"), 0);
    Seconds(1);
    EXPECT_FALSE(desk.IsTransferring());
    // A later payment while the keeper stays starts another transfer, but not a first one.
    desk.Pay(20);
    Seconds(1.2f);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 123);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(first, 1);
}

TEST_F(CashierTest, FewBundlesStillFlyOneAStepAndLeavingMidTransferLosesNothing) {
    Cashier& desk = Desk({0, 0, 0});
    Step();
    desk.Pay(20); // 2 bundles, 4 steps
    SceneObject& keeper = KeeperAt(desk);
    EXPECT_EQ(desk.BundleCount(), 1);
    keeper.GetTransform().SetPosition({0, 0, -9});
    Step(2);
    EXPECT_FALSE(desk.IsWorkerInZone());
    Seconds(1.5f);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 20);
    EXPECT_EQ(desk.BundleCount(), 0);
    EXPECT_EQ(desk.Amount, 0);
}

/// A unit that serves the desk as the cashier worker does.
class ServingUnit : public UnitAI {
public:
    bool ServesCashier() const override { return true; }
};

// The desk counts as served while either stands in the zone; only the keeper takes the cash.
TEST_F(CashierTest, TheWorkerAndTheKeeperServeTogetherAndOnlyTheKeeperTakesTheCash) {
    Cashier& desk = Desk({0, 0, 0});
    int entered = 0;
    desk.WorkerEntered.Subscribe([&] { ++entered; });
    ServingUnit& worker = MakeUnit<ServingUnit>(world, {0, 0, -9});
    worker.Init();
    Step(2);
    desk.Pay(30);
    worker.GetTransform().SetPosition({0.5f, 0, 0});
    Step(2);
    EXPECT_TRUE(desk.IsWorkerInZone());
    EXPECT_EQ(entered, 1);
    Seconds(1);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 0) << "the worker serves but does not take the cash";
    SceneObject& keeper = KeeperAt(desk);
    EXPECT_EQ(entered, 2);
    Seconds(1.2f);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 30);
    // The keeper goes: the worker still serves. Then the worker goes too.
    keeper.GetTransform().SetPosition({0, 0, -9});
    Step(2);
    EXPECT_TRUE(desk.IsWorkerInZone());
    worker.GetTransform().SetPosition({3, 0, -9});
    Step(2);
    EXPECT_FALSE(desk.IsWorkerInZone());
    // And the other way round: the worker leaving while the keeper stays keeps the desk served.
    worker.GetTransform().SetPosition({0.5f, 0, 0});
    KeeperAt(desk);
    worker.GetTransform().SetPosition({3, 0, -9});
    Step(2);
    EXPECT_TRUE(desk.IsWorkerInZone());
}

TEST_F(CashierTest, TheSavedAmountIsOwedAgainAfterARestart) {
    store.Save("desk-1", static_cast<std::int32_t>(40));
    Cashier& desk = Desk({0, 0, 0});
    EXPECT_EQ(desk.Amount, 0);
    Step();
    EXPECT_EQ(desk.Amount, 40);
    EXPECT_EQ(desk.BundleCount(), 4);
    EXPECT_EQ(store.LoadInt("desk-1"), 40);
}

TEST_F(CashierTest, ADeskWithoutTransferStepsClearsItsTransferAtOnce) {
    cashierSettings.TransferDuration = 0.1f; // shorter than the delay: no step
    Cashier& desk = Desk({0, 0, 0});
    Step();
    desk.Pay(30);
    KeeperAt(desk);
    EXPECT_FALSE(desk.IsTransferring());
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 0);
    EXPECT_EQ(desk.Amount, 30);
}

TEST_F(CashierTest, AGameResumedOnTakingTheFirstCashFindsThePriceOfTheFirstKindWaiting) {
    OpenedAnimalsData opened;
    opened.Animals = {AnimalType::Wolf, AnimalType::Fox};
    GameLoop loop;
    loop.TargetsQueue = {GameTargetType::FoxRoom, GameTargetType::FirstTakeCash};
    loop.ResetProgress();
    struct Case {
        GameTargetType Current;
        int Saved; ///< the desk's kept amount (-1: none)
        int Expected;
    };
    // Only the first-cash target gets cash put out, and only if the customer's payment was not kept: a
    // restart must not add a second price.
    const Case cases[] = {{GameTargetType::FoxRoom, -1, 0},
                          {GameTargetType::FirstTakeCash, -1, 45},
                          {GameTargetType::FirstTakeCash, 0, 45},
                          {GameTargetType::FirstTakeCash, 30, 30}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        OpenScene("S" + std::to_string(n));
        loop.CurrentTargetType = c.Current;
        const std::string id = "desk-case-" + std::to_string(n++);
        if (c.Saved >= 0) store.Save(id, static_cast<std::int32_t>(c.Saved));
        Cashier& desk = Desk({0, 0, 0}, 12, id);
        auto& corrector = world.CreateObject("GameLoopCorrector").AddComponent<GameLoopCorrector>();
        corrector._gameLoop = &loop;
        corrector._cashier = desk;
        corrector._openedAnimalsData = &opened;
        corrector._animalCostData = &cashierSettings.AnimalCostData;
        Step(3);
        EXPECT_EQ(desk.Amount, c.Expected);
        // Restarted once more on the same target: still that cash, no more.
        if (c.Current != GameTargetType::FirstTakeCash) continue;
        OpenScene("again" + std::to_string(n));
        Cashier& again = Desk({0, 0, 0}, 12, id);
        auto& second = world.CreateObject("GameLoopCorrector").AddComponent<GameLoopCorrector>();
        second._gameLoop = &loop;
        second._cashier = again;
        second._openedAnimalsData = &opened;
        second._animalCostData = &cashierSettings.AnimalCostData;
        Step(3);
        EXPECT_EQ(again.Amount, c.Expected);
    }
}

} // namespace
