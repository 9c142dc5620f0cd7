/*
 * Plays whole visits in a simulated zoo: customers walk to a room, take an animal, queue at the
 * desk, pay and leave, while watchers stay a while and pay from where they stand. The fixture
 * holds the settings and builds the desk, building and room. MakeRoom has to come before Customer
 * or Watcher, which pass that room and desk on to Init. From there the visitors change states on
 * their own, and the tests poll them frame by frame with Until. Money goes to a desk first and
 * reaches the wallet once the keeper stands in its zone.
 */
#include "VisitorTestScene.h"

#include "game/Animals/AnimalData.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettlerSettings.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/AI/AISpawnerSettings.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Customer/CustomerAISettings.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"
#include "game/Units/AI/Customer/CustomerMoveToCashierState.h"
#include "game/Units/AI/Customer/CustomerMoveToRoomState.h"
#include "game/Units/AI/Customer/CustomerTargetAnimalVisualizer.h"
#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"
#include "game/Units/AI/Watcher/WatcherAI.h"
#include "game/Units/AI/Watcher/WatcherAISettings.h"
#include "game/Units/AI/Watcher/WatcherStates.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitLeader.h"

#include <gtest/gtest.h>

using namespace visitortest;

namespace {

/// The desk at the origin, a sale room 8 m up the floor whose animals stand still on their places, and
/// the exit 8 m down; customers and watchers are made by hand or by a customer spawner.
struct VisitorLifeTest : VisitorWorld {
    CustomerAISettings customerSettings;
    WatcherAISettings watcherSettings;
    LeaderSettings leaderSettings;
    AnimalRoomSettlerSettings settlerSettings;
    BringingAnimalsData bringing;
    AnimalRoomsInteractionData interaction;
    AISpawnerSettings spawnerSettings;
    GameLoop loop;
    // Read by the animal template each time an animal is built, so a test has to set it before
    // MakeRoom spawns any.
    CustomerMoveType moveType = CustomerMoveType::InHands;
    Cashier* desk = nullptr;
    Building* building = nullptr;
    AnimalRoom* room = nullptr;
    CoroutineService* coroutines = nullptr;
    DefaultPointsStorage* exits = nullptr;

    VisitorLifeTest() {
        // The waits are cut to a few seconds or less so that a whole visit fits into the time
        // limits the tests give to Until.
        customerSettings.WaitingTime = 3.0f;
        customerSettings.PayDelay = 0.2f;
        customerSettings.MoveToSpawnDelay = 0.4f;
        customerSettings.AnimalPickUpDelay = {0.2f, 0.2f};
        customerSettings.QueuePickUpDelay = {0.1f, 0.1f};
        customerSettings.AnimalMoveSettings = {1.0f, 0.2f, 1, engine::Ease::Linear};
        watcherSettings.StayDuration = {2, 2};
        watcherSettings.PayAmount = 15;
        watcherSettings.PayDelay = 0.2f;
        watcherSettings.MoveToSpawnDelay = 0.4f;
        watcherSettings.AnimalMoveSettings = {1.0f, 0.2f, 1, engine::Ease::Linear};
        leaderSettings.AnimalsAmount = 1;
        bringing.AnimalTemplates = {
            {AnimalType::Wolf, Template{"Wolf", [this](SceneObject& o) {
                                            o.AddComponent<NavMeshAgent>().Speed = 3.0f;
                                            // The seat is a child of the animal: for a ride the
                                            // customer's model is hung below it and so moves along
                                            // with the animal.
                                            auto& seat = world.CreateObject("Seat", &o.GetTransform());
                                            auto& a = o.AddComponent<SettledAnimal>();
                                            a.Type = AnimalType::Wolf;
                                            SettledAnimal::References r;
                                            r.CanMove = false;
                                            r.MoveType = moveType;
                                            r.SeatParent = &seat.GetTransform();
                                            r.RiderOffset = {0, 0.6f, 0};
                                            a.SetReferences(r);
                                        }}}};
        settlerSettings.BringingAnimalsData = &bringing;
        // The room type passed to MakeRoom decides the kind of visit: the default WolfRoom sells
        // its animals, FlamingoRoom is there to be watched.
        interaction.SaleRooms = {AnimalRoomType::WolfRoom};
        interaction.WatchingRooms = {AnimalRoomType::FlamingoRoom};
        World::BuildScope scope(world);
        coroutines = &world.CreateObject("Coroutines").AddComponent<CoroutineService>();
        ServiceLocator::Register(*coroutines); // the spawner finds it as the bootstrap would hand it over
        exits = &Queue({{0, 0, -8}});
    }

    // Builds desk, building and room in that order and spawns the animals last, when the room has
    // its places, its settler and its Init behind it. A failed ASSERT here ends this function but
    // not the calling test. It has to return void for ASSERT to compile.
    void MakeRoom(int animals, AnimalRoomType type = AnimalRoomType::WolfRoom) {
        desk = &Desk({0, 0, 0});
        World::BuildScope scope(world);
        building = &world.CreateObject("Building").AddComponent<Building>();
        building->_roomsInteractionData = &interaction;
        building->Cashier = *desk;
        SceneObject& root = world.CreateObject("Room");
        root.GetTransform().SetPosition({0, 0, 6});
        room = &root.AddComponent<AnimalRoom>();
        room->RoomType = type;
        room->SettleAnimalTypes = {AnimalType::Wolf};
        auto& places =
            world.CreateObject("SettlePoints", &root.GetTransform()).AddComponent<DefaultPointsStorage>();
        // Six places in a row, at x = -3 to 2 in the room's own space, so the rooms of up to five
        // animals used here leave at least one place free.
        for (int i = 0; i < 6; ++i) {
            auto& p = world.CreateObject("P", &places.GetTransform());
            p.GetTransform().SetLocalPosition({-3.0f + static_cast<float>(i), 0, 1});
            places.AddPoint(p.AddComponent<Point>());
        }
        room->SettlePoints = places;
        // Three places to wait for an animal. The first is the one nearest to the room.
        room->QueuePoints = Queue({{2, 0, 4}, {2, 0, 3}, {2, 0, 2}});
        auto& settler = root.AddComponent<AnimalRoomSettler>();
        settler._animalRoom = *room;
        settler._settings = &settlerSettings;
        room->Settler = settler;
        building->AddRoom(*room);
        room->Init(true, *building, {});
        for (int i = 0; i < animals; ++i)
            ASSERT_TRUE(settler.SpawnAnimal(AnimalType::Wolf));
    }

    /// A customer body with its lead and holding point, not yet sent anywhere.
    CustomerAI& NewCustomer(const Vector3& at = {0, 0, -6}) {
        // Stops short of Init so that a test can still exchange the parts. Customer does both
        // steps.
        CustomerAI& c = MakeUnit<CustomerAI>(world, at);
        World::BuildScope scope(world);
        auto& follow = world.CreateObject("Follow", &c.GetTransform()).AddComponent<DefaultPointsStorage>();
        auto& fp = world.CreateObject("FollowPoint", &follow.GetTransform());
        // The place for a led animal lies 1 m behind the customer and half a metre to its side.
        fp.GetTransform().SetLocalPosition({0.5f, 0, -1.0f});
        follow.AddPoint(fp.AddComponent<Point>());
        auto& leader = c.Owner().AddComponent<UnitLeader>();
        leader.Setup(leaderSettings, follow, false);
        auto& hold = world.CreateObject("Hold", &c.GetTransform());
        hold.GetTransform().SetLocalPosition({0, 0.9f, 0.4f});
        CustomerAI::Parts parts;
        parts.Leader = &leader;
        parts.AnimalHoldingPoint = &hold.GetTransform();
        parts.Settings = &customerSettings;
        c.SetParts(parts);
        return c;
    }
    CustomerAI& Customer(const Vector3& at = {0, 0, -6}) {
        CustomerAI& c = NewCustomer(at);
        // Room and desk are null until MakeRoom has run, so it has to be called first.
        c.Init(*room, *desk, *exits, *coroutines);
        return c;
    }
    WatcherAI& Watcher(bool taker = false) {
        WatcherAI& w = MakeUnit<WatcherAI>(world, {0, 0, -6});
        {
            World::BuildScope scope(world);
            auto& hold = world.CreateObject("Hold", &w.GetTransform());
            hold.GetTransform().SetLocalPosition({0, 0.9f, 0.4f});
            WatcherAI::Parts parts;
            parts.HoldingPoint = &hold.GetTransform();
            parts.Settings = &watcherSettings;
            w.SetParts(parts);
        }
        // The block above ends the build scope first, so Init starts the watcher with its parts in
        // place. Customer gets the same order by way of NewCustomer.
        w.Init(*room, *desk, *exits, *coroutines, taker);
        return w;
    }
    /// The keeper walks into the desk's zone and stays.
    void Serve(Cashier& at) {
        // The keeper starts well away from the desk and is put into the zone two frames later, so
        // that the zone sees it come in. The last two frames let the desk notice it.
        SceneObject& k = Keeper({-8, 0, -8});
        Step(2);
        k.GetTransform().SetPosition(at.GetTransform().Position());
        Step(2);
    }
    // Steps first and asks afterwards, once a frame at 60 frames a second: Until(10, ...) gives up
    // after 600 frames. Because of this fixed rhythm a condition may also keep count of time.
    // False means the time ran out, which callers turn into a failure with ASSERT_TRUE.
    template <class Done> bool Until(float seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
};

// Looks through the ancestors at any depth, starting with the parent, so a transform does not
// count as being under itself.
bool Under(const Transform& t, const Transform& parent) {
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        if (p == &parent) return true;
    return false;
}

struct TakingHome : VisitorLifeTest, ::testing::WithParamInterface<CustomerMoveType> {};

// Each way of taking an animal home ends with the animal where that way puts it, AnimalPicked raised,
// the customer in the cashier's queue and the animal out of the room; served, it pays the kind's price.
TEST_P(TakingHome, ACustomerTakesItsAnimalAndQueuesToPayForIt) {
    const CustomerMoveType type = GetParam();
    // Has to precede MakeRoom, whose animals copy the way they are taken home when they are built.
    moveType = type;
    MakeRoom(2);
    CustomerAI& c = Customer();
    int picked = 0;
    c.AnimalPicked.Subscribe([&] { ++picked; });
    ASSERT_TRUE(Until(10, [&] { return c.IsActive<CustomerMoveToCashierState>(); }));
    EXPECT_EQ(picked, 1);
    SettledAnimal* animal = c.TackedAnimal();
    ASSERT_NE(animal, nullptr);
    EXPECT_TRUE(animal->Bought());
    // Two animals were settled and one was taken. A count still at 2 would mean the room goes on
    // offering a sold animal.
    EXPECT_EQ(room->Count(), 1);
    EXPECT_EQ(c.TargetAnimalType(), AnimalType::Wolf) << "it pays for the kind it took";
    switch (type) {
    case CustomerMoveType::InHands:
        EXPECT_TRUE(Under(animal->GetTransform(), *c.AnimalHoldingPoint()));
        break;
    case CustomerMoveType::Follow:
        EXPECT_EQ(c.Leader()->Count(), 1) << "it walks along on the lead";
        // On the lead the animal walks by itself and is not a child of the customer, unlike in the
        // other two ways.
        EXPECT_FALSE(Under(animal->GetTransform(), c.GetTransform()));
        break;
    case CustomerMoveType::Ride:
        // Two links are needed for a ride: the animal hangs below the customer, so it moves with
        // it, and the customer's model hangs below the animal's seat.
        EXPECT_TRUE(Under(animal->GetTransform(), c.GetTransform()));
        EXPECT_TRUE(Under(*c.Model(), *animal->SeatParent())) << "the rider sits in the saddle";
        break;
    }
    // The keeper comes only now, so the customer is still unpaid in the queue while the checks
    // above look at it.
    Serve(*desk);
    ASSERT_TRUE(Until(20, [&] { return c.IsActive<MoveToDestroyPointState>(); }));
    // Entering the way out does not mean the cash has arrived: the desk hands it to the wallet in
    // timed steps, and this wait covers them.
    Seconds(1.5f);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 45);
    // Removed at the exit; a led animal goes with its buyer.
    Ref<SettledAnimal> taken(animal);
    // Both Refs are made while the objects still exist. After the removal the plain pointer and
    // the reference may not be used, but a Ref can still be asked.
    Ref<CustomerAI> gone(c);
    ASSERT_TRUE(Until(10, [&] { return !gone; }));
    // A led animal is an object of its own, so it gets two more frames to follow its buyer.
    Step(2);
    EXPECT_FALSE(taken);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TakingHome,
                         ::testing::Values(CustomerMoveType::InHands, CustomerMoveType::Follow,
                                           CustomerMoveType::Ride),
                         [](const auto& info) {
                             // These strings become part of the test names, so they must differ
                             // and hold only letters, digits or underscores. The default branch
                             // stands for Ride and gives the function a result on every path.
                             switch (info.param) {
                             case CustomerMoveType::InHands:
                                 return std::string("InHands");
                             case CustomerMoveType::Follow:
                                 return std::string("Follow");
                             default:
                                 return std::string("Ride");
                             }
                         });

TEST_F(VisitorLifeTest, ACustomerNeverGivenAnAnimalLeavesAngryAfterItsWaitAndOnePromisedOneStays) {
    MakeRoom(0);
    CustomerAI& waiting = Customer();
    CustomerAI& hurried = Customer({1, 0, -6});
    // Both have to be in the queue before an animal appears, otherwise it could go to the one that
    // merely walked faster without any choice being made.
    ASSERT_TRUE(Until(10, [&] { return room->QueueLength() == 2; }));
    // The first in the room's queue gets the animal that lands; the other keeps waiting, then gives up.
    CustomerAI* first = nullptr;
    // Either customer may have reached the head of the queue, so the test records who is offered
    // the animal. The inner condition keeps the earliest one if the event comes again. Subscribing
    // has to precede the spawn, because the offer is made during that call.
    waiting.AnimalCanBeTacked.Subscribe([&](SettledAnimal&) { first = first ? first : &waiting; });
    hurried.AnimalCanBeTacked.Subscribe([&](SettledAnimal&) { first = first ? first : &hurried; });
    ASSERT_TRUE(room->Settler->SpawnAnimal(AnimalType::Wolf));
    ASSERT_NE(first, nullptr);
    CustomerAI* other = first == &waiting ? &hurried : &waiting;
    ASSERT_TRUE(
        Until(customerSettings.WaitingTime + 1, [&] { return other->IsActive<MoveToDestroyPointState>(); }));
    EXPECT_EQ(room->QueueLength(), 0u) << "the angry one left the room's queue";
    EXPECT_TRUE(other->Destroyable());
    EXPECT_FALSE(first->IsActive<MoveToDestroyPointState>())
        << "a customer promised an animal never times out";
}

// The bubble over the head shows the room's first kind until the customer reaches the room's queue.
TEST_F(VisitorLifeTest, TheWishBubbleShowsTheRoomsAnimalUntilTheCustomerArrives) {
    MakeRoom(0);
    // The plain body is used because the bubble has to be among the parts before Init sends the
    // customer to its room.
    CustomerAI& c = NewCustomer();
    SceneObject* bubble = nullptr;
    std::vector<AnimalType> built;
    {
        World::BuildScope scope(world);
        bubble = &world.CreateObject("Bubble", &c.GetTransform());
        auto& icon = c.Owner().AddComponent<CustomerTargetAnimalVisualizer>();
        // Setup gets the object to show and hide, a lookup from room to first kind, and a callback
        // to build the icon. The callback here just records the kind, so the test can see that one
        // icon was built.
        icon.Setup(
            bubble->GetTransform(),
            [](AnimalRoomType type) -> std::optional<AnimalType> {
                if (type == AnimalRoomType::WolfRoom) return AnimalType::Wolf;
                return std::nullopt;
            },
            [&](Transform&, AnimalType type) { built.push_back(type); });
        CustomerAI::Parts parts;
        parts.TargetAnimalVisualizer = &icon;
        // The parts are passed as a whole set once more, so the lead and the holding point from
        // NewCustomer are handed on along with the new bubble.
        parts.Leader = c.Leader();
        parts.AnimalHoldingPoint = c.AnimalHoldingPoint();
        parts.Settings = &customerSettings;
        c.SetParts(parts);
    }
    c.Init(*room, *desk, *exits, *coroutines);
    EXPECT_EQ(c.TargetAnimalVisualizer()->Shown(), AnimalType::Wolf);
    EXPECT_EQ(built, std::vector<AnimalType>{AnimalType::Wolf});
    EXPECT_TRUE(bubble->ActiveSelf());
    ASSERT_TRUE(Until(10, [&] { return room->QueueLength() == 1; }));
    EXPECT_FALSE(bubble->ActiveSelf()) << "hidden once it stands at the room";
}

TEST_F(VisitorLifeTest, WithTheCashiersQueueFullACustomerWalksOffWithItsAnimalUnpaid) {
    MakeRoom(1);
    // Takes all places of the desk's queue without any customers standing there, so the one made
    // next finds none free.
    for (const auto& p : desk->QueuePoints->Points)
        p->Take();
    CustomerAI& c = Customer();
    int paid = 0;
    c.Paid.Subscribe([&] { ++paid; });
    ASSERT_TRUE(Until(10, [&] { return c.IsActive<MoveToDestroyPointState>(); }));
    EXPECT_NE(c.TackedAnimal(), nullptr);
    // The desk is served afterwards to show that the missing payment comes from the full queue and
    // not from a missing keeper.
    Serve(*desk);
    Seconds(2);
    // The desk's amount alone would prove little, since a served desk empties itself into the
    // wallet. The count of Paid events settles it.
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(desk->Amount, 0);
}

TEST_F(VisitorLifeTest, TheFirstWaveFillsSaleRoomsAndTheTutorialCustomerIsHurried) {
    MakeRoom(5);
    // One sale room times two customers gives a limit of 2, below the overall maximum of 4, so the
    // number per room is what decides.
    spawnerSettings.UnitsPerRoom = 2;
    spawnerSettings.MaxUnitsNumber = 4;
    spawnerSettings.StartSpawnDelay = {1, 1}; // a pause of 1 to 2 seconds
    // A pause far longer than the few seconds of this test keeps later customers from blurring the
    // counts below.
    spawnerSettings.SpawnDelay = {600, 600};
    spawnerSettings.SpawnBefore = GameTargetType::ShowCustomer;
    spawnerSettings.GameLoop = &loop;
    loop.TargetsQueue = {GameTargetType::ShowCustomer, GameTargetType::FirstTakeCash};
    // Puts the loop on the first target of the queue, ShowCustomer, which is also the one named in
    // SpawnBefore.
    loop.ResetProgress();
    spawnerSettings.Template = Template{"Customer", [this](SceneObject& o) {
                                            o.AddComponent<NavMeshAgent>().Speed = 4.0f;
                                            o.AddComponent<UnitAnimator>();
                                            auto& model = world.CreateObject("Model", &o.GetTransform());
                                            auto& c = o.AddComponent<CustomerAI>();
                                            UnitAI::References refs;
                                            refs.DefaultModel = &model.GetTransform();
                                            refs.HasSecondModel = true;
                                            c.SetReferences(refs);
                                            auto& target = o.AddComponent<ShowGameTarget>();
                                            target.SetGameLoop(loop);
                                            target.SetWithPointer(false);
                                            target.SetShowTime(100);
                                            CustomerAI::Parts parts;
                                            parts.Settings = &customerSettings;
                                            parts.GameTarget = &target;
                                            c.SetParts(parts);
                                        }};
    CustomerAISpawner* made = nullptr;
    {
        World::BuildScope scope(world);
        made = &world.CreateObject("Spawner").AddComponent<CustomerAISpawner>();
        CustomerAISpawner::References refs;
        refs.Settings = &spawnerSettings;
        refs.RoomsInteractionData = &interaction;
        refs.Building = building;
        refs.SpawnPoints = &Queue({{0, 0, -7}});
        refs.DestroyPoints = exits;
        made->SetReferences(refs);
    }
    CustomerAISpawner& spawner = *made;
    EXPECT_EQ(spawner.CustomerLimit(), 2) << "one room, two a room";
    Step();
    // The loop stands on ShowCustomer: one hurried customer on the first frame.
    ASSERT_EQ(spawner.Customers().size(), 1u);
    CustomerAI& special = *spawner.Customers().front();
    EXPECT_FALSE(special.TakeAnimalWithDelay());
    EXPECT_FALSE(special.CanLeave());
    // The template's agent has a speed of 4. The hurried customer gets 6, half as much again.
    EXPECT_FLOAT_EQ(special.Agent()->Speed, 6.0f);
    EXPECT_EQ(special.GameTarget()->TargetType(), GameTargetType::ShowCustomer);

    // The building is up: the wave sends two for the room of five, a pause apart, though the tutorial
    // has not passed its customer yet; the trickle waits for that.
    building->Initialized.Raise();
    // There is no Step after Raise, so the first customer of the wave is made within the event:
    // the hurried one plus one makes 2.
    EXPECT_EQ(spawner.Customers().size(), 2u);
    // The pause lasts at least 1 s, so nobody new may show up after 0.9 s. After 1.3 s more, 2.2 s
    // in all, even the longest pause of 2 s is over and the third must be there.
    Seconds(0.9f);
    EXPECT_EQ(spawner.Customers().size(), 2u);
    Seconds(1.3f);
    EXPECT_EQ(spawner.Customers().size(), 3u);
    Seconds(3);
    EXPECT_EQ(spawner.Customers().size(), 3u) << "the wave ignores the limit, the trickle keeps to it";
    for (const auto& c : spawner.Customers())
        EXPECT_EQ(c->TargetRoom(), room);
}

// The stay lasts s after the turn to the animals, s drawn from 2 to 3; then the payment at the room's
// desk, from where the watcher stands.
TEST_F(VisitorLifeTest, AWatcherStaysAWhileThenPaysAtTheRoomsDeskFromItsPlace) {
    MakeRoom(2, AnimalRoomType::FlamingoRoom);
    Cashier& roomDesk = Desk({5, 0, 6}, 12, "room-desk");
    // With a desk of its own, the room takes the payment there instead of at the building's desk,
    // whose amount is checked to stay 0.
    room->HasCashier = true;
    room->Cashier = roomDesk;
    WatcherAI& w = Watcher();
    auto& watching = w.GetState<WatcherMoveToRoomState>();
    ASSERT_TRUE(Until(10, [&] { return watching.MovementComplete(); }));
    float stayed = 0;
    ASSERT_TRUE(Until(5, [&] {
        // The condition runs once a frame, so adding one Frame here measures how long the state
        // lasts after the watcher has settled.
        stayed += Frame;
        return !w.IsActive<WatcherMoveToRoomState>();
    }));
    // Start and end are both noticed by polling once a frame, so the measured time can be off by
    // about a frame at either end.
    EXPECT_GE(stayed, 2.0f - 2 * Frame);
    EXPECT_LE(stayed, 3.0f + 2 * Frame);
    EXPECT_TRUE(w.IsActive<PayState>());
    EXPECT_EQ(room->Count(), 2);
    // The pay delay of 0.2 s and the delay before leaving of 0.4 s add up to 0.6 s, which fits
    // into this second.
    ASSERT_TRUE(Until(1, [&] { return w.IsActive<MoveToDestroyPointState>(); }));
    // With no keeper in the zone the money stays on the desk, so it can be read here in full. Of
    // the 15, one whole bundle of 10 is shown and the remaining 5 make none.
    EXPECT_EQ(roomDesk.Amount, 15) << "paid at the room's desk, nobody serving it";
    EXPECT_EQ(roomDesk.BundleCount(), 1);
    EXPECT_EQ(desk->Amount, 0);
}

TEST_F(VisitorLifeTest, ATakerInARoomEmptiedUnderItTakesNothingAndLeavesNoMoney) {
    MakeRoom(1, AnimalRoomType::FlamingoRoom);
    WatcherAI& w = Watcher(true);
    auto& watching = w.GetState<WatcherMoveToRoomState>();
    ASSERT_TRUE(Until(10, [&] { return watching.MovementComplete(); }));
    // The test takes the last animal by hand before the stay is over: GiveAnimal picks it and
    // TakeAnimal removes it from the room.
    SettledAnimal* last = room->Settler->GiveAnimal();
    ASSERT_NE(last, nullptr);
    room->Settler->TakeAnimal(*last);
    // Checked without a Step, so the watcher must give up during the TakeAnimal call itself
    // instead of waiting for its stay to end.
    EXPECT_TRUE(w.IsActive<MoveToDestroyPointState>());
    EXPECT_EQ(w.GetState<TakeState>().Animal(), nullptr);
}

} // namespace
