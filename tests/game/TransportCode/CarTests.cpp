/*
 * Plays the bus feature through in simulated frames: the call button, the car's trip and the
 * passengers it lets out. CarFixture wires the car, its spawner and a keeper by hand; a test adds
 * rooms, settles animals and then presses the button or raises the call through carCaller. The
 * call drives the car to its stop, where the spawner hands each passenger to InitPassenger, and
 * the tests read the records made there. A room must exist before MakeButton, which is tied to it.
 * Most checks depend on elapsed time, so changing one wait shifts those after it.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/Cameras/CameraCaller.h"
#include "game/GameLoopCode/Pointer.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Points/Point.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/TransportCode/Car.h"
#include "game/TransportCode/CarCallBtn.h"
#include "game/TransportCode/CarCaller.h"
#include "game/TransportCode/CarSettings.h"
#include "game/TransportCode/CarWatcherAISpawner.h"
#include "game/UI/DigitalTimer.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/AI/AISpawnerSettings.h"
#include "game/Units/HeroCode/Hero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using engine::Vector3;

namespace {

constexpr float kCarFrame = 1.0f / 60.0f;

// A building with watching rooms, the car on its road with three exit places, its call button beside the
// first room, and a keeper who can step onto the button. Passengers are bare objects that take a queue
// place of their room as a watcher does when it sets off.
struct CarFixture : ::testing::Test {
    // These objects are declared before the world because members are destroyed in reverse order:
    // the components hold pointers to them, so the world has to go first.
    engine::MemorySaveStore store;
    CarCaller carCaller;
    CameraCaller cameraCaller;
    CarSettings settings;
    AISpawnerSettings passengers;
    AnimalRoomsInteractionData interaction;
    engine::World world{12};

    Building* building = nullptr;
    Car* car = nullptr;
    engine::SceneObject* model = nullptr;
    CarWatcherAISpawner* spawner = nullptr;
    DefaultPointsStorage* exits = nullptr;
    DefaultPointsStorage* destroyPoints = nullptr;
    std::vector<std::pair<engine::SceneObject*, bool>> created; // passenger, taker
    // Filled together with created, one entry per passenger, but cleared separately; the two match
    // by index only while both are cleared at the same moments.
    std::vector<AnimalRoom*> passengerRooms;
    std::vector<std::pair<GameTargetType, engine::Transform*>> cameraCalls;

    CarCallBtn* button = nullptr;
    engine::SceneObject* content = nullptr;
    engine::Image* pointerImage = nullptr;
    engine::Text* countdown = nullptr;
    engine::SceneObject* keeper = nullptr;
    engine::Collider* keeperBody = nullptr;
    TriggerListener* zone = nullptr;

    CarFixture() {
        auto& services = world.CreateObject("Services");
        services.AddComponent<CoroutineService>();
        // Runs after the CoroutineService has been added, so that Initialize can find it.
        ServiceLocator::Initialize(world);
        // A stop of 5 s between two drives of 2 s makes a whole trip of 9 s, the figure behind
        // most waits below.
        settings.StopDuration = 5.0f;
        settings.MoveSettingsToStopPoint = {2.0f, engine::Ease::Linear};
        settings.MoveSettingsToFinishPoint = {2.0f, engine::Ease::Linear};
        // Only the watching rooms draw passengers. The fox room is for sale and must stay without
        // them even when it holds animals.
        interaction.SaleRooms = {AnimalRoomType::FoxRoom};
        interaction.WatchingRooms = {AnimalRoomType::FlamingoRoom, AnimalRoomType::GiraffeRoom};
        // The template builds nothing, so a passenger is a bare object and whatever it does comes
        // from InitPassenger.
        passengers.Template = {"Passenger", [](engine::SceneObject&) {}};
        cameraCaller.Called.Subscribe(
            [this](GameTargetType t, engine::Transform& target) { cameraCalls.emplace_back(t, &target); });

        // Open until the constructor ends, so the references set further down are in place before
        // it closes.
        engine::World::BuildScope scope(world);
        building = &world.CreateObject("Building").AddComponent<Building>();
        building->_roomsInteractionData = &interaction;
        destroyPoints = &world.CreateObject("Exits").AddComponent<DefaultPointsStorage>();

        auto& carObject = world.CreateObject("Car");
        model = &world.CreateObject("Bus", &carObject.GetTransform());
        model->SetActive(false);
        auto point = [&](const char* name, const Vector3& at) -> engine::Transform& {
            auto& t = world.CreateObject(name).GetTransform();
            t.SetPosition(at);
            return t;
        };
        // Forty units in 2 s at a linear pace is 20 units a second, so the car is near x = -30
        // half a second after the call.
        engine::Transform& spawn = point("CarSpawn", {-40, 0, 0});
        engine::Transform& stop = point("CarStop", {0, 0, 0});
        engine::Transform& finish = point("CarFinish", {40, 0, 0});
        // A child of the car, so the exits travel with it to the stop.
        exits =
            &world.CreateObject("CarExits", &carObject.GetTransform()).AddComponent<DefaultPointsStorage>();
        // Three exits limit a stop to three passengers, however many places the rooms have.
        for (int i = 0; i < 3; ++i)
            exits->AddPoint(world.CreateObject("Exit", &exits->GetTransform()).AddComponent<Point>());
        spawner = &carObject.AddComponent<CarWatcherAISpawner>();
        CarWatcherAISpawner::References s;
        // The first passenger leaves on arrival and the others follow half a second apart; takers
        // are at least a minute apart.
        s.SpawnDelay = 0.5f;
        s.TakerSpawnDelay = 60.0f;
        s.Settings = &passengers;
        s.RoomsInteractionData = &interaction;
        s.ParkBuilding = building;
        s.SpawnPoints = exits;
        s.DestroyPoints = destroyPoints;
        spawner->SetReferences(s);
        // Captures this, so it writes into the fixture's own lists, and runs once for each
        // passenger the spawner lets out.
        spawner->InitPassenger = [this](engine::SceneObject& o, const CarWatcherAISpawner::Passenger& p) {
            // Taking the place is what fills the room. Without it the room would look free for
            // ever and later cars would keep sending passengers there. GetPoint may return null,
            // hence the test.
            if (Point* q = p.Room.QueuePoints->GetPoint()) q->Take();
            EXPECT_EQ(&p.DestroyPoints, destroyPoints);
            passengerRooms.push_back(&p.Room);
            created.emplace_back(&o, p.Taker);
        };
        car = &carObject.AddComponent<Car>();
        Car::References c;
        c.CameraTarget = &carObject.GetTransform();
        c.WatcherAISpawner = spawner;
        c.SpawnPoint = &spawn;
        c.StopPoint = &stop;
        c.FinishPoint = &finish;
        c.Model = model;
        c.Settings = &settings;
        c.Camera = &cameraCaller;
        c.Caller = &carCaller;
        c.Store = &store;
        car->SetReferences(c);

        keeper = &world.CreateObject("Keeper");
        // Kept thirty units from the stop; the tests fake the contact by calling the zone's
        // trigger handlers themselves.
        keeper->GetTransform().SetPosition({0, 0, -30});
        keeperBody = &keeper->AddComponent<engine::SphereCollider>();
        keeper->AddComponent<Hero>();
    }
    // The destructor body runs before the members are destroyed, so the registry is emptied while
    // the world and its CoroutineService still exist.
    ~CarFixture() override { ServiceLocator::Clear(); }

    AnimalRoom& Room(AnimalRoomType type, int queuePlaces) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject(std::string(ToString(type)));
        auto& room = o.AddComponent<AnimalRoom>();
        room.RoomType = type;
        auto& queue =
            world.CreateObject("QueuePoints", &o.GetTransform()).AddComponent<DefaultPointsStorage>();
        for (int i = 0; i < queuePlaces; ++i)
            queue.AddPoint(world.CreateObject("QueuePoint", &queue.GetTransform()).AddComponent<Point>());
        room.QueuePoints = queue;
        // The spawner is given the building and not the rooms, so a room left out of this list
        // would get no passengers.
        building->Rooms.emplace_back(room);
        return room;
    }
    SettledAnimal& Settle(AnimalRoom& room) {
        engine::World::BuildScope scope(world);
        auto& animal = world.CreateObject("Animal").AddComponent<SettledAnimal>();
        // The component is disabled because only its presence in the room matters here.
        animal.SetEnabled(false);
        room.AddAnimal(animal);
        return animal;
    }
    // Overwrites the fixture's button, content, zone, countdown and pointerImage. Calling it again
    // after destroying the old button imitates a restart, since the store is kept.
    void MakeButton(AnimalRoom& room) {
        engine::World::BuildScope scope(world);
        auto& root = world.CreateObject("CarCallButton");
        content = &world.CreateObject("Content", &root.GetTransform());
        auto& zoneObject = world.CreateObject("Zone", &content->GetTransform());
        auto& sphere = zoneObject.AddComponent<engine::SphereCollider>();
        sphere.IsTrigger = true;
        zone = &zoneObject.AddComponent<TriggerListener>();
        auto& interactable = zoneObject.AddComponent<Interactable>();
        auto& iconObject = world.CreateObject("Icon", &content->GetTransform());
        auto& icon = iconObject.AddComponent<ImagesVisibilityController>();
        icon.AddImage(iconObject.AddComponent<engine::Image>());
        auto& timerObject = world.CreateObject("Countdown", &content->GetTransform());
        countdown = &timerObject.AddComponent<engine::Text>();
        auto& timer = timerObject.AddComponent<DigitalTimer>();
        timer.SetTextField(*countdown);
        auto& pointerObject = world.CreateObject("Pointer", &content->GetTransform());
        auto& pointer = pointerObject.AddComponent<Pointer>();
        auto& arrow = world.CreateObject("Arrow", &pointerObject.GetTransform());
        pointer.Arrow = arrow.GetTransform();
        auto& arrowImages = arrow.AddComponent<ImagesVisibilityController>();
        pointerImage = &arrow.AddComponent<engine::Image>();
        arrowImages.AddImage(*pointerImage);
        pointer.SetArrowImage(&arrowImages);

        // The component sits on the root and not under Content, so hiding Content leaves the
        // button itself active and able to bring it back.
        button = &root.AddComponent<CarCallBtn>();
        CarCallBtn::References b;
        // The cooldown is longer than the 9 s trip, so the car is away again before the button can
        // be used once more.
        b.CooldownTime = 20.0f;
        b.InteractionDuration = 1.0f;
        b.Content = content;
        b.Room = &room;
        b.Icon = &icon;
        b.Timer = &timer;
        b.InteractionZone = zone;
        b.Interaction = &interactable;
        b.TutorialPointer = &pointer;
        b.Caller = &carCaller;
        b.Store = &store;
        button->SetReferences(b);
    }
    // Stands on the button until the call goes out, then steps off.
    void PressButton() {
        zone->OnTriggerEnter(*keeperBody);
        // The interaction takes 1 s. The extra tenth makes sure that the call has gone out, so
        // about 0.1 s of the trip has passed when this returns.
        Seconds(1.1f);
        zone->OnTriggerExit(*keeperBody);
    }
    void Frames(int n) { world.RunFrames(n, kCarFrame); }
    // Rounding matters: 1.1 s divided by the frame length can come out just under 66, and plain
    // truncation would then lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kCarFrame))); }
    int TakenExits() const { return 3 - exits->GetAvailablePointsAmount(); }
};

TEST_F(CarFixture, TheButtonIsOfferedOnlyWhileItsRoomHoldsAnimals) {
    AnimalRoom& flamingos = Room(AnimalRoomType::FlamingoRoom, 4);
    MakeButton(flamingos);
    Frames(2);
    EXPECT_FALSE(content->ActiveSelf()) << "an empty room offers no car";
    EXPECT_FALSE(button->Offered());
    SettledAnimal& first = Settle(flamingos);
    // No frame has run since the animal was settled, so the button must react within the AddAnimal
    // call itself.
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_TRUE(button->Offered());
    SettledAnimal& second = Settle(flamingos);
    flamingos.RemoveAnimal(first);
    EXPECT_TRUE(content->ActiveSelf()) << "one animal is still there";
    flamingos.RemoveAnimal(second);
    EXPECT_FALSE(content->ActiveSelf()) << "the last animal taken: the button goes";
    Settle(flamingos);
    EXPECT_TRUE(content->ActiveSelf()) << "back with the next animal settled";
}

TEST_F(CarFixture, ACallDrivesTheCarToItsStopLetsPassengersOutAndDrivesOff) {
    AnimalRoom& flamingos = Room(AnimalRoomType::FlamingoRoom, 4);
    Settle(flamingos);
    MakeButton(flamingos);
    Frames(30);
    EXPECT_GT(pointerImage->Alpha(), 0.9f) << "the tutorial arrow over a button never used";
    EXPECT_EQ(car->GetState(), Car::State::Away);

    // Stepping off early calls nothing.
    zone->OnTriggerEnter(*keeperBody);
    // Half of the required second. The full second waited after stepping off shows that the
    // interaction does not go on without the keeper.
    Seconds(0.5f);
    zone->OnTriggerExit(*keeperBody);
    Seconds(1.0f);
    EXPECT_EQ(car->GetState(), Car::State::Away);
    EXPECT_FALSE(store.Exists(CarCallBtn::SaveKey));

    PressButton();
    EXPECT_TRUE(store.Exists(CarCallBtn::SaveKey));
    EXPECT_TRUE(store.Exists(Car::SaveKey));
    ASSERT_EQ(cameraCalls.size(), 1u) << "the first car of a game is shown";
    EXPECT_EQ(cameraCalls[0].first, GameTargetType::ShowBus);
    EXPECT_EQ(cameraCalls[0].second, &car->GetTransform());
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(car->GetState(), Car::State::DrivingToStop);
    // Half a second after the call, counting the tenth left over from PressButton, so the car is
    // still on its way.
    Seconds(0.4f);
    EXPECT_LT(pointerImage->Alpha(), 0.1f) << "the arrow goes with the first use";
    const float x = car->GetTransform().Position().x;
    EXPECT_GT(x, -40.0f);
    EXPECT_LT(x, 0.0f);
    EXPECT_TRUE(created.empty()) << "nobody steps out of a moving car";

    // About 2.1 s after the call: the car has stood for a tenth of a second and the first
    // passenger is out.
    Seconds(1.6f);
    ASSERT_EQ(car->GetState(), Car::State::Stopped);
    EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_EQ(created.size(), 1u) << "the first passenger steps out on arrival";
    // Now about 0.45 s after arrival, just short of the next passenger; the following 0.1 s passes
    // the half-second mark.
    Seconds(0.35f);
    EXPECT_EQ(created.size(), 1u);
    Seconds(0.1f);
    EXPECT_EQ(created.size(), 2u) << "one every half second";
    Seconds(2.0f);
    EXPECT_EQ(created.size(), 3u) << "three exit places: three passengers, though the room has four places";
    // The places are held while passengers are still coming out and released together at the end,
    // which is why one stop cannot exceed three.
    EXPECT_EQ(TakenExits(), 0) << "every exit place is freed when nobody else steps out";
    EXPECT_FALSE(spawner->Spawning());
    for (AnimalRoom* r : passengerRooms)
        EXPECT_EQ(r, &flamingos);
    for (const auto& [o, taker] : created)
        EXPECT_FALSE(taker) << "no taker on the first stop of a game";

    // About 5.55 s after arrival, past the stop of 5 s. The next 2.1 s cover the drive to the
    // finish.
    Seconds(3.0f);
    EXPECT_EQ(car->GetState(), Car::State::DrivingOff);
    Seconds(2.1f);
    EXPECT_EQ(car->GetState(), Car::State::Away);
    EXPECT_FALSE(model->ActiveSelf());
    // The car is hidden where it finished; it is not moved back to its starting point at the end
    // of the trip.
    EXPECT_NEAR(car->GetTransform().Position().x, 40.0f, 1e-3f);
    EXPECT_EQ(cameraCalls.size(), 1u);
}

TEST_F(CarFixture, TheButtonRestsWithItsCountdownAndTheArrowAndShowStayGoneAfterARestart) {
    AnimalRoom& flamingos = Room(AnimalRoomType::FlamingoRoom, 8);
    Settle(flamingos);
    MakeButton(flamingos);
    int used = 0;
    button->Used.Subscribe([&] { ++used; });
    Frames(2);
    PressButton();
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(button->OnCooldown());
    EXPECT_FALSE(button->Offered());
    EXPECT_FALSE(zone->Owner().ActiveSelf()) << "the zone is off while it rests";
    EXPECT_TRUE(countdown->Owner().ActiveSelf());
    Seconds(1.0f);
    // About 1.1 s of the 20 have passed, leaving 18.9; the display drops the fraction and shows
    // 18.
    EXPECT_EQ(countdown->Value(), "00:18");
    EXPECT_NEAR(button->CooldownLeft(), 18.9f, 0.05f);
    Seconds(19.0f);
    EXPECT_FALSE(button->OnCooldown());
    EXPECT_TRUE(button->Offered());
    EXPECT_TRUE(zone->Owner().ActiveSelf());
    EXPECT_FALSE(countdown->Owner().ActiveSelf());

    // Ready again: a second call, and a later game does not show the car or the arrow any more.
    PressButton();
    EXPECT_EQ(used, 2);
    EXPECT_EQ(cameraCalls.size(), 1u) << "only the first car is shown";
    // Only the button is rebuilt. One frame lets the old one go before its successor reads the
    // same store.
    world.Destroy(button->Owner());
    Frames(1);
    MakeButton(flamingos);
    // The same thirty frames after which an unused button shows its arrow above 0.9 alpha, so a
    // low value here is not just a fade still in progress.
    Frames(30);
    EXPECT_LT(pointerImage->Alpha(), 0.1f) << "the used button shows no arrow after a restart";
}

TEST_F(CarFixture, PassengersGoWhereTheyCanStandAndTakersComeAMinuteApart) {
    AnimalRoom& flamingos = Room(AnimalRoomType::FlamingoRoom, 2);
    AnimalRoom& empty = Room(AnimalRoomType::GiraffeRoom, 3); // watching, but nothing to look at yet
    AnimalRoom& foxes = Room(AnimalRoomType::FoxRoom, 4);     // sells its animals: no watchers
    Settle(flamingos);
    Settle(foxes);
    auto stop = [&] {
        // Raises the call directly, so neither the keeper nor the button's cooldown plays a part
        // in this test.
        carCaller.Call();
        Seconds(2.0f + 5.0f + 2.1f);
        ASSERT_EQ(car->GetState(), Car::State::Away);
    };
    stop();
    EXPECT_EQ(created.size(), 2u) << "the flamingo room has two places; nobody else may come";
    EXPECT_EQ(created.size(), passengerRooms.size());
    EXPECT_EQ(TakenExits(), 0);
    for (AnimalRoom* r : passengerRooms)
        EXPECT_EQ(r, &flamingos);

    // The room is full: the next car turns its passengers to the other watching room once it has animals.
    Settle(empty);
    // The list created is kept, so the taker check below covers both stops: two passengers from
    // the first and three from the second.
    passengerRooms.clear();
    stop();
    ASSERT_EQ(passengerRooms.size(), 3u);
    for (AnimalRoom* r : passengerRooms)
        EXPECT_EQ(r, &empty);
    // The second stop's last passenger comes only about 10 s after the very first one, well inside
    // the taker's minute.
    for (const auto& [o, taker] : created)
        EXPECT_FALSE(taker) << "under a minute since the first passenger";

    // Every place taken: the car stops, nobody steps out and its exits stay free.
    passengerRooms.clear();
    created.clear();
    // Two flamingo places and three giraffe places were taken by the five passengers so far, so no
    // room can receive anyone.
    stop();
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(TakenExits(), 0);

    // Places free again after a minute: the first passenger then is a taker, the next ones are not, and
    // the next taker waits another minute.
    for (AnimalRoom* r : {&flamingos, &empty})
        for (auto& p : r->QueuePoints->Points)
            p->Release();
    Seconds(60.0f);
    stop();
    // Has to be fatal, because the lines below index three entries.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_TRUE(created[0].second);
    EXPECT_FALSE(created[1].second);
    EXPECT_FALSE(created[2].second);
    // The bare passengers do not give up their places, so the test frees them before another car.
    // Otherwise the rooms would count as full and nobody would step out.
    for (AnimalRoom* r : {&flamingos, &empty})
        for (auto& p : r->QueuePoints->Points)
            p->Release();
    created.clear();
    // The next arrival comes about 39 s after the taker: 7.1 s left of that trip, these 30 s and a
    // 2 s drive.
    Seconds(30.0f);
    stop();
    ASSERT_FALSE(created.empty());
    for (const auto& [o, taker] : created)
        EXPECT_FALSE(taker) << "a minute has not passed since the taker";
    for (AnimalRoom* r : {&flamingos, &empty})
        for (auto& p : r->QueuePoints->Points)
            p->Release();
    created.clear();
    // Another 9.1 s trip and these 45 s bring the next arrival to about 93 s after the last taker,
    // so the first passenger is a taker again.
    Seconds(45.0f);
    stop();
    ASSERT_FALSE(created.empty());
    EXPECT_TRUE(created[0].second);
}

} // namespace
