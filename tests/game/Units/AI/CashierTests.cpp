#include "VisitorTestScene.h"

#include "game/Animals/OpenedAnimalsData.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameLoopCorrector.h"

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
    for (GameTargetType current : {GameTargetType::FoxRoom, GameTargetType::FirstTakeCash}) {
        OpenScene(current == GameTargetType::FoxRoom ? "A" : "B");
        loop.CurrentTargetType = current;
        Cashier& desk = Desk({0, 0, 0}, 12, std::string("desk-") + std::to_string(static_cast<int>(current)));
        auto& corrector = world.CreateObject("GameLoopCorrector").AddComponent<GameLoopCorrector>();
        corrector._gameLoop = &loop;
        corrector._cashier = desk;
        corrector._openedAnimalsData = &opened;
        corrector._animalCostData = &cashierSettings.AnimalCostData;
        Step();
        EXPECT_EQ(desk.Amount, current == GameTargetType::FirstTakeCash ? 45 : 0);
    }
}

} // namespace
