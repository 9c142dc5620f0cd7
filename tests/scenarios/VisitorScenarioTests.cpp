#include "bot/Autoplayer.h"
#include "content/GameContent.h"
#include "content/GameSetup.h"
#include "content/VisitorContent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Types/GameType.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kVisitorFrame = 1.0f / 60.0f;

using game::GameTargetType;

/// A park resumed after its first room: the room holds `foxes` settled animals of its first kind and
/// the tutorial is about to show the first customer. The autoplayer plays it from there.
struct VisitorRun {
    // The platform hands the world the addresses of the store, the analytics sink, the stick and
    // the snapshot, so these four must outlive it.
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    engine::StateOut stateOut;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(11);
    content::GameContent* content = nullptr;
    bot::Autoplayer autoplayer;
    // Counts payments, not money. Each payment also adds one entry to `bought`, so the two grow
    // together.
    int paid = 0;
    std::vector<game::AnimalType> bought;

    VisitorRun(game::GameType park, game::AnimalType kind, game::AnimalRoomType room, int animals,
               GameTargetType current = GameTargetType::ShowCustomer,
               const std::function<void(content::VisitorContent&)>& tune = {}) {
        std::vector<GameTargetType> passed{ParkRoomTarget(park), GameTargetType::CatchAnimal,
                                           ParkSettleTarget(park)};
        if (current != GameTargetType::ShowCustomer)
            passed.insert(passed.end(), {GameTargetType::ShowCustomer, GameTargetType::FirstTakeCash});
        store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, current);
        store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey, passed);
        store.SaveEnumList(game::OpenedAnimalsData::SaveKey, std::vector<game::AnimalType>{kind});
        store.Save(std::string(game::ToString(room)) + "_animals_" + std::string(game::ToString(kind)),
                   static_cast<std::int32_t>(animals));
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        platform.GameType = park;
        std::string error;
        EXPECT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
        content = world->GetSystem<content::GameContent>();
        // The queue from the park's own content, with the targets already passed struck out.
        game::GameLoop& loop = content->RunningLoop();
        std::vector<GameTargetType> rest;
        bool after = false;
        for (GameTargetType t : loop.TargetsQueue) {
            if (t == current) after = true;
            if (after) rest.push_back(t);
        }
        store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, rest);
        if (tune) tune(*content::VisitorContent::Of(*world));
        content::StartGame(*world);
        world->RunFrames(2, kVisitorFrame);
    }
    ~VisitorRun() { world.reset(); }

    static GameTargetType ParkRoomTarget(game::GameType park) {
        return park == game::GameType::Dinosaurs ? GameTargetType::ParasaurRoom : GameTargetType::FoxRoom;
    }
    // Both parks share one settling target, so the argument is ignored; only the room target
    // differs between them.
    static GameTargetType ParkSettleTarget(game::GameType) { return GameTargetType::SettleToFoxRoom; }

    game::GameLoop& Loop() { return content->RunningLoop(); }
    int Dollars() { return content->RunningWallet().Amount(game::CurrencyType::Dollar); }

    /// Plays with the autoplayer until `done` or `seconds` have passed; watches every customer pay.
    template <class Done> bool Play(float seconds, Done done) {
        const int frames = static_cast<int>(seconds / kVisitorFrame);
        for (int i = 0; i < frames; ++i) {
            for (game::CustomerAI* c : world->Scenes().FindAll<game::CustomerAI>())
                if (watched.insert(c).second) {
                    c->Paid.Subscribe([this, c] {
                        ++paid;
                        bought.push_back(c->TargetAnimalType());
                    });
                }
            autoplayer.Tick(*world, joystick, {});
            world->RunFrames(1, kVisitorFrame);
            if (done()) return true;
        }
        return false;
    }
    std::set<game::CustomerAI*> watched;
};

struct VisitorParkCase {
    game::GameType Park;
    game::AnimalType Kind;
    game::AnimalRoomType Room;
};

class CustomersInThePark : public ::testing::TestWithParam<VisitorParkCase> {};

TEST_P(CustomersInThePark, TheFirstCustomerBuysQueuesAndPaysAndTheKeeperTakesTheCash) {
    const VisitorParkCase& c = GetParam();
    VisitorRun run(c.Park, c.Kind, c.Room, 3);
    ASSERT_NE(run.content, nullptr);
    const int start = run.Dollars();

    // The hurried tutorial customer walks to the room, takes an animal and is shown until it pays.
    ASSERT_TRUE(run.Play(90, [&] { return run.Loop().IsPassed(GameTargetType::ShowCustomer); }))
        << "current target " << game::ToString(run.Loop().CurrentTargetType);
    // The keeper serves the desk: the customer pays the price of the kind it took, and he takes it.
    ASSERT_TRUE(
        run.Play(60, [&] { return run.Loop().IsPassed(GameTargetType::FirstTakeCash) && run.paid > 0; }));
    ASSERT_TRUE(run.Play(10, [&] {
        const nlohmann::json s = run.stateOut.Build(run.store);
        return s["runtime"]["cashier"]["amount"] == 0;
    }));
    ASSERT_FALSE(run.bought.empty());
    const auto& costs = content::VisitorContent::Of(*run.world)->Park(c.Park).Cashier.AnimalCostData;
    int expected = 0;
    for (game::AnimalType t : run.bought) {
        EXPECT_EQ(t, c.Kind) << "the room holds one kind";
        expected += costs.GetAnimalCost(t);
    }
    EXPECT_GE(run.Dollars() - start, expected) << "the wallet has grown by the prices of the animals sold";
    const nlohmann::json s = run.stateOut.Build(run.store);
    EXPECT_TRUE(s["runtime"]["visitors"].contains("customers"));
    EXPECT_TRUE(s["runtime"]["cashier"].contains("queue"));
}

INSTANTIATE_TEST_SUITE_P(BothParks, CustomersInThePark,
                         ::testing::Values(VisitorParkCase{game::GameType::Default, game::AnimalType::Fox,
                                                           game::AnimalRoomType::FoxRoom},
                                           VisitorParkCase{game::GameType::Dinosaurs,
                                                           game::AnimalType::Parasaur,
                                                           game::AnimalRoomType::ParasaurRoom}),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param.Park)); });

// A sold animal stays in its room's saved count while the customer carries it to the desk, and leaves it
// in the same commit as its price reaches the desk: a game that stops in between loses neither, and
// nothing is counted twice.
TEST(CustomersInTheZoo, ASoldAnimalStaysInTheSavedCountUntilItsPriceIsPaid) {
    VisitorRun run(game::GameType::Default, game::AnimalType::Fox, game::AnimalRoomType::FoxRoom, 3);
    ASSERT_NE(run.content, nullptr);
    const std::string key = "FoxRoom_animals_Fox";
    game::AnimalRoom* room = nullptr;
    bool carried = false;
    ASSERT_TRUE(run.Play(120, [&] {
        for (game::AnimalRoom* r : run.world->Scenes().FindAll<game::AnimalRoom>())
            if (r->RoomType == game::AnimalRoomType::FoxRoom) room = r;
        if (!room) return false;
        const int saved = run.store.LoadInt(key, -1);
        // Whatever happens, the save counts the animals in the room and those on their way to the desk, as
        // far as the room has places for them.
        EXPECT_EQ(saved,
                  std::min(room->Count() + room->AwaitingPayment(game::AnimalType::Fox), room->Scaler->Size));
        if (room->AwaitingPayment(game::AnimalType::Fox) > 0) {
            carried = true;
            if (room->Count() < room->Scaler->Size) {
                EXPECT_GT(saved, room->Count()) << "the carried animal is still saved as the room's";
            }
        }
        return run.paid > 0;
    })) << "a customer bought an animal and paid";
    EXPECT_TRUE(carried);
    EXPECT_EQ(run.store.LoadInt(key, -1),
              std::min(room->Count() + room->AwaitingPayment(game::AnimalType::Fox), room->Scaler->Size));
}

TEST(CustomersInTheZoo, ACustomerWhoGetsNoAnimalLeavesAngryAndTheDestroyerZoneRemovesIt) {
    // Past the tutorial, with an empty fox room: the trickle sends customers who wait in vain.
    VisitorRun run(game::GameType::Default, game::AnimalType::Fox, game::AnimalRoomType::FoxRoom, 0,
                   GameTargetType::FoxRoomExtension, [](content::VisitorContent& v) {
                       v.Customer.WaitingTime = 4.0f;
                       v.Game.CustomerSpawner.SpawnDelay = {1, 1};
                   });
    game::AnimalRoom* room = nullptr;
    auto customers = [&] { return run.world->Scenes().FindAll<game::CustomerAI>(); };
    ASSERT_TRUE(run.Play(60, [&] {
        for (game::AnimalRoom* r : run.world->Scenes().FindAll<game::AnimalRoom>())
            room = r;
        return room && room->QueueLength() > 0;
    })) << "a customer queues at the room";
    const game::CustomerAISpawner* spawner = run.world->Scenes().FindFirstActive<game::CustomerAISpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->CustomerLimit(), 2) << "one room, two customers a room";
    // It gives up after the waiting time, leaves the room's queue and walks off to the entrance.
    ASSERT_TRUE(run.Play(10, [&] {
        for (game::CustomerAI* c : customers())
            if (c->IsActive<game::MoveToDestroyPointState>()) return true;
        return false;
    }));
    EXPECT_LE(static_cast<int>(spawner->Customers().size()), spawner->CustomerLimit());
    // Removed at the entrance: the spawner's count drops and a new one takes the free place. (Kept as
    // references: a new customer may be made where a removed one's memory was.)
    std::vector<engine::Ref<game::CustomerAI>> seen;
    for (game::CustomerAI* c : customers())
        seen.emplace_back(*c);
    ASSERT_TRUE(run.Play(60, [&] {
        for (game::CustomerAI* c : customers())
            if (std::none_of(seen.begin(), seen.end(), [c](const auto& r) { return r.Get() == c; }))
                return true;
        return false;
    }));
    EXPECT_EQ(run.paid, 0) << "nobody took an animal, nobody paid";
}

} // namespace
