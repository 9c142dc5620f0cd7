/*
 * Runs the animal code in a small test world: the list of opened kinds and its save, the line of
 * followers behind a leader, the monitor that picks an animal to catch, the spawner and the
 * release pads. The fixture owns the leader settings and the opened kinds, and the components
 * built by a test are set up with those same objects, so a later change to them shows up in the
 * next check. Objects are built and wired inside a build scope, and Step then runs the frames in
 * which spawning and destruction are seen. TwoMeadows adds two complete spawning areas to the
 * fixture, for checks on which area an animal belongs to.
 */
#include "game/GameTestWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/Animals/AnimalFactory.h"
#include "game/Animals/AnimalsSpawner.h"
#include "game/Animals/AnimalsSpawnerSettings.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsData.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/Infrastructure/OpenedAnimalsProgress.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/AnimalSpawnPointsStorage.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/ServiceLocator.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/HeroCode/HeroLeader.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitLeader.h"

using namespace engine;
using game::AnimalType;

namespace {

struct AnimalsWorld : gametest::GameWorldFixture {
    game::LeaderSettings leaderSettings;
    game::OpenedAnimalsData opened;
    AnimalsWorld() { OpenScene(); }

    // The leader gets four places whatever the amount, so amounts up to four leave a place for
    // each follower. The amount is written to the shared settings, not to the leader, so a second
    // call would change the capacity of the first leader too.
    game::UnitLeader& Leader(int amount) {
        leaderSettings.AnimalsAmount = amount;
        engine::World::BuildScope scope(world);
        auto& unit = world.CreateObject("Leader");
        auto& points =
            world.CreateObject("Points", &unit.GetTransform()).AddComponent<game::DefaultPointsStorage>();
        for (int i = 0; i < 4; ++i)
            points.Points.emplace_back(
                world.CreateObject("P", &points.GetTransform()).AddComponent<game::Point>());
        auto& leader = unit.AddComponent<game::UnitLeader>();
        leader.Setup(leaderSettings, points);
        return leader;
    }
    // The animal belongs to no monitor, spawner or leader yet; a test adds it where it needs it.
    // That lets a test create several first and choose the order in which they join.
    game::WildAnimal& Animal(AnimalType type, const Vector3& at = Vector3(0)) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject(std::string(game::ToString(type)));
        o.GetTransform().SetPosition(at);
        auto& a = o.AddComponent<game::WildAnimal>();
        a.Type = type;
        return a;
    }
    // Gives the place itself, so that tests compare identity and not position. The index is not
    // checked: after Leader it must be 0 to 3.
    static game::Point* Place(game::UnitLeader& l, int i) {
        return l.FollowPoints()->Points[static_cast<std::size_t>(i)].Get();
    }
};

} // namespace

TEST_F(AnimalsWorld, OpenedAnimalsAddTwiceResetCopiesAndTheSaveRoundTrips) {
    opened.StartAnimals = {AnimalType::Fox};
    int opens = 0, changes = 0;
    opened.NewAnimalOpened.Subscribe([&](AnimalType) { ++opens; });
    opened.Changed.Subscribe([&] { ++changes; });
    // Reset has to come first: it fills the list from the start kinds, which is where the Fox in
    // the expected list comes from. The counts below cover this call as well as the two adds.
    opened.Reset();
    opened.Add(AnimalType::Wolf);
    opened.Add(AnimalType::Wolf);
    // A kind added twice is kept twice and announced twice, so the list may hold duplicates and
    // code reading it must not count on distinct kinds.
    EXPECT_EQ(opened.Animals, (std::vector<AnimalType>{AnimalType::Fox, AnimalType::Wolf, AnimalType::Wolf}));
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(opened.StartAnimals, std::vector<AnimalType>{AnimalType::Fox}) << "Reset copies";

    engine::MemorySaveStore store;
    game::OpenedAnimalsProgress progress(opened);
    progress.SubscribeSaving(store);
    // Nothing here saves by hand: the subscription made just before turns this change into a save.
    // The list is now Fox, Wolf, Wolf, Deer, and the load below must give back all four, with the
    // duplicate and the order kept.
    opened.Add(AnimalType::Deer);
    game::OpenedAnimalsData loaded;
    loaded.StartAnimals = {AnimalType::Fox};
    game::OpenedAnimalsProgress(loaded).Load(store);
    EXPECT_EQ(loaded.Animals, opened.Animals);
    // A save that cannot be read gives the start kinds.
    store.Save(game::OpenedAnimalsData::SaveKey, int32_t{7});
    // The loaded list still holds four entries at this point, so ending with Fox alone shows that
    // a failed load replaces the old list and does not leave it standing.
    game::OpenedAnimalsProgress(loaded).Load(store);
    EXPECT_EQ(loaded.Animals, std::vector<AnimalType>{AnimalType::Fox});
}

TEST_F(AnimalsWorld, LeaderPlacesStayWithoutHolesAndCapacityRules) {
    game::UnitLeader& leader = Leader(3);
    game::WildAnimal& a = Animal(AnimalType::Fox);
    game::WildAnimal& b = Animal(AnimalType::Wolf);
    game::WildAnimal& c = Animal(AnimalType::Wolf);
    leader.PickUp(a);
    leader.PickUp(b);
    leader.PickUp(c);
    EXPECT_EQ(a.FollowPoint.Get(), Place(leader, 0));
    EXPECT_EQ(b.FollowPoint.Get(), Place(leader, 1));
    EXPECT_FALSE(leader.CanAddNewAnimal());
    // The order of the followers decides, not the order of the wanted kinds: Wolf is asked for
    // first, but the Fox in place 0 comes before the Wolf in place 1. Give only finds the animal;
    // b is still in the line after the next call and has to be removed separately.
    EXPECT_EQ(leader.Give(std::vector<AnimalType>{AnimalType::Wolf, AnimalType::Fox}), &a)
        << "earliest match";
    EXPECT_EQ(leader.Give(AnimalType::Wolf), &b);

    // Removing the middle one: the last moves into its place and the last place is free.
    leader.Remove(b);
    EXPECT_EQ(leader.Animals(), (std::vector<game::Animal*>{&a, &c}));
    // Three followers held places 0, 1 and 2. With b gone, c goes from 2 to 1, so the occupied
    // places are again 0 and 1 and the next pick up can use place 2.
    EXPECT_EQ(c.FollowPoint.Get(), Place(leader, 1));
    EXPECT_FALSE(Place(leader, 1)->Available());
    EXPECT_TRUE(Place(leader, 2)->Available());
    // Removing the last frees only its own place.
    leader.Remove(c);
    EXPECT_TRUE(Place(leader, 1)->Available());
    EXPECT_FALSE(Place(leader, 0)->Available());

    // A capacity lowered below the count: a new animal may be added, but no catch can start.
    leader.PickUp(b);
    leaderSettings.AnimalsAmount = 1;
    EXPECT_TRUE(leader.CanAddNewAnimal());
    // Two followers, a and b, against an amount of 1 give 1 - 2 = -1. The result is not cut off at
    // zero, so a caller must read a negative number as no room too.
    EXPECT_EQ(leader.RemainingSpace(), -1);

    // A follower destroyed while led leaves the line and frees its place.
    b.Owner().Destroy();
    // The line is checked only after a frame has run on the destroyed follower. Picking up c
    // afterwards shows that place 1 is really free and not just missing from the list.
    Step();
    EXPECT_EQ(leader.Animals(), std::vector<game::Animal*>{&a});
    leader.PickUp(c);
    EXPECT_EQ(c.FollowPoint.Get(), Place(leader, 1));
}

TEST_F(AnimalsWorld, MonitorOffersOnlyCatchableOpenedKindsAndMarksTheNextForTheTutorial) {
    opened.Animals = {AnimalType::Fox, AnimalType::Pikachu};
    opened.ShinyAnimals = {AnimalType::Pikachu};
    auto& monitor = world.CreateObject("Monitor").AddComponent<game::WildAnimalsMonitor>();
    monitor.Setup(nullptr, nullptr, opened);
    EXPECT_EQ(monitor.GetClosestAnimal(Vector3(0)), nullptr) << "empty";
    // Each of these two fails for a different reason: Pikachu is opened but shiny, Wolf is not
    // shiny but not opened. Both stand closer than the foxes added later, so they would win if
    // distance alone decided.
    monitor.AddAnimal(Animal(AnimalType::Pikachu, {1, 0, 0}));
    monitor.AddAnimal(Animal(AnimalType::Wolf, {1, 0, 0}));
    EXPECT_EQ(monitor.GetClosestAnimal(Vector3(0)), nullptr) << "only shiny or locked ones";
    EXPECT_EQ(monitor.CatchableAnimalsCount(), 0);
    Step(); // its first frame: nothing to point at, so the next opened one added is marked
    EXPECT_TRUE(monitor.MarksNewAnimal());
    game::WildAnimal& far = Animal(AnimalType::Fox, {9, 0, 0});
    game::WildAnimal& near = Animal(AnimalType::Fox, {3, 0, 0});
    // This Fox is of an opened kind and not shiny, so it takes the waiting mark and the flag
    // drops. The mark is used up by one animal; the next fox is added as an ordinary one.
    monitor.AddAnimal(far);
    EXPECT_FALSE(monitor.MarksNewAnimal());
    monitor.AddAnimal(near);
    EXPECT_EQ(monitor.GetClosestAnimal(Vector3(0)), &near);
    EXPECT_EQ(monitor.CatchableAnimalsCount(), 2);
    // Only the monitor forgets the animal, which stays in the world. The choice falls back from
    // the fox at distance 3 to the one at distance 9.
    monitor.RemoveAnimal(near);
    EXPECT_EQ(monitor.GetClosestAnimal(Vector3(0)), &far);
}

TEST_F(AnimalsWorld, SpawnerFillsTheFreePointsAndRefillsAfterASettle) {
    opened.Animals = {AnimalType::Wolf};
    game::AnimalsSpawnerSettings settings{2, {0.1f, 0.1f}, {1.0f, 1.0f}};
    game::WildAnimalsData data;
    // Each kind comes with a function that builds its animal. The functions set Type themselves,
    // and the checks below read it to tell which point was filled.
    data.Animals.push_back({AnimalType::Fox, {"Fox", [](SceneObject& o) {
                                                  o.AddComponent<game::WildAnimal>().Type = AnimalType::Fox;
                                              }}});
    data.Animals.push_back({AnimalType::Wolf, {"Wolf", [](SceneObject& o) {
                                                   o.AddComponent<game::WildAnimal>().Type = AnimalType::Wolf;
                                               }}});
    game::ServiceLocator::Initialize(world); // a park without a navigation service: spawning starts at once
    game::AnimalsSpawner* spawnerPtr = nullptr;
    game::AnimalSpawnPointsStorage* storagePtr = nullptr;
    {
        engine::World::BuildScope scope(world);
        auto& area = world.CreateObject("Area");
        auto& zone = area.AddComponent<engine::BoxCollider>();
        zone.Size = {10, 2, 10};
        auto& monitor = area.AddComponent<game::WildAnimalsMonitor>();
        monitor.Setup(nullptr, nullptr, opened);
        auto& spawned = world.CreateObject("Animals", &area.GetTransform());
        auto& storage = spawned.AddComponent<game::AnimalSpawnPointsStorage>();
        storage.SetOpenedAnimalsData(opened);
        // The order matters: the only point of an opened kind is the last one. The first animal
        // has to skip both Fox points to become a Wolf, and the second then takes the first free
        // point and becomes a Fox, although Fox is not opened.
        for (AnimalType t : {AnimalType::Fox, AnimalType::Fox, AnimalType::Wolf})
            storage.Points.emplace_back(
                world.CreateObject("Spot", &spawned.GetTransform()).AddComponent<game::AnimalSpawnPoint>(t));
        auto& factory = area.AddComponent<game::AnimalFactory>();
        factory.Setup(zone, storage, monitor, data);
        auto& spawner = area.AddComponent<game::AnimalsSpawner>();
        game::AnimalsSpawner::References refs;
        refs.Factory = &factory;
        refs.SpawnPoints = &storage;
        // The settings are handed over by address, so they must stay alive for as long as the
        // world is stepped.
        refs.Settings = &settings;
        spawner.SetReferences(refs);
        spawnerPtr = &spawner;
        storagePtr = &storage;
    }
    Step();
    // The first start animal goes to a point of an opened kind, the periodic one to the first free point.
    std::vector<game::WildAnimal*> animals = spawnerPtr->Animals();
    // A wrong count stops the test here, because the next lines index the list. The first log
    // line, if there is one, is printed as a hint to the cause.
    ASSERT_EQ(animals.size(), 2u) << (logLines.empty() ? "" : logLines.front());
    EXPECT_EQ(animals[0]->Type, AnimalType::Wolf);
    EXPECT_EQ(animals[1]->Type, AnimalType::Fox);
    Step(90);
    EXPECT_EQ(spawnerPtr->Animals().size(), 3u) << "every point holds an animal";
    EXPECT_FALSE(storagePtr->HasAvailable());
    Step(120);
    EXPECT_EQ(spawnerPtr->Animals().size(), 3u) << "no point, no animal";
    // Settling frees the spawn point; the next pause fills it again.
    animals[1]->OnSettle(nullptr);
    // The list was copied earlier, so this pointer is still good after settling, but it must not
    // be used once the object is destroyed.
    animals[1]->Owner().Destroy();
    Step(70);
    EXPECT_EQ(spawnerPtr->Animals().size(), 3u);
    EXPECT_FALSE(storagePtr->HasAvailable());
}

namespace {

// Two meadows that both hold foxes, each with its spawner and release pad.
struct Meadow {
    // These pointers own nothing. They are null until Make fills them, and the components live in
    // the world.
    game::AnimalsSpawner* Spawner = nullptr;
    game::WildAnimalsMonitor* Monitor = nullptr;
    game::TriggerListener* ReleasePad = nullptr;
};

struct TwoMeadows : AnimalsWorld {
    game::AnimalsSpawnerSettings settings{1, {0.1f, 0.1f}, {100.0f, 100.0f}};
    game::WildAnimalsData data;
    Meadow west, east;

    TwoMeadows() {
        opened.Animals = {AnimalType::Fox};
        data.Animals.push_back(
            {AnimalType::Fox,
             {"Fox", [](SceneObject& o) { o.AddComponent<game::WildAnimal>().Type = AnimalType::Fox; }}});
        game::ServiceLocator::Initialize(world);
        // Both meadows list Fox, so the kind alone cannot tell where a fox belongs. Their centres
        // are 40 apart and the zones 10 wide, so the two areas do not overlap.
        west = Make("West", {-20, 0, 0}, {AnimalType::Fox, AnimalType::Wolf});
        east = Make("East", {20, 0, 0}, {AnimalType::Fox, AnimalType::Lion});
    }
    Meadow Make(const std::string& name, const Vector3& at, std::vector<AnimalType> kinds) {
        engine::World::BuildScope scope(world);
        auto& area = world.CreateObject(name);
        area.GetTransform().SetPosition(at);
        auto& zone = area.AddComponent<engine::BoxCollider>();
        zone.Size = {10, 2, 10};
        Meadow m;
        m.Monitor = &area.AddComponent<game::WildAnimalsMonitor>();
        m.Monitor->Setup(nullptr, nullptr, opened);
        auto& spawned = world.CreateObject("Animals", &area.GetTransform());
        auto& storage = spawned.AddComponent<game::AnimalSpawnPointsStorage>();
        storage.SetOpenedAnimalsData(opened);
        // A single point limits a meadow to one fox at a time, which is why the test can take the
        // front of each spawner's list as that meadow's fox.
        storage.Points.emplace_back(world.CreateObject("Spot", &spawned.GetTransform())
                                        .AddComponent<game::AnimalSpawnPoint>(AnimalType::Fox));
        auto& factory = area.AddComponent<game::AnimalFactory>();
        factory.Setup(zone, storage, *m.Monitor, data);
        auto& pad = world.CreateObject("ReleasePad", &area.GetTransform());
        pad.AddComponent<engine::BoxCollider>().IsTrigger = true;
        m.ReleasePad = &pad.AddComponent<game::TriggerListener>();
        m.Spawner = &area.AddComponent<game::AnimalsSpawner>();
        game::AnimalsSpawner::References refs;
        refs.AnimalTypes = std::move(kinds);
        refs.Factory = &factory;
        refs.SpawnPoints = &storage;
        // This ties the pad to one spawner. Each meadow gets its own pad here, and the test tells
        // the two apart by it.
        refs.ReleaseZone = m.ReleasePad;
        refs.Settings = &settings;
        m.Spawner->SetReferences(refs);
        return m;
    }
};

} // namespace

// A pad takes back only the animals of its own meadow: let go elsewhere, a fox would walk right across the
// park to the meadow it belongs to.
TEST_F(TwoMeadows, AReleasePadTakesBackOnlyTheAnimalsOfItsOwnMeadow) {
    Step();
    ASSERT_EQ(west.Spawner->Animals().size(), 1u);
    ASSERT_EQ(east.Spawner->Animals().size(), 1u);
    game::WildAnimal& westFox = *west.Spawner->Animals().front();
    game::WildAnimal& eastFox = *east.Spawner->Animals().front();
    game::HeroLeader* leader = nullptr;
    engine::Collider* body = nullptr;
    {
        engine::World::BuildScope scope(world);
        auto& keeper = world.CreateObject("Keeper");
        // The collider sits on the same object as the leader added below. A pad is handed only
        // this collider, so the leader has to be reached through it.
        body = &keeper.AddComponent<engine::SphereCollider>();
        body->IsTrigger = true;
        auto& follow =
            world.CreateObject("Follow", &keeper.GetTransform()).AddComponent<game::DefaultPointsStorage>();
        for (int i = 0; i < 3; ++i)
            follow.AddPoint(world.CreateObject("F").AddComponent<game::Point>());
        leaderSettings.AnimalsAmount = 3;
        leader = &keeper.AddComponent<game::HeroLeader>();
        leader->Setup(leaderSettings, follow);
    }
    for (game::WildAnimal* fox : {&westFox, &eastFox}) {
        // The catch is finished by hand, before the fox joins the line. A caught fox is no longer
        // in its monitor's list, so a count of 1 later can only mean that it was given back.
        fox->OnFinishCatching();
        leader->PickUp(*fox);
    }
    EXPECT_EQ(west.Monitor->Animals().size(), 0u);

    // The pad is called directly, with no movement or physics. The west fox was picked up first
    // and heads the line, so a pad that took the first follower, or the first Fox, would take the
    // wrong one here.
    east.ReleasePad->OnTriggerEnter(*body);
    ASSERT_EQ(leader->Count(), 1) << "the east fox goes back";
    EXPECT_EQ(leader->Animals().front(), &westFox) << "the west fox stays in the line";
    EXPECT_TRUE(westFox.IsCaught());
    EXPECT_FALSE(eastFox.IsCaught());
    EXPECT_EQ(east.Monitor->Animals().size(), 1u);
    EXPECT_EQ(west.Monitor->Animals().size(), 0u);
    // The keeper leaves the east pad before entering the west one, as on a real walk between them.
    east.ReleasePad->OnTriggerExit(*body);

    // The same keeper now gives up the fox that the other pad refused, so the refusal came from
    // the pad and not from the state of the fox or the leader.
    west.ReleasePad->OnTriggerEnter(*body);
    EXPECT_EQ(leader->Count(), 0);
    EXPECT_FALSE(westFox.IsCaught());
    EXPECT_EQ(west.Monitor->Animals().size(), 1u);
}
