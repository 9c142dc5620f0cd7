/*
 * Checks how leaders hand the animals in their lines over to an animal room while they stand in
 * its settle zone. Each test builds one room with MakeRoom, fills lines with Leader, calls the
 * zone's trigger handlers directly and moves simulated time on with Seconds. The first suitable
 * animal leaves its line inside the Enter call and later ones follow one per 0.5 s delay, so the
 * tests count passes from that moment. Results are read from the lines, the room's count and an
 * in-memory save store. Watch has to come after the lines are filled and before the first Enter,
 * or the first animal is missed.
 */
#include "game/GameTestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettlerSettings.h"
#include "game/BuildingCode/Building.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitLeader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::AnimalType;

// A room with a settle zone, `places` settle places and the size list {2, 4}; leaders with lines of
// animals walk in and out of its zone. Animals are bare settled animals (no wild part, no agent).
struct SettlingTest : gametest::GameWorldFixture {
    // The room, its scaler and its settler get plain pointers to the store and the settings below,
    // so a test can still edit them after MakeRoom, as the first test does with the size list.
    engine::MemorySaveStore store;
    game::RoomsSizeData sizes;
    game::AnimalRoomScalerSettings scalerSettings;
    game::AnimalRoomSettlerSettings settlerSettings;
    game::LeaderSettings leaderSettings;
    // Null until MakeRoom runs, so Enter, Leave and Watch need a room first. The world owns the
    // objects; these pointers only look at them.
    game::Building* building = nullptr;
    game::AnimalRoom* room = nullptr;
    game::AnimalRoomSettler* settler = nullptr;
    std::vector<std::string> settled; // "leader:kind" in the order animals left their lines
    std::map<game::UnitLeader*, std::string> names;

    // `kinds` lists what the room accepts and `places` is the number of settle places. Places and
    // room size are separate limits: MakeRoom({Fox}, 4) gives four places, but the room starts at
    // size 2, the first entry of the size list. Tests that need space for four therefore also set
    // Scaler->Size to 4.
    void MakeRoom(std::vector<AnimalType> kinds, int places) {
        OpenScene();
        sizes.Data.push_back({game::AnimalRoomType::PokemonRoom, {{2, 0}, {4, 50}}});
        scalerSettings.SizeData = &sizes;
        // The waits in the tests are built on this value: Seconds(0.52f) goes just past one pass.
        // A jump is over well before the next pass, within 0.3 s in the customer test.
        settlerSettings.SettleDelay = 0.5f;
        settlerSettings.AnimalJumpSettings = {1.0f, 0.2f, 1, engine::Ease::Linear};
        leaderSettings.AnimalsAmount = 8;
        engine::World::BuildScope scope(world);
        building = &world.CreateObject("Building").AddComponent<game::Building>();
        engine::SceneObject& root = world.CreateObject("Room");
        room = &root.AddComponent<game::AnimalRoom>();
        room->RoomType = game::AnimalRoomType::PokemonRoom;
        room->SettleAnimalTypes = std::move(kinds);
        room->_store = &store;
        auto& scaler = root.AddComponent<game::AnimalRoomScaler>();
        scaler._animalRoom = *room;
        scaler._settings = &scalerSettings;
        scaler._store = &store;
        room->Scaler = scaler;
        auto& points = world.CreateObject("SettlePoints", &root.GetTransform())
                           .AddComponent<game::DefaultPointsStorage>();
        for (int i = 0; i < places; ++i) {
            auto& p = world.CreateObject("P", &points.GetTransform());
            p.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 2});
            points.AddPoint(p.AddComponent<game::Point>());
        }
        room->SettlePoints = points;
        auto& zone = world.CreateObject("RoomZone", &root.GetTransform()).AddComponent<engine::BoxCollider>();
        zone.IsTrigger = true;
        zone.Size = {6, 2, 6};
        room->RoomZoneCollider = zone;
        settler = &root.AddComponent<game::AnimalRoomSettler>();
        settler->_animalRoom = *room;
        settler->_settings = &settlerSettings;
        settler->_settleZone =
            world.CreateObject("SettleZone", &root.GetTransform()).AddComponent<game::TriggerListener>();
        room->Settler = *settler;
        building->AddRoom(*room);
        // Called last, when the room has its store, scaler, places, zone and settler and the
        // building knows it. New wiring belongs above this call.
        room->Init(true, *building, {});
    }

    // The collider sits on the leader's own object because Enter and Leave look it up there. The
    // order of `line` matters, since the room takes suitable animals in line order.
    game::UnitLeader& Leader(const std::string& name, std::vector<AnimalType> line) {
        engine::World::BuildScope scope(world);
        engine::SceneObject& unit = world.CreateObject(name);
        unit.AddComponent<engine::SphereCollider>().IsTrigger = true;
        auto& points =
            world.CreateObject("Follow", &unit.GetTransform()).AddComponent<game::DefaultPointsStorage>();
        for (int i = 0; i < 8; ++i)
            points.AddPoint(world.CreateObject("F", &points.GetTransform()).AddComponent<game::Point>());
        auto& leader = unit.AddComponent<game::UnitLeader>();
        leader.Setup(leaderSettings, points);
        names[&leader] = name;
        for (AnimalType kind : line)
            Catch(leader, kind);
        return leader;
    }
    // The leader's line gets one more animal.
    void Catch(game::UnitLeader& leader, AnimalType kind) {
        engine::World::BuildScope scope(world);
        auto& animal =
            world.CreateObject(std::string(game::ToString(kind))).AddComponent<game::SettledAnimal>();
        // The kind is set before PickUp, so the line never holds an animal whose kind is still to
        // come.
        animal.Type = kind;
        animal.SetEnabled(false);
        leader.PickUp(animal);
    }

    // Hands the leader's collider straight to the zone's handler, so no physics overlap is needed
    // and positions play no part. If the room can take something and nobody else is being served,
    // the first animal has already left the line when this returns.
    void Enter(game::UnitLeader& leader) {
        settler->_settleZone->OnTriggerEnter(*leader.Owner().GetComponent<engine::Collider>());
    }
    void Leave(game::UnitLeader& leader) {
        settler->_settleZone->OnTriggerExit(*leader.Owner().GetComponent<engine::Collider>());
    }
    // Records which leader gave what: the leader whose line got shorter.
    void Watch(std::vector<game::UnitLeader*> leaders) {
        // Each line as it was last seen. It is shared by pointer because the subscribed lambda
        // lives on after Watch returns.
        auto counts = std::make_shared<std::map<game::UnitLeader*, std::vector<std::string>>>();
        for (auto* l : leaders)
            for (auto* a : l->Animals())
                (*counts)[l].push_back(std::string(game::ToString(a->Type)));
        // The event comes when an animal leaves its line, not when it lands, so an entry can be
        // checked right after Enter.
        settler->AnimalSettled.Subscribe([this, leaders, counts](game::AnimalRoom&) {
            for (auto* l : leaders) {
                std::vector<std::string> now;
                for (auto* a : l->Animals())
                    now.push_back(std::string(game::ToString(a->Type)));
                // The snapshot moves on only when a line gets shorter. An animal caught after
                // Watch would not be in it, so tests that use Watch fill their lines beforehand.
                if (now.size() < (*counts)[l].size()) {
                    // Finds the kind that went by comparing how often it occurs before and after.
                    // From {Fox, Squirtle, Pikachu} to {Fox, Pikachu}, Squirtle drops from 1 to 0
                    // and is recorded. The break is needed for repeated kinds: from {Fox, Fox} to
                    // {Fox} both old entries pass the test, and one departure would be recorded
                    // twice.
                    for (const auto& kind : (*counts)[l])
                        if (std::count(now.begin(), now.end(), kind) <
                            std::count((*counts)[l].begin(), (*counts)[l].end(), kind)) {
                            settled.push_back(names[l] + ":" + kind);
                            break;
                        }
                    (*counts)[l] = now;
                }
            }
        });
    }
    // Adding 0.5 rounds to the nearest whole frame. A plain cast would lose a frame whenever the
    // division ends just below a whole number.
    void Seconds(float s) { Step(static_cast<int>(s / Frame + 0.5f)); }
};

// All three enter at time 0 and the foxes go at about 0, 0.5 and 1.0 s. B gets no shortcut when A
// runs out: its fox comes one normal delay after A's last one.
TEST_F(SettlingTest, OneLeaderIsServedAtATimeAndTheNextWaitsInOrder) {
    MakeRoom({AnimalType::Fox}, 4);
    // A single size of 4 replaces the usual list and Size is set to match, so with four places
    // nothing but the delay and the queue decides who gives next.
    sizes.Data[0].Data = {{4, 0}};
    room->Scaler->Size = 4;
    game::UnitLeader& a = Leader("A", {AnimalType::Fox, AnimalType::Fox});
    game::UnitLeader& b = Leader("B", {AnimalType::Fox});
    game::UnitLeader& c = Leader("C", {AnimalType::Wolf});
    Watch({&a, &b});
    Enter(a);
    Enter(b);
    Enter(c);
    EXPECT_EQ(settled, (std::vector<std::string>{"A:Fox"})) << "the first animal goes at once";
    // A is being served and is not counted as waiting, so the 1 is B.
    EXPECT_EQ(settler->WaitingLeaders(), 1u) << "a leader with nothing for the room does not wait";
    Seconds(0.52f);
    EXPECT_EQ(settled, (std::vector<std::string>{"A:Fox", "A:Fox"}));
    Seconds(0.52f);
    EXPECT_EQ(settled, (std::vector<std::string>{"A:Fox", "A:Fox", "B:Fox"})) << "B follows once A is empty";
    EXPECT_EQ(c.Count(), 1);
    Seconds(1.0f);
    EXPECT_EQ(room->Count(), 3);
    EXPECT_EQ(store.LoadInt(room->SaveKey(AnimalType::Fox)), 3);
    for (const auto& s : room->SettledAnimals) {
        // Ends the test on an empty handle before the next checks dereference it.
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->Available()) << "landed and living in the room";
        EXPECT_EQ(s->AnimalRoom(), room);
    }
}

// A leader who stands in the zone with nothing for the room (he came with other kinds, or gave all he had)
// is served as soon as his line brings something for it, without walking out and in again.
TEST_F(SettlingTest, ALeaderStandingInTheZoneIsServedOnceHisLineBringsSomethingForTheRoom) {
    MakeRoom({AnimalType::Fox}, 4);
    room->Scaler->Size = 4;
    game::UnitLeader& c = Leader("C", {AnimalType::Wolf});
    game::UnitLeader& a = Leader("A", {AnimalType::Fox});
    Enter(c);
    Seconds(1.0f);
    EXPECT_EQ(room->Count(), 0);
    EXPECT_EQ(settler->WaitingLeaders(), 0u) << "nothing for the room: he does not wait in the queue";
    // The fox goes in within 0.1 s, much less than the 0.5 s delay, so a leader standing by is
    // noticed without a full delay passing first.
    Catch(c, AnimalType::Fox);
    Seconds(0.1f);
    EXPECT_EQ(room->Count(), 1) << "the fox he caught while standing there goes in";
    EXPECT_EQ(c.Count(), 1) << "the wolf stays with him";

    Enter(a);
    Seconds(1.0f);
    EXPECT_EQ(room->Count(), 2);
    EXPECT_EQ(a.Count(), 0);
    Catch(a, AnimalType::Fox);
    Seconds(0.1f);
    EXPECT_EQ(room->Count(), 3) << "he gave all he had and stayed: the next one goes in too";

    Leave(c);
    Leave(a);
    // The room holds 3 of 4, so there is space for one more and only the absence of both leaders
    // keeps these foxes out.
    Catch(c, AnimalType::Fox);
    Catch(a, AnimalType::Fox);
    Seconds(1.0f);
    EXPECT_EQ(room->Count(), 3) << "nobody in the zone, nothing is taken";
    EXPECT_EQ(settler->StandingBy(), 0u);
}

// A gives one fox on entering and keeps two. B's fox goes inside the Leave(a) call itself, without
// waiting for the running delay.
TEST_F(SettlingTest, ALeaderWhoLeavesIsNoLongerServedAndTheWaitingOneTakesOver) {
    MakeRoom({AnimalType::Fox}, 4);
    room->Scaler->Size = 4;
    game::UnitLeader& a = Leader("A", {AnimalType::Fox, AnimalType::Fox, AnimalType::Fox});
    game::UnitLeader& b = Leader("B", {AnimalType::Fox});
    Watch({&a, &b});
    Enter(a);
    Enter(b);
    Leave(a);
    EXPECT_EQ(settled, (std::vector<std::string>{"A:Fox", "B:Fox"}));
    // Two seconds are four delays, enough for both of A's remaining foxes if A were still served.
    Seconds(2.0f);
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(room->Count(), 2);
}

// The passes at 0 and 0.5 s fill the room of size 2. The later ones find it full but keep running,
// which is how the growth is noticed without a new Enter.
TEST_F(SettlingTest, AFullRoomKeepsTheLeaderWaitingUntilItGrows) {
    MakeRoom({AnimalType::Fox}, 2);
    EXPECT_EQ(room->Scaler->Size, 2);
    game::UnitLeader& a = Leader("A", {AnimalType::Fox, AnimalType::Fox, AnimalType::Fox});
    Enter(a);
    Seconds(3.0f);
    EXPECT_EQ(room->Count(), 2);
    EXPECT_TRUE(room->IsFull());
    EXPECT_EQ(a.Count(), 1) << "the third one stays in the line";
    EXPECT_TRUE(settler->IsSettling()) << "still checking every delay";
    // Grown while he stands there (a size with two more places): the next one follows within a delay.
    for (int i = 0; i < 2; ++i)
        room->SettlePoints->AddPoint(world.CreateObject("P").AddComponent<game::Point>());
    // Raises the size from 2 to 4. The places were added first, so the next pass finds both a
    // larger room and somewhere to put the animal.
    room->Scaler->IncreaseSize(sizes.Data[0].Data[1]);
    Seconds(0.52f);
    EXPECT_EQ(room->Count(), 3);
    EXPECT_EQ(a.Count(), 0);
}

// Size 4 with a single place tells the two limits apart: the count stops at 1 of 4 for want of a
// place.
TEST_F(SettlingTest, NoFreeSettlePlaceStopsSettlingThoughTheRoomHasRoom) {
    MakeRoom({AnimalType::Fox}, 1);
    room->Scaler->Size = 4;
    game::SettledAnimal::References refs;
    refs.CanMove = false; // it keeps its place
    game::UnitLeader& a = Leader("A", {AnimalType::Fox, AnimalType::Fox});
    // Done before Enter, because the first fox leaves the line inside that call. The cast holds
    // because Catch puts only SettledAnimal objects into a line.
    for (game::Animal* an : a.Animals())
        static_cast<game::SettledAnimal*>(an)->SetReferences(refs);
    Enter(a);
    Seconds(2.0f);
    EXPECT_EQ(room->Count(), 1);
    EXPECT_FALSE(room->SettlePoints->HasAvailable());
    EXPECT_EQ(a.Count(), 1);
}

TEST_F(SettlingTest, TwoKindsShareARoomAndAreSavedEachUnderItsOwnKey) {
    MakeRoom({AnimalType::Pikachu, AnimalType::Squirtle}, 4);
    room->Scaler->Size = 4;
    // Squirtle stands before Pikachu here while the room lists them the other way round, so the
    // expected order shows that the line decides.
    game::UnitLeader& a = Leader("A", {AnimalType::Fox, AnimalType::Squirtle, AnimalType::Pikachu});
    Watch({&a});
    Enter(a);
    Seconds(1.5f);
    EXPECT_EQ(settled, (std::vector<std::string>{"A:Squirtle", "A:Pikachu"})) << "line order, foxes skipped";
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(store.LoadInt("PokemonRoom_animals_Pikachu"), 1);
    EXPECT_EQ(store.LoadInt("PokemonRoom_animals_Squirtle"), 1);
    // The fox is never settled, so no key is written for it, not even one holding zero.
    EXPECT_FALSE(store.Exists("PokemonRoom_animals_Fox"));
}

// A catcher worker is told once every delay that the full room takes nothing more, until it walks off.
struct WorkerEar : engine::Component, game::IRoomSettleListener {
    int told = 0;
    void OnSettleCurrentRoom() override { ++told; }
};

TEST_F(SettlingTest, AWorkerAtAFullRoomIsToldOncePerDelayUntilItLeaves) {
    MakeRoom({AnimalType::Fox}, 2);
    game::UnitLeader& worker = Leader("Worker", {AnimalType::Fox, AnimalType::Fox, AnimalType::Fox});
    // The listener goes on the leader's own object. The passes at 0 and 0.5 s each settle a fox
    // and say nothing.
    WorkerEar& ear = worker.Owner().AddComponent<WorkerEar>();
    Enter(worker);
    Seconds(0.75f);
    EXPECT_EQ(room->Count(), 2);
    EXPECT_EQ(ear.told, 0) << "nothing to say while animals still go in";
    Seconds(1.45f); // passes at 1.0, 1.5 and 2.0 s find the room full
    EXPECT_EQ(ear.told, 3);
    Leave(worker);
    Seconds(2.0f);
    EXPECT_EQ(ear.told, 3);
    EXPECT_EQ(worker.Count(), 1);
}

// Visitors get only animals that have landed and are not promised; a landing animal goes to the first
// customer in the queue.
struct Customer : engine::Component, game::IAnimalRoomCustomer {
    // Offers are only recorded and the animal is not taken out of the room, so a promised one goes
    // on counting there.
    std::vector<game::SettledAnimal*> got;
    void TakeAnimal(game::SettledAnimal& animal) override { got.push_back(&animal); }
};

TEST_F(SettlingTest, AnimalsInTheAirAreNotGivenAndALandingOneGoesToTheFirstCustomer) {
    MakeRoom({AnimalType::Fox}, 4);
    room->Scaler->Size = 4;
    auto& first = world.CreateObject("First").AddComponent<Customer>();
    auto& second = world.CreateObject("Second").AddComponent<Customer>();
    game::UnitLeader& a = Leader("A", {AnimalType::Fox, AnimalType::Fox});
    // The first fox starts its jump here and the second would follow at 0.5 s. Everything up to
    // Leave(a) happens by 0.3 s, while only one fox has gone in.
    Enter(a);
    EXPECT_FALSE(settler->CanGiveAnimal()) << "still in the air";
    EXPECT_EQ(settler->GiveAnimal(), nullptr);
    room->TakeQueue(first);
    room->TakeQueue(second);
    Seconds(0.3f);
    ASSERT_EQ(first.got.size(), 1u);
    EXPECT_TRUE(first.got[0]->HasOwner());
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(room->QueueLength(), 1u);
    // Leaving at 0.3 s keeps the second fox in the line. Emptying the queue then makes sure that
    // this fox is not promised when it lands later.
    Leave(a);
    room->LeaveQueue(second);
    Seconds(0.5f);
    EXPECT_FALSE(settler->CanGiveAnimal()) << "the one that landed is promised";
    Enter(a);
    Seconds(0.5f);
    ASSERT_TRUE(settler->CanGiveAnimal());
    game::SettledAnimal* given = settler->GiveAnimal();
    ASSERT_NE(given, nullptr);
    EXPECT_NE(given, first.got[0]);
    settler->TakeAnimal(*given);
    // Two foxes went in and one was taken. The one still counted, in the room and in the save, is
    // the promised fox.
    EXPECT_EQ(room->Count(), 1);
    EXPECT_EQ(store.LoadInt(room->SaveKey(AnimalType::Fox)), 1);
}

// Only the leader's own body counts: a zone he carries on a child object (the keeper's money pull reaches
// metres out) entering the settle zone settles nothing, and he is not even waiting.
TEST_F(SettlingTest, AZoneOnAChildOfTheLeaderIsNotTheLeader) {
    MakeRoom({AnimalType::Fox}, 4);
    game::UnitLeader& keeper = Leader("Keeper", {AnimalType::Fox});
    engine::SceneObject* reach = nullptr;
    {
        engine::World::BuildScope scope(world);
        reach = &world.CreateObject("MoneyAttractZone", &keeper.GetTransform());
        auto& sphere = reach->AddComponent<engine::SphereCollider>();
        sphere.IsTrigger = true;
        sphere.Radius = 3.5f;
    }
    // Calls the handler with the child's collider, where Enter would pass the one on the leader's
    // own object.
    settler->_settleZone->OnTriggerEnter(*reach->GetComponent<engine::Collider>());
    Seconds(1.0f);
    EXPECT_EQ(keeper.Count(), 1);
    EXPECT_EQ(room->Count(), 0);
    EXPECT_EQ(settler->WaitingLeaders(), 0u);
    Enter(keeper);
    EXPECT_EQ(keeper.Count(), 0) << "his own body is served at once";
}

} // namespace
