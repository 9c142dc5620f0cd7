/*
 * Plays a park in simulated frames and checks the visitors who come to look at animals: where they
 * pay, what a taker does, and what happens when a room empties under them. WatcherRun writes a
 * save in memory, starts the park from it and keeps a running total of payments per desk. A test
 * adjusts the visitor content through a callback that runs before the game starts, then calls Run
 * until a condition holds or time runs out. Run is also what subscribes to the desks, so the
 * totals cover only payments made after its first call.
 */
#include "bot/Autoplayer.h"
#include "content/GameContent.h"
#include "content/GameSetup.h"
#include "content/VisitorContent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/UISystem.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Logic/NamedPlace.h"
#include "game/MoneyCode/Cashier.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Types/GameType.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/AI/Watcher/WatcherAI.h"
#include "game/Units/AI/Watcher/WatcherAISpawner.h"
#include "game/Units/AI/Watcher/WatcherStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Fixed step of simulated time, so the waits below are counted in frames and do not depend on how
// fast the machine is.
constexpr float kWatcherFrame = 1.0f / 60.0f;

using game::AnimalRoomType;
using game::AnimalType;
using game::GameTargetType;

// One park's pair of rooms: FirstRoom holds FirstKind, WatchingRoom holds WatchedKind. The
// constructor builds save keys from each pair, so a kind must stand beside the room that keeps it.
struct WatcherParkCase {
    game::GameType Park;
    AnimalType FirstKind;
    AnimalRoomType FirstRoom;
    AnimalType WatchedKind;
    AnimalRoomType WatchingRoom;
};

const WatcherParkCase kZoo{game::GameType::Default, AnimalType::Fox, AnimalRoomType::FoxRoom,
                           AnimalType::Flamingo, AnimalRoomType::FlamingoRoom};
const WatcherParkCase kDinos{game::GameType::Dinosaurs, AnimalType::Parasaur, AnimalRoomType::ParasaurRoom,
                             AnimalType::Triceraptos, AnimalRoomType::TriceraptosRoom};

/// A park resumed past the tutorial with its first room and its watching room open, holding `first`
/// and `watched` animals. The autoplayer plays it when asked.
struct WatcherRun {
    // The platform gets raw pointers to this store and the three objects after it, so they have to
    // outlive the world.
    engine::MemorySaveStore store;
    engine::AnalyticsSink analytics;
    engine::Joystick joystick;
    engine::StateOut stateOut;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(23);
    content::GameContent* content = nullptr;
    bot::Autoplayer autoplayer;
    WatcherParkCase park;

    // The order matters: the save is filled first, the scenes are registered, the target queue is
    // split using the registered game loop, `tune` changes the content, and only then does the
    // game start. The parameter `watched` is a number of animals and hides the member of the same
    // name, which is a set of desks.
    WatcherRun(const WatcherParkCase& c, int first, int watched, bool withWatchingRoom = true,
               const std::function<void(content::VisitorContent&)>& tune = {})
        : park(c) {
        // The target the park resumes at. It must be a member of the loop's TargetsQueue, because
        // the split below looks for it there.
        const GameTargetType current = GameTargetType::HeroMoveSpeedUpgrade;
        store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, current);
        std::vector<AnimalType> opened{c.FirstKind};
        if (withWatchingRoom) opened.push_back(c.WatchedKind);
        store.SaveEnumList(game::OpenedAnimalsData::SaveKey, opened);
        // The key is the room's name, "_animals_" and the animal's name, and the value is how many
        // animals the room holds.
        store.Save(std::string(game::ToString(c.FirstRoom)) + "_animals_" +
                       std::string(game::ToString(c.FirstKind)),
                   static_cast<std::int32_t>(first));
        // Without a watching room neither the opened kind nor a count is saved, and `watched` is
        // ignored.
        if (withWatchingRoom)
            store.Save(std::string(game::ToString(c.WatchingRoom)) + "_animals_" +
                           std::string(game::ToString(c.WatchedKind)),
                       static_cast<std::int32_t>(watched));
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Analytics = &analytics;
        platform.Joystick = &joystick;
        platform.StateOut = &stateOut;
        platform.GameType = c.Park;
        std::string error;
        // An ASSERT cannot be used in a constructor, so a failure is recorded here and the
        // constructor carries on.
        EXPECT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
        content = world->GetSystem<content::GameContent>();
        game::GameLoop& loop = content->RunningLoop();
        std::vector<GameTargetType> passed, rest;
        // Turns true at the current target and stays true, so that target itself lands in `rest`.
        // A queue of A, B, current, C gives passed {A, B} and rest {current, C}.
        bool after = false;
        for (GameTargetType t : loop.TargetsQueue) {
            if (t == current) after = true;
            (after ? rest : passed).push_back(t);
        }
        store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey, passed);
        store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey, rest);
        // The visitor content is reached through the world after registration, and changing it
        // before StartGame lets the park begin with the tuned values.
        if (tune) tune(*content::VisitorContent::Of(*world));
        content::StartGame(*world);
        world->RunFrames(2, kWatcherFrame);
    }
    // Ends the world while every member is still alive. The desk subscriptions capture `this` and
    // write to `paid`, which is declared after `world` and would otherwise be destroyed before it.
    ~WatcherRun() { world.reset(); }

    const content::VisitorContent& Visitors() { return *content::VisitorContent::Of(*world); }
    // Read from the content, so the expectations follow the price set there.
    int PayAmount() { return Visitors().Watcher.PayAmount; }
    game::Building* Building() { return world->Scenes().FindFirstActive<game::Building>(); }
    // Gives null while no such room is found, which lets tests call it repeatedly as a wait
    // condition.
    game::AnimalRoom* Room(AnimalRoomType type) {
        for (game::AnimalRoom* r : world->Scenes().FindAll<game::AnimalRoom>())
            if (r->RoomType == type) return r;
        return nullptr;
    }
    game::Cashier* MainDesk() { return Building() ? Building()->Cashier.Get() : nullptr; }
    game::WatcherAISpawner* Spawner() { return world->Scenes().FindFirstActive<game::WatcherAISpawner>(); }
    std::vector<game::WatcherAI*> Watchers() { return world->Scenes().FindAll<game::WatcherAI>(); }

    /// Runs frames (with the autoplayer playing when `play`) until `done` or `seconds` have passed.
    template <class Done> bool Run(float seconds, bool play, Done done) {
        // Simulated seconds, cut down to whole frames: 0.5 s is about 30 frames.
        const int frames = static_cast<int>(seconds / kWatcherFrame);
        for (int i = 0; i < frames; ++i) {
            // Called before the frame so that desks already standing are subscribed before
            // anything is paid, and again after it so that new desks and watchers are noted before
            // `done` looks.
            EachFrame();
            // Ticks ahead of the world's frame, so the joystick input it sets is there for that
            // frame.
            if (play)
                autoplayer.Tick(*world, joystick, [this](const std::string& name) {
                    return engine::UISystem::Of(*world).TapByName(name);
                });
            world->RunFrames(1, kWatcherFrame);
            EachFrame();
            // Checked after the frame, so at least one frame passes even when the condition
            // already holds.
            if (done()) return true;
        }
        // Time ran out. Tests use this to show that something did not happen, or pass a condition
        // that is never true just to let time go by.
        return false;
    }
    /// Counts what each desk is paid.
    void EachFrame() {
        // The insert succeeds only the first time a desk is seen, so it is subscribed once. Two
        // subscriptions would count a payment of 10 as 20.
        for (game::Cashier* desk : world->Scenes().FindAll<game::Cashier>())
            if (watched.insert(desk).second)
                desk->Paid.Subscribe([this, desk](int amount) { paid[desk] += amount; });
        // Keeps the peak, so watchers who have already left still show in the result.
        maxWatchers = std::max(maxWatchers, static_cast<int>(Watchers().size()));
    }
    std::set<game::Cashier*> watched;
    // Looking up a desk that was never paid yields 0, so tests can compare with zero directly.
    std::map<game::Cashier*, int> paid;
    int maxWatchers = 0;
};

class WatchersInThePark : public ::testing::TestWithParam<WatcherParkCase> {};

TEST_P(WatchersInThePark, WatchersLookPayAtTheRoomsDeskAndTheKeeperTakesTheCash) {
    WatcherRun run(GetParam(), 0, 3, true, [](content::VisitorContent& v) {
        // Both parks are tuned because the same callback serves either parameter.
        v.Park(game::GameType::Default).WatcherSpawner.SpawnDelay = {2, 3};
        v.Park(game::GameType::Dinosaurs).WatcherSpawner.SpawnDelay = {2, 3};
        // Few customers: a queue at the main desk always comes first, and this is about the room's desk.
        v.Park(game::GameType::Default).CustomerSpawner.SpawnDelay = {600, 600};
        v.Park(game::GameType::Dinosaurs).CustomerSpawner.SpawnDelay = {600, 600};
    });
    ASSERT_TRUE(run.Run(5, false, [&] { return run.Room(run.park.WatchingRoom) != nullptr; }));
    game::AnimalRoom* room = run.Room(run.park.WatchingRoom);
    ASSERT_TRUE(room->HasCashier);
    game::Cashier* desk = room->Cashier.Get();
    ASSERT_NE(desk, nullptr) << "a watching room has a desk of its own";
    // Totals are kept per desk, so the checks on who was paid mean something only if the two desks
    // differ.
    ASSERT_NE(desk, run.MainDesk());
    const auto* place = desk->GetTransform().Find("TransferZone")->Owner().GetComponent<game::NamedPlace>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Name, "RoomDesk." + std::string(game::ToString(run.park.WatchingRoom)));

    // Watchers walk in from the entrance, look, and pay at the room's desk from where they stand.
    ASSERT_TRUE(run.Run(60, false, [&] { return run.paid[desk] > 0; })) << "nobody paid at the room's desk";
    // A multiple and not an exact amount, since several watchers may pay before the condition is
    // checked: two in one frame give twice the price.
    EXPECT_EQ(run.paid[desk] % run.PayAmount(), 0) << "each watcher pays the watching price";
    EXPECT_EQ(run.paid[run.MainDesk()], 0) << "a room with its own desk sends nobody to the main cashier";
    EXPECT_GT(run.maxWatchers, 0);
    EXPECT_EQ(room->Count(), 3) << "watching takes no animal away";
    for (game::CustomerAI* c : run.world->Scenes().FindAll<game::CustomerAI>())
        EXPECT_NE(c->TargetRoom(), room) << "customers buy only from sale rooms";
    const nlohmann::json s = run.stateOut.Build(run.store);
    EXPECT_TRUE(s["runtime"]["visitors"]["watchers"].is_number_integer());
    EXPECT_EQ(run.store.LoadInt(desk->SaveKey()), desk->Amount)
        << "the room desk's cash is saved under its id";

    // The autoplayer goes to that desk and takes the cash into the wallet.
    // Catching and settling come first when he carries animals the rooms want; then the desk.
    ASSERT_TRUE(run.Run(120, true, [&] { return desk->Amount == 0 && desk->BundleCount() == 0; }))
        << "doing " << run.autoplayer.Doing() << ", desk holds " << desk->Amount << " served "
        << desk->IsWorkerInZone() << " " << run.stateOut.Build(run.store)["runtime"]["hero"].dump();
}

// The scene's name becomes the test's suffix, so it has to be unique and made of characters gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(BothParks, WatchersInThePark, ::testing::Values(kZoo, kDinos),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param.Park)); });

TEST(WatchersInTheZoo, AWatcherOfARoomWithoutADeskQueuesAtTheCashierAndPaysOnceServed) {
    WatcherRun run(kZoo, 0, 2, true, [](content::VisitorContent& v) {
        v.Watcher.StayDuration = {1, 1};
        // The long delay keeps the spawner's own watchers out, so the one spawned by hand is the
        // only possible payer. The waits below add up to at most 143 simulated seconds.
        v.Park(game::GameType::Default).WatcherSpawner.SpawnDelay = {600, 600};
    });
    ASSERT_TRUE(run.Run(5, false, [&] { return run.Room(kZoo.WatchingRoom) != nullptr; }));
    game::AnimalRoom* room = run.Room(kZoo.WatchingRoom);
    // Cleared before the spawn, so the watcher meets the room without a desk from the start. The
    // desk object itself remains, and the test later checks that it was paid nothing.
    room->HasCashier = false; // as if the room had no desk of its own
    game::WatcherAI* watcher = run.Spawner()->Spawn(*room);
    ASSERT_NE(watcher, nullptr);
    game::Cashier* main = run.MainDesk();
    ASSERT_TRUE(run.Run(60, false, [&] { return watcher->IsActive<game::WatcherMoveToCashierState>(); }));
    // Nobody serves the desk: it waits at the head of the queue.
    EXPECT_FALSE(run.Run(15, false, [&] { return run.paid[main] > 0; }));
    EXPECT_TRUE(watcher->IsActive<game::WatcherMoveToCashierState>());
    // The autoplayer serves the queue: the watcher pays the watching price there, once, and leaves.
    ASSERT_TRUE(run.Run(60, true, [&] { return run.paid[main] > 0; })) << run.autoplayer.Doing();
    EXPECT_EQ(run.paid[main], run.PayAmount());
    EXPECT_EQ(run.paid[room->Cashier.Get()], 0);
    // Gives a second payment time to show up; without these three seconds the last check would
    // only repeat the earlier one.
    run.Run(3, true, [] { return false; });
    EXPECT_EQ(run.paid[main], run.PayAmount()) << "one payment a watcher";
}

TEST(WatchersInTheZoo, ATakerLeavesMoneyBesideAnAnimalAndCarriesItOff) {
    WatcherRun run(kZoo, 0, 2, true, [](content::VisitorContent& v) {
        v.Watcher.StayDuration = {1, 1};
        v.Park(game::GameType::Default).WatcherSpawner.SpawnDelay = {600, 600};
    });
    ASSERT_TRUE(run.Run(5, false, [&] { return run.Room(kZoo.WatchingRoom) != nullptr; }));
    game::AnimalRoom* room = run.Room(kZoo.WatchingRoom);
    // Both saved animals must be in before the taker comes, because the later count of 1 is meant
    // to show that one left.
    ASSERT_TRUE(run.Run(5, false, [&] { return room->Count() == 2; }));
    // Money already lying in the park, so that a new object can be told apart from it.
    std::set<game::Money*> before;
    for (game::Money* m : run.world->Scenes().FindAll<game::Money>())
        before.insert(m);
    game::WatcherAI* taker = run.Spawner()->Spawn(*room, true);
    ASSERT_NE(taker, nullptr);
    ASSERT_TRUE(taker->Taker());
    ASSERT_NE(taker->Prop(), nullptr) << "a watcher comes with a camera in its hand";
    EXPECT_TRUE(taker->Prop()->Owner().ActiveInHierarchy());
    game::Money* dropped = nullptr;
    // Stops in the first frame that shows new money, which is why the next check can still find it
    // uncollectable in flight.
    ASSERT_TRUE(run.Run(60, false, [&] {
        for (game::Money* m : run.world->Scenes().FindAll<game::Money>())
            if (!before.count(m)) dropped = m;
        return dropped != nullptr;
    }));
    EXPECT_FALSE(dropped->CanBeCollected) << "not while it is in the air";
    EXPECT_EQ(dropped->Amount, run.MainDesk()->AnimalCost(kZoo.WatchedKind))
        << "it leaves the animal's price";
    // The reference becomes null if the money is destroyed. The wait ends in that case too, and
    // the assertion after it tells lying there from gone.
    engine::Ref<game::Money> money(dropped);
    ASSERT_TRUE(run.Run(5, false, [&] { return !money || money->CanBeCollected; }));
    ASSERT_TRUE(money) << "it lies where it landed until the keeper comes";
    ASSERT_TRUE(run.Run(5, false, [&] { return taker->IsActive<game::MoveToDestroyPointState>(); }));
    EXPECT_EQ(room->Count(), 1) << "the animal left the room";
    game::SettledAnimal* carried = nullptr;
    // Climbs from each animal to the root of its hierarchy, so an animal counts as carried at any
    // depth below the taker, not just as a direct child.
    for (game::SettledAnimal* a : run.world->Scenes().FindAll<game::SettledAnimal>())
        for (engine::Transform* t = a->GetTransform().Parent(); t; t = t->Parent())
            if (t == &taker->GetTransform()) carried = a;
    ASSERT_NE(carried, nullptr) << "it carries the animal in its arms";
    EXPECT_FALSE(taker->Prop()->Owner().ActiveSelf()) << "the camera is put away for the animal";
    EXPECT_TRUE(carried->Bought());
    EXPECT_EQ(run.paid[room->Cashier.Get()], 0) << "a taker pays no desk";
    // Removed at the entrance, the animal with it.
    engine::Ref<game::WatcherAI> gone(taker);
    ASSERT_TRUE(run.Run(90, false, [&] { return !gone; }));
}

TEST(WatchersInTheZoo, ARoomEmptiedDuringTheStayEndsItAtOnceAndTheWatcherPaysOnlyOnce) {
    WatcherRun run(kZoo, 0, 1, true, [](content::VisitorContent& v) {
        // Long enough for the room to be emptied while the first watcher is still looking, and
        // shorter than the 15 seconds run at the end.
        v.Watcher.StayDuration = {12, 12};
        v.Park(game::GameType::Default).WatcherSpawner.SpawnDelay = {600, 600};
    });
    ASSERT_TRUE(run.Run(5, false, [&] { return run.Room(kZoo.WatchingRoom) != nullptr; }));
    game::AnimalRoom* room = run.Room(kZoo.WatchingRoom);
    // The test takes this animal by hand later, so the settler must be able to give one.
    ASSERT_TRUE(run.Run(5, false, [&] { return room->Settler->CanGiveAnimal(); }));
    game::WatcherAI* settled = run.Spawner()->Spawn(*room);
    ASSERT_NE(settled, nullptr);
    auto& watching = settled->GetState<game::WatcherMoveToRoomState>();
    ASSERT_TRUE(run.Run(60, false, [&] { return watching.MovementComplete(); }));
    // A second watcher still on its way.
    game::WatcherAI* late = run.Spawner()->Spawn(*room);
    ASSERT_NE(late, nullptr);
    // Long enough to set off but not to arrive; the two assertions after it confirm that.
    run.Run(0.5f, false, [] { return false; });
    ASSERT_TRUE(late->IsActive<game::WatcherMoveToRoomState>());
    ASSERT_FALSE(late->GetState<game::WatcherMoveToRoomState>().MovementComplete());

    // Somebody takes the last animal: the settled watcher pays now; the late one turns back unpaid.
    game::SettledAnimal* animal = room->Settler->GiveAnimal();
    ASSERT_NE(animal, nullptr);
    // No frame is run between this call and the two state checks, so both watchers must change
    // state within the call itself.
    room->Settler->TakeAnimal(*animal);
    EXPECT_TRUE(settled->IsActive<game::PayState>());
    EXPECT_TRUE(late->IsActive<game::MoveToDestroyPointState>());
    // Past the end of the stay it was scheduled for: still a single payment.
    run.Run(15, false, [] { return false; });
    // One price in total covers both watchers: the first did not pay again when its 12 seconds
    // were up, and the late one did not pay at all.
    EXPECT_EQ(run.paid[room->Cashier.Get()], run.PayAmount());
}

TEST(WatchersInTheZoo, WithoutAWatchingRoomNobodyComesToWatch) {
    WatcherRun run(kZoo, 3, 0, false, [](content::VisitorContent& v) {
        // With a delay of 1, the ten seconds below leave room for several spawns, so an empty park
        // is not just a matter of waiting too briefly.
        v.Park(game::GameType::Default).WatcherSpawner.SpawnDelay = {1, 1};
    });
    ASSERT_NE(run.Spawner(), nullptr);
    EXPECT_FALSE(run.Run(10, false, [&] { return !run.Watchers().empty(); }));
    // The spawner finds no room to send anybody to, which goes with the absence of watchers above.
    EXPECT_EQ(run.Spawner()->PickRoom(), nullptr);
}

} // namespace
