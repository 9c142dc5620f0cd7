#include "../ParkAtTarget.h"

#include "content/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/UISystem.h"
#include "game/Animals/Animal.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/Building.h"
#include "game/Infrastructure/ProgressEraser.h"
#include "game/Infrastructure/Settings.h"
#include "game/MoneyCode/Cashier.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/AI/Workers/CashierAI.h"
#include "game/Units/AI/Workers/CatcherAI.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/AI/Workers/WorkersSpawner.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/HeroCode/HeroLeader.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroCatchZoneScaler.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroUpgradeVisualizer.h"
#include "game/Units/UnitLeader.h"

#include <algorithm>

namespace {

using game::GameTargetType;
using game::WorkerType;

using ParkWorkersTest = gametest::ParkAtTargetFixture;

TEST_F(ParkWorkersTest, BoughtKeeperLevelsTakeEffectAtOnceAndTheRingGrowsAfterTheMenuCloses) {
    Start(GameTargetType::CashierAI, 5000);
    engine::SceneObject& keeper = Keeper();
    game::HeroLeader& leader = *keeper.GetComponent<game::HeroLeader>();
    game::HeroCatcher& catcher = *keeper.GetComponent<game::HeroCatcher>();
    engine::Transform& ring = *keeper.GetTransform().Find("CatchRing");
    auto& celebrate = *keeper.GetComponent<game::HeroUpgradeVisualizer>();
    const std::vector<game::WildAnimal*> wild = world.Scenes().FindAll<game::WildAnimal>();
    auto small = std::find_if(wild.begin(), wild.end(), [](game::WildAnimal* a) { return !a->IsBig; });
    ASSERT_NE(small, wild.end());

    // The authored start values are what the keeper uses at level 1.
    EXPECT_EQ(leader.RemainingSpace(),
              park->HeroUpgrades.Track(game::GameTargetType::HeroCatchAmountUpgrade).GetLevelData(1).Value);
    EXPECT_FLOAT_EQ(
        catcher.CatchTimeFor(**small),
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchSpeedUpgrade).GetLevelData(1).Value);
    EXPECT_FLOAT_EQ(
        ring.LocalScale().x,
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade).GetLevelData(1).Value);

    OpenMenu();
    ASSERT_TRUE(Tap("MenuBuy.HeroCatchAmountUpgrade"));
    ASSERT_TRUE(Tap("MenuBuy.HeroCatchSpeedUpgrade"));
    ASSERT_TRUE(Tap("MenuBuy.HeroCatchZoneScaleUpgrade"));
    // Capacity and catch time count at once; the ring waits for the menu to close.
    EXPECT_EQ(leader.RemainingSpace(),
              park->HeroUpgrades.Track(game::GameTargetType::HeroCatchAmountUpgrade).GetLevelData(2).Value);
    EXPECT_FLOAT_EQ(
        catcher.CatchTimeFor(**small),
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchSpeedUpgrade).GetLevelData(2).Value);
    const float grown =
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade).GetLevelData(2).Value;
    ASSERT_GT(grown, ring.LocalScale().x);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(
        ring.LocalScale().x,
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade).GetLevelData(1).Value);
    EXPECT_EQ(celebrate.Shows(), 0);

    ASSERT_TRUE(Tap("MenuClose"));
    // One show for the whole visit; the ring grows instead of the confetti.
    EXPECT_EQ(celebrate.Shows(), 1);
    EXPECT_EQ(celebrate.ConfettiPlays(), 0);
    engine::SceneObject& ringModel = ring.Find("RingModel")->Owner();
    EXPECT_TRUE(ringModel.ActiveSelf());
    Seconds(0.6f);
    EXPECT_GT(
        ring.LocalScale().x,
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade).GetLevelData(1).Value);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(ring.LocalScale().x, grown);
    EXPECT_FALSE(ringModel.ActiveSelf()); // shown while it grew, hidden again after

    // A visit without a purchase shows nothing; a speed purchase alone ends in confetti.
    OpenMenu();
    ASSERT_TRUE(Tap("MenuClose"));
    EXPECT_EQ(celebrate.Shows(), 1);
    OpenMenu();
    ASSERT_TRUE(Tap("MenuBuy.HeroMoveSpeedUpgrade"));
    ASSERT_TRUE(Tap("MenuClose"));
    EXPECT_EQ(celebrate.Shows(), 2);
    EXPECT_EQ(celebrate.ConfettiPlays(), 1);

    // A level set outside the menu (a reset) rescales the ring at once.
    park->HeroUpgrades.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade).ResetProgress();
    EXPECT_FLOAT_EQ(
        ring.LocalScale().x,
        park->HeroUpgrades.Track(game::GameTargetType::HeroCatchZoneScaleUpgrade).GetLevelData(1).Value);
}

TEST_F(ParkWorkersTest, HiredCashierWalksToTheDeskAndServesIt) {
    Start(GameTargetType::CashierAI, 1000);
    game::Building& building = *world.Scenes().FindAll<game::Building>().front();
    ASSERT_TRUE(building.Cashier);
    EXPECT_TRUE(world.Scenes().FindAll<game::CashierAI>().empty());

    OpenMenu();
    ASSERT_TRUE(Tap("MenuTab.Buy"));
    ASSERT_TRUE(Tap("MenuHire.Cashier"));
    // Spawned at once, at its spawn point, walking at level 1's speed.
    std::vector<game::CashierAI*> cashiers = world.Scenes().FindAll<game::CashierAI>();
    ASSERT_EQ(cashiers.size(), 1u);
    game::CashierAI& worker = *cashiers.front();
    const auto& levels = park->WorkersProgress.GetWorkerProgress(WorkerType::Cashier)->LevelsData;
    EXPECT_FLOAT_EQ(worker.Agent()->Speed, levels[0].Speed);
    ASSERT_TRUE(Tap("MenuClose"));

    for (int i = 0; i < 40 && !building.Cashier->IsWorkerInZone(); ++i)
        Seconds(0.5f);
    EXPECT_TRUE(building.Cashier->IsWorkerInZone());
    EXPECT_TRUE(worker.ServesCashier());

    // Levelling changes the walking speed at once.
    OpenMenu();
    ASSERT_TRUE(Tap("MenuTab.Upgrade"));
    ASSERT_TRUE(Tap("MenuLevel.Cashier"));
    EXPECT_FLOAT_EQ(worker.Agent()->Speed, levels[1].Speed);
}

TEST_F(ParkWorkersTest, ACatcherHiredInAnEarlierRunStartsAtItsSavedLevelAndCatchesInItsArea) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.Save("CatcherMainRoomWorkerProgressData", 2);
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    Start(GameTargetType::CashierAI, 0);
    std::vector<game::CatcherAI*> catchers = world.Scenes().FindAll<game::CatcherAI>();
    ASSERT_EQ(catchers.size(), 1u);
    game::CatcherAI& catcher = *catchers.front();
    EXPECT_EQ(catcher.Type, WorkerType::CatcherMainRoom);
    ASSERT_NE(catcher.Monitor(), nullptr);
    EXPECT_FLOAT_EQ(
        catcher.Agent()->Speed,
        park->WorkersProgress.GetWorkerProgress(WorkerType::CatcherMainRoom)->LevelsData[1].Speed);
    EXPECT_GT(catcher.Monitor()->CatchableAnimalsCount(), 0);

    // It chases the closest fox and leads it.
    for (int i = 0; i < 80 && catcher.Leader()->Count() == 0; ++i)
        Seconds(0.5f);
    EXPECT_GT(catcher.Leader()->Count(), 0);
    for (game::Animal* a : catcher.Leader()->Animals())
        EXPECT_EQ(a->Type, game::AnimalType::Fox);
}

TEST_F(ParkWorkersTest, AHiredCatcherFillsItsLineSettlesItInTheRoomThatTakesItAndGoesBackToWork) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    game::Building& building = *world.Scenes().FindAll<game::Building>().front();
    game::AnimalRoom* foxRoom = nullptr;
    for (const auto& r : building.Rooms)
        if (r && r->RoomType == game::AnimalRoomType::FoxRoom) foxRoom = r.Get();
    ASSERT_NE(foxRoom, nullptr);
    auto settling = [&] { return dynamic_cast<game::CatcherSettleState*>(catcher.ActiveState()); };

    // Catching until the line is full (or the room needs no more), then off to the room that takes foxes.
    for (int i = 0; i < 480 && !settling(); ++i)
        Seconds(0.25f);
    ASSERT_NE(settling(), nullptr) << "never went to settle";
    EXPECT_EQ(settling()->TargetRoom(), foxRoom);
    const int led = catcher.Leader()->Count();
    EXPECT_GT(led, 0);
    EXPECT_TRUE(catcher.Leader()->RemainingSpace() == 0 || catcher.ClosestWanted() == nullptr);

    // The room's settler takes the line from the worker's place (visitors may buy some of them at once);
    // once the line is empty the room reports and the catcher goes back to work instead of standing there.
    int settled = 0;
    foxRoom->Settler->AnimalSettled.Subscribe([&](game::AnimalRoom&) { ++settled; });
    for (int i = 0; i < 240 && (catcher.Leader()->Count() > 0 || settled < led); ++i)
        Seconds(0.25f);
    EXPECT_EQ(catcher.Leader()->Count(), 0);
    EXPECT_EQ(settled, led);
    for (int i = 0; i < 20 && settling(); ++i)
        Seconds(0.25f);
    EXPECT_EQ(settling(), nullptr);
    const bool working = dynamic_cast<game::CatcherCatchingState*>(catcher.ActiveState()) ||
                         dynamic_cast<game::CatcherWaitingState*>(catcher.ActiveState());
    EXPECT_TRUE(working);
}

TEST_F(ParkWorkersTest, ACatcherWhoseAnimalIsCaughtByTheKeeperTurnsToTheNextClosestAtOnce) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    auto chasing = [&]() -> game::WildAnimal* {
        auto* state = dynamic_cast<game::CatcherCatchingState*>(catcher.ActiveState());
        return state ? state->Target() : nullptr;
    };
    for (int i = 0; i < 40 && !chasing(); ++i)
        Seconds(0.25f);
    game::WildAnimal* first = chasing();
    ASSERT_NE(first, nullptr);
    ASSERT_GT(catcher.Monitor()->CatchableAnimalsCount(), 1);

    // The keeper finishes catching it first: in the same moment the catcher picks the closest one left.
    first->OnFinishCatching();
    game::WildAnimal* next = chasing();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(next, catcher.Monitor()->GetClosestAnimal(catcher.GetTransform().Position()));
    // A later catch of the first animal no longer concerns it.
    first->Caught.Raise();
    EXPECT_EQ(chasing(), next);
}

TEST_F(ParkWorkersTest, ACatcherWithAnEmptyAreaWaitsAtItsPointUntilANewAnimalComes) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    game::WildAnimalsMonitor& monitor = *catcher.Monitor();
    // Everything catchable in its area is taken by someone else before it gets there.
    for (game::WildAnimal* a : monitor.Animals())
        if (monitor.IsCatchable(*a)) a->OnFinishCatching();
    ASSERT_EQ(monitor.CatchableAnimalsCount(), 0);
    ASSERT_EQ(catcher.Leader()->Count(), 0);
    auto waiting = [&] { return dynamic_cast<game::CatcherWaitingState*>(catcher.ActiveState()) != nullptr; };
    auto catching = [&] {
        return dynamic_cast<game::CatcherCatchingState*>(catcher.ActiveState()) != nullptr;
    };
    EXPECT_TRUE(waiting());

    // It stays waiting (walking back to its point) until the area's spawner brings a new animal.
    int added = 0;
    monitor.AnimalAdded.Subscribe([&] { ++added; });
    for (int i = 0; i < 480 && added == 0; ++i) {
        Seconds(0.25f);
        if (added == 0) {
            ASSERT_TRUE(waiting());
        }
    }
    ASSERT_GT(added, 0) << "the spawner never refilled the area";
    if (monitor.CatchableAnimalsCount() > 0) {
        EXPECT_TRUE(catching());
    }
}

// A line of animals that no room has a place for would keep the catcher at its point while other rooms
// empty: with the only fox room full it catches nothing, and goes out once a place is free.
TEST_F(ParkWorkersTest, ACatcherWhoseRoomsAreFullWaitsAtItsPointAndGoesOnceARoomHasSpace) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    store.Save("FoxRoom_animals_Fox", std::int32_t{50}); // capped at the room's size: it starts full
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    game::Building& building = *world.Scenes().FindAll<game::Building>().front();
    game::AnimalRoom* foxRoom = nullptr;
    for (const auto& r : building.Rooms)
        if (r && r->RoomType == game::AnimalRoomType::FoxRoom) foxRoom = r.Get();
    ASSERT_NE(foxRoom, nullptr);
    ASSERT_TRUE(foxRoom->IsFull());
    auto waiting = [&] { return dynamic_cast<game::CatcherWaitingState*>(catcher.ActiveState()) != nullptr; };
    auto catching = [&] {
        return dynamic_cast<game::CatcherCatchingState*>(catcher.ActiveState()) != nullptr;
    };

    Seconds(3.0f);
    EXPECT_TRUE(waiting());
    EXPECT_EQ(catcher.Leader()->Count(), 0);
    // Visitors buy foxes from the room; the waiting check notices the space within its period.
    const float period = catcher.Settings().CheckFrequency;
    int framesWithSpace = -1;
    for (int f = 0; f < 60 * 240 && !catching(); ++f) {
        Step();
        if (framesWithSpace >= 0) ++framesWithSpace;
        if (framesWithSpace < 0 && !foxRoom->IsFull()) framesWithSpace = 0;
        if (framesWithSpace < 0) {
            ASSERT_EQ(catcher.Leader()->Count(), 0) << "caught a fox for a full room";
        }
    }
    ASSERT_TRUE(catching()) << "never went catching";
    ASSERT_GE(framesWithSpace, 0);
    EXPECT_LE(framesWithSpace * Frame, period + 2 * Frame);
}

game::AnimalRoom* RoomOf(game::Building& building, game::AnimalRoomType type) {
    for (const auto& r : building.Rooms)
        if (r && r->RoomType == type) return r.Get();
    return nullptr;
}

int CountOf(const game::UnitLeader& leader, game::AnimalType kind) {
    int n = 0;
    for (const game::Animal* a : leader.Animals())
        n += a->Type == kind ? 1 : 0;
    return n;
}

// A worker goes only for what the rooms still ask for: its ring lets the foxes of a full room pass while it
// chases wolves, and wolves the keeper already brings to the wolf room's free places are not caught twice.
struct CatcherDemandTest : gametest::ParkAtTargetFixture, ::testing::WithParamInterface<bool> {};

TEST_P(CatcherDemandTest, ACatcherTakesOnlyWhatTheRoomsStillAskForLessWhatOthersBring) {
    const bool keeperBringsWolves = GetParam();
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData",
                       std::vector<game::AnimalType>{game::AnimalType::Fox, game::AnimalType::Wolf});
    store.Save("FoxRoom_animals_Fox", std::int32_t{50}); // capped at the room's size: it starts full
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    game::Building& building = *world.Scenes().FindAll<game::Building>().front();
    game::AnimalRoom* wolves = RoomOf(building, game::AnimalRoomType::WolfRoom);
    ASSERT_NE(wolves, nullptr);
    ASSERT_TRUE(RoomOf(building, game::AnimalRoomType::FoxRoom)->IsFull());
    ASSERT_EQ(wolves->Count(), 0);
    if (keeperBringsWolves) {
        // The keeper catches three wolves as they come, before the worker reaches the meadow.
        game::HeroLeader& keeper = *world.Scenes().FindAll<game::HeroLeader>().front();
        for (int f = 0; f < 600 && keeper.Count() < wolves->Scaler->Size; ++f) {
            Step();
            for (game::WildAnimal* a : catcher.Monitor()->Animals())
                if (a->Type == game::AnimalType::Wolf && catcher.Monitor()->IsCatchable(*a) &&
                    keeper.Count() < wolves->Scaler->Size) {
                    a->OnFinishCatching();
                    keeper.PickUp(*a);
                }
        }
        ASSERT_EQ(keeper.Count(), wolves->Scaler->Size) << "the area holds too few wolves";
        ASSERT_EQ(catcher.Leader()->Count(), 0);
    }
    // Visitors buy foxes meanwhile: a fox is wanted again only once the fox room has a place.
    bool foxRoomFull = true;
    for (int i = 0; i < 240; ++i) {
        Seconds(0.25f);
        foxRoomFull = foxRoomFull && RoomOf(building, game::AnimalRoomType::FoxRoom)->IsFull();
        if (foxRoomFull) {
            ASSERT_EQ(CountOf(*catcher.Leader(), game::AnimalType::Fox), 0) << "took a fox for a full room";
        }
        if (keeperBringsWolves) {
            ASSERT_EQ(CountOf(*catcher.Leader(), game::AnimalType::Wolf), 0)
                << "caught a wolf the keeper already brings";
        }
    }
    if (!keeperBringsWolves) {
        EXPECT_GT(CountOf(*catcher.Leader(), game::AnimalType::Wolf) + wolves->Count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OthersLines, CatcherDemandTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "KeeperBringsWolves" : "NobodyElse"; });

// A room that stands empty is served first: with a fox place free and the wolf room empty, the catcher goes
// for a wolf even while it stands beside a fox.
TEST_F(ParkWorkersTest, ACatcherGoesForTheKindWhoseRoomStandsEmptyFirst) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData",
                       std::vector<game::AnimalType>{game::AnimalType::Fox, game::AnimalType::Wolf});
    store.Save("FoxRoom_animals_Fox", std::int32_t{1});
    Start(GameTargetType::CashierAI, 0);
    Seconds(3.0f); // the area's first animals come in
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    game::WildAnimalsMonitor& monitor = *catcher.Monitor();
    game::WildAnimal *fox = nullptr, *wolf = nullptr;
    for (game::WildAnimal* a : monitor.Animals()) {
        if (!monitor.IsCatchable(*a)) continue;
        if (a->Type == game::AnimalType::Fox && !fox) fox = a;
        if (a->Type == game::AnimalType::Wolf && !wolf) wolf = a;
    }
    ASSERT_TRUE(fox && wolf) << "the area should hold both kinds";
    catcher.GetTransform().SetPosition(fox->GetTransform().Position());
    game::WildAnimal* chosen = catcher.ClosestWanted();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Type, game::AnimalType::Wolf);
}

// Shiny animals are a wing's business when their room stands in it: the right wing's catcher catches them
// for its rare-animal room, the main wing's leaves them to the keeper.
struct ShinyCatcherTest : gametest::ParkAtTargetFixture, ::testing::WithParamInterface<WorkerType> {};

TEST_P(ShinyCatcherTest, OnlyTheCatcherOfTheWingWithTheShinyRoomGoesForShinyAnimals) {
    const bool catches = GetParam() == WorkerType::CatcherRightRoom;
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{GetParam()});
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{
                                                game::AnimalType::Fox, game::AnimalType::Pikachu,
                                                game::AnimalType::Squirtle, game::AnimalType::Charmander});
    store.Save("FoxRoom_animals_Fox", std::int32_t{50});
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    // The rare animals roll in while their room has space.
    game::WildAnimal* shiny = nullptr;
    for (int i = 0; i < 600 && !shiny; ++i) {
        Seconds(0.5f);
        for (game::WildAnimalsMonitor* m : world.Scenes().FindAll<game::WildAnimalsMonitor>(true))
            for (game::WildAnimal* a : m->Animals())
                if (park->OpenedAnimals.IsShinyAnimal(a->Type) && !a->IsCaught()) shiny = a;
    }
    ASSERT_NE(shiny, nullptr) << "no shiny animal appeared";
    EXPECT_EQ(catcher.MayCatch(*shiny), catches);
    bool led = false;
    for (int i = 0; i < 240 && !led; ++i) {
        Seconds(0.25f);
        for (const game::Animal* a : catcher.Leader()->Animals())
            led = led || park->OpenedAnimals.IsShinyAnimal(a->Type);
    }
    EXPECT_EQ(led, catches);
}

INSTANTIATE_TEST_SUITE_P(Wings, ShinyCatcherTest,
                         ::testing::Values(WorkerType::CatcherRightRoom, WorkerType::CatcherMainRoom),
                         [](const auto& info) { return std::string(game::ToString(info.param)); });

// A line that no room can take (its kind has no room yet, or the keeper filled the room first) does not keep
// the worker at its point for good: after a while it lets the animals go back to the wild and works on.
TEST_F(ParkWorkersTest, ACatcherWhoseLineNoRoomCanTakeLetsItGoAndWorksOn) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::CatcherMainRoom});
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    Start(GameTargetType::CashierAI, 0);
    game::CatcherAI& catcher = *world.Scenes().FindAll<game::CatcherAI>().front();
    // Wolves come in once the fox points are taken; the worker leads those it gets (as if the wolf room had
    // stood open when it caught them).
    for (int i = 0; i < 120 && CountOf(*catcher.Leader(), game::AnimalType::Wolf) == 0; ++i) {
        Seconds(0.5f);
        for (game::WildAnimal* a : catcher.Monitor()->Animals())
            if (a->Type == game::AnimalType::Wolf && !a->IsCaught() &&
                catcher.Leader()->RemainingSpace() > 0) {
                a->OnFinishCatching();
                catcher.Leader()->PickUp(*a);
            }
    }
    const int led = CountOf(*catcher.Leader(), game::AnimalType::Wolf);
    ASSERT_GT(led, 0) << "no wolf in the area";
    const std::size_t wild = catcher.Monitor()->Animals().size();

    Seconds(static_cast<float>(game::CatcherAI::LetGoAfterSeconds) - 5.0f);
    EXPECT_EQ(CountOf(*catcher.Leader(), game::AnimalType::Wolf), led)
        << "let go before its patience ran out";
    Seconds(7.0f);
    EXPECT_EQ(CountOf(*catcher.Leader(), game::AnimalType::Wolf), 0);
    // The wolves are wild again, back with their area, and the worker is off catching foxes or waiting.
    EXPECT_GE(catcher.Monitor()->Animals().size(), wild + static_cast<std::size_t>(led) - 1);
}

TEST_F(ParkWorkersTest, LevellingAHiredWorkerChangesItsPaceAtOnceEvenWhileItWalks) {
    store.SaveEnumList("OpenedWorkersData", std::vector<WorkerType>{WorkerType::Cashier});
    Start(GameTargetType::CashierAI, 0);
    game::CashierAI& worker = *world.Scenes().FindAll<game::CashierAI>().front();
    game::WorkerProgressData& progress = *park->WorkersProgress.GetWorkerProgress(WorkerType::Cashier);
    ASSERT_GE(progress.LevelsData.size(), 2u);
    // At the start only the walking speed follows the level; the run animation keeps its default pace.
    EXPECT_FLOAT_EQ(worker.Agent()->Speed, progress.LevelsData[0].Speed);
    engine::Animator* animator = worker.GetUnitAnimator()->GetAnimator();
    ASSERT_NE(animator, nullptr);
    const float defaultPace = animator->GetFloat("RunSpeed");
    Seconds(0.3f);
    ASSERT_TRUE(worker.Agent()->HasPath()) << "still walking to the desk";
    progress.IncreaseLevel();
    EXPECT_FLOAT_EQ(worker.Agent()->Speed, progress.LevelsData[1].Speed);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), progress.LevelsData[1].RunAnimationSpeed);
    EXPECT_NE(defaultPace, progress.LevelsData[1].RunAnimationSpeed);
    EXPECT_EQ(store.LoadInt("CashierWorkerProgressData"), 2);
}

TEST_F(ParkWorkersTest, ResetProgressAsksFirstThenWipesTheStoreAndRebuildsTheParkFromTheStart) {
    Start(GameTargetType::CashierAI, 1000);
    OpenMenu();
    ASSERT_TRUE(Tap("MenuTab.Buy"));
    ASSERT_TRUE(Tap("MenuHire.Cashier"));
    ASSERT_TRUE(Tap("MenuTab.Upgrade"));
    ASSERT_TRUE(Tap("MenuBuy.HeroMoveSpeedUpgrade"));
    ASSERT_TRUE(Tap("MenuClose"));
    Step(2);
    ASSERT_TRUE(store.Exists("HeroSpeedUpgrade"));
    ASSERT_TRUE(store.Exists("OpenedWorkersData"));

    ASSERT_TRUE(Tap("OpenButton"));
    Step(30);
    ASSERT_TRUE(Tap("ResetProgressButton"));
    engine::Transform* dialog = world.Scenes().FindAll<game::ProgressEraser>().front()->GetTransform().Find(
        "SettingsMenu/ResetConfirm");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Owner().ActiveSelf());
    // "Keep" changes nothing.
    ASSERT_TRUE(Tap("ResetConfirm.No"));
    EXPECT_FALSE(dialog->Owner().ActiveSelf());
    Step(2);
    EXPECT_TRUE(store.Exists("HeroSpeedUpgrade"));
    EXPECT_EQ(park->HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade).CurrentLevel, 2);

    ASSERT_TRUE(Tap("ResetProgressButton"));
    ASSERT_TRUE(Tap("ResetConfirm.Yes"));
    Step(10);
    // The shared progress is back at its start and the park was built again without the worker.
    EXPECT_EQ(park->HeroUpgrades.Track(game::GameTargetType::HeroMoveSpeedUpgrade).CurrentLevel, 1);
    EXPECT_FALSE(park->OpenedWorkers.HasOpenedWorkers());
    EXPECT_EQ(park->GameLoop.CurrentTargetType, park->GameLoop.TargetsQueue.front());
    EXPECT_EQ(park->MoneyCounter.Amount(game::CurrencyType::Dollar),
              park->MoneyCounter.CurrenciesData.front().StartAmount);
    EXPECT_TRUE(world.Scenes().FindAll<game::CashierAI>().empty());
    EXPECT_FALSE(store.Exists("HeroSpeedUpgrade"));
    EXPECT_FALSE(store.Exists("OpenedWorkersData"));
    EXPECT_FALSE(store.Exists("CashierWorkerProgressData"));
    EXPECT_FALSE(store.Exists("MoneyCounterAmountDollar"));
    EXPECT_EQ(world.Scenes().FindAll<game::ProgressEraser>().size(), 1u);
}

} // namespace
