/*
 * Checks how a building turns opened animal kinds into rooms and buy places, and then how a single
 * fox room starts, counts, saves and shows its animals. The first fixture fills plain data tables,
 * wires a controller to them in Build and lets it act during Step, and its tests read the outcome
 * from the building's room list and the controller's place list. The second fixture wires one room
 * by hand to an in-memory store and feeds it by sending a leader's body into its settle zone. In
 * both, tables and saved values go in first, then the objects are built, then frames run. A small
 * visitor component closes the set by counting what a door does.
 */
#include "game/GameTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "engine/ui/Text.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettlerSettings.h"
#include "game/BuildingCode/AnimalRoomCode/RoomAnimalsCounterUI.h"
#include "game/BuildingCode/AnimalRoomCode/RoomDoorZone.h"
#include "game/BuildingCode/AnimalRoomCode/UnknownAnimalRoomVisualizer.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/Data/AnimalTypeToRoomTypeData.h"
#include "game/BuildingCode/Data/RoomsData.h"
#include "game/BuildingCode/RoomsProgressController.h"
#include "game/BuyCode/RoomBuyPlace.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/TypeTranslators/RoomSizeTypeToGameTargetData.h"
#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTargetData.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitLeader.h"

#include <string>
#include <vector>

namespace {

using game::AnimalRoomType;
using game::AnimalType;
using game::GameTargetType;

// The building with its rooms progress controller, a fox room, a wolf room and a room that three kinds
// share; the rooms are bare (no scaler, no settler), the buy places carry no zone.
struct RoomsProgressTest : gametest::GameWorldFixture {
    // The controller and the buy places get raw pointers to these tables, so the tables live in
    // the fixture and must outlast each scene that is built on them. A test changes them in place
    // to play the part of a save or of the player's progress.
    game::OpenedAnimalsData opened;
    game::RoomsData rooms;
    game::RoomBuyPlacesData buyPlaces;
    game::AnimalTypeToRoomTypeData kinds;
    game::RoomTypeToGameTargetData roomTargets;
    game::RoomSizeTypeToGameTargetData sizeTargets;
    game::GameLoop loop;
    game::Building* building = nullptr;
    game::RoomsProgressController* controller = nullptr;
    int controllerInitialized = 0, buildingInitialized = 0;

    // Fills the tables but builds nothing, so that a test can still put its saved kinds into
    // `opened` before it calls Build. Kinds added with Add after the first Step count as newly
    // opened instead.
    RoomsProgressTest() {
        OpenScene();
        kinds.Data = {{AnimalType::Fox, AnimalRoomType::FoxRoom},
                      {AnimalType::Wolf, AnimalRoomType::WolfRoom},
                      {AnimalType::Pikachu, AnimalRoomType::PokemonRoom},
                      {AnimalType::Squirtle, AnimalRoomType::PokemonRoom},
                      {AnimalType::Charmander, AnimalRoomType::PokemonRoom}};
        // Rooms are laid out 10 apart, in the order of the list: fox at (0, 0, 10), wolf at (10,
        // 0, 10), the shared room at (20, 0, 10), all turned by 90 degrees. The buy place test
        // reads these numbers back.
        float x = 0;
        for (AnimalRoomType type :
             {AnimalRoomType::FoxRoom, AnimalRoomType::WolfRoom, AnimalRoomType::PokemonRoom}) {
            // The reverse lookup gives one kind for the fox and wolf rooms and three for the
            // shared one. The list is copied into the lambda below, together with the type,
            // because that lambda is stored in the table and runs after this loop's locals are
            // gone.
            const std::vector<AnimalType> accepted = kinds.GetAnimalTypes(type);
            rooms.Rooms.push_back({type,
                                   {std::string(game::ToString(type)),
                                    [type, accepted](engine::SceneObject& root) {
                                        auto& room = root.AddComponent<game::AnimalRoom>();
                                        room.RoomType = type;
                                        room.SettleAnimalTypes = accepted;
                                    }},
                                   {x, 0, 10},
                                   {0, 90, 0}});
            x += 10;
            // The last branch takes whatever is neither fox nor wolf, so another room kind added
            // to the list above needs its own branch here, or it would share the target of the
            // pokemon room.
            roomTargets.Data.push_back({type, type == AnimalRoomType::FoxRoom ? GameTargetType::FoxRoom
                                              : type == AnimalRoomType::WolfRoom
                                                  ? GameTargetType::WolfRoom
                                                  : GameTargetType::PokemonRoom});
            sizeTargets.Data.push_back({type, GameTargetType::None});
        }
        // The wolf room's place stands apart from the room; the others stand where their room will.
        for (AnimalRoomType type :
             {AnimalRoomType::FoxRoom, AnimalRoomType::WolfRoom, AnimalRoomType::PokemonRoom})
            buyPlaces.Data.push_back({type,
                                      100,
                                      {"BuyPlace",
                                       [this](engine::SceneObject& root) {
                                           // The lambda captures the fixture itself, not copies,
                                           // so a place made later sees the kinds opened up to
                                           // that moment.
                                           auto& place = root.AddComponent<game::RoomBuyPlace>();
                                           place._openedAnimalsData = &opened;
                                           place._animalTypeToRoomTypeData = &kinds;
                                       }},
                                      type == AnimalRoomType::WolfRoom,
                                      {3, 0, -4}});
        // The middle target has no entry in `roomTargets`, which gives the buy place test a
        // stretch with no room on sale. The queue is set before the reset, and the loop then
        // stands at FoxRoom.
        loop.TargetsQueue = {GameTargetType::FoxRoom, GameTargetType::CatchAnimal, GameTargetType::WolfRoom};
        loop.ResetProgress();
    }

    // Wires a fresh building and controller into the current scene. Everything, including the two
    // subscriptions, is done inside the build scope and before the caller's first Step, so a
    // report made during that Step is counted. It may be called again after another OpenScene;
    // `building` and `controller` then point to the newest pair.
    void Build() {
        engine::World::BuildScope scope(world);
        engine::SceneObject& b = world.CreateObject("Building");
        building = &b.AddComponent<game::Building>();
        engine::SceneObject& c = world.CreateObject("Rooms", &b.GetTransform());
        // The offset keeps local and world coordinates apart. With the building at the origin,
        // something put at world z 10 under this object would read local z 5, so a mix-up of the
        // two spaces shows in the position checks.
        c.GetTransform().SetLocalPosition({0, 0, 5});
        controller = &c.AddComponent<game::RoomsProgressController>();
        controller->_building = *building;
        controller->_openedAnimalsData = &opened;
        controller->_roomsData = &rooms;
        controller->_roomBuyPlacesData = &buyPlaces;
        controller->_animalTypeToRoomTypeData = &kinds;
        controller->_roomTypeToGameTargetData = &roomTargets;
        controller->_roomSizeTypeToGameTargetData = &sizeTargets;
        controller->_gameLoop = &loop;
        // Building and controller refer to each other, so both ends have to be set; the
        // controller's end is set above.
        building->_roomsProgressController = *controller;
        controller->Initialized.Subscribe([this] { ++controllerInitialized; });
        building->Initialized.Subscribe([this] { ++buildingInitialized; });
    }

    // Kinds as names, in the order the rooms were added, so that a failed comparison prints
    // readable text. Each entry is dereferenced unchecked: call it only while the listed rooms are
    // alive.
    std::vector<std::string> RoomKinds() const {
        std::vector<std::string> out;
        for (const auto& r : building->Rooms)
            out.emplace_back(game::ToString(r->RoomType));
        return out;
    }
    // The same for the places on sale. An empty result means that the controller currently offers
    // no room.
    std::vector<std::string> PlaceKinds() const {
        std::vector<std::string> out;
        for (const game::RoomBuyPlace* p : controller->BuyPlaces())
            out.emplace_back(game::ToString(p->RoomType()));
        return out;
    }
};

// The saved kinds make their rooms at start, once per room kind, whatever the save repeats or shares.
TEST_F(RoomsProgressTest, SavedKindsMakeOneRoomPerRoomKindAtStart) {
    // `rooms` is in the order in which a room kind first turns up in `saved`. For Squirtle, Fox,
    // Pikachu: Squirtle brings PokemonRoom, Fox brings FoxRoom, and Pikachu maps to PokemonRoom
    // again and adds nothing, which leaves two rooms for three kinds.
    struct Case {
        std::vector<AnimalType> saved;
        std::vector<std::string> rooms;
    };
    const std::vector<Case> cases{
        {{}, {}},
        {{AnimalType::Fox}, {"FoxRoom"}},
        {{AnimalType::Fox, AnimalType::Fox}, {"FoxRoom"}},
        {{AnimalType::Squirtle, AnimalType::Fox, AnimalType::Pikachu}, {"PokemonRoom", "FoxRoom"}},
        {{AnimalType::Wolf, AnimalType::Charmander, AnimalType::Wolf, AnimalType::Squirtle},
         {"WolfRoom", "PokemonRoom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rooms));
        // Both counters belong to the fixture and outlive the case, so without this reset the
        // second case would already see 2 where 1 is expected.
        controllerInitialized = buildingInitialized = 0;
        opened.Animals = c.saved;
        // The case's index, taken from its address, gives each scene its own name: Park0, Park1
        // and so on. This works because `c` is a reference into `cases`; a copy would have an
        // unrelated address.
        OpenScene("Park" + std::to_string(&c - cases.data()));
        Build();
        Step();
        EXPECT_EQ(RoomKinds(), c.rooms);
        for (const auto& r : building->Rooms) {
            EXPECT_TRUE(r->IsInitialized) << "started from the save before the building reports";
            EXPECT_EQ(r->Building.Get(), building);
            // Rooms hang under the controller's object, not directly under the building, so the
            // table's positions are relative to the controller.
            EXPECT_EQ(&r->GetTransform().Parent()->Owner(), &controller->Owner());
        }
        EXPECT_EQ(controllerInitialized, 1);
        EXPECT_EQ(buildingInitialized, 1);
        EXPECT_TRUE(building->IsInitialized());
    }
}

// The place of the current target's room appears where the table puts it; a target with no room kind
// gets none; a new target brings its place.
TEST_F(RoomsProgressTest, TheCurrentTargetsRoomGetsItsBuyPlace) {
    Build();
    Step();
    EXPECT_EQ(PlaceKinds(), (std::vector<std::string>{"FoxRoom"}));
    // This reference points into the place's own object, so it must not be read after the Destroy
    // below.
    const engine::Transform& fox = controller->BuyPlaces().front()->GetTransform();
    // The fox entry does not ask for a position of its own, so its (3, 0, -4) is ignored and the
    // position and turn come from the room table.
    EXPECT_EQ(fox.LocalPosition(), engine::Vector3(0, 0, 10)) << "where the room will stand";
    EXPECT_NEAR(fox.LocalEulerAngles().y, 90.0f, 1e-3f);

    // Nothing is paid in this test, so the fox place is removed by hand. The list checked after
    // the next target must then be empty: the fox place has gone and no other has come.
    controller->BuyPlaces().front()->Owner().Destroy();
    Step();
    loop.SetNextTarget(); // CatchAnimal: no room of that target
    Step();
    EXPECT_TRUE(PlaceKinds().empty());
    loop.SetNextTarget(); // WolfRoom, with a place of its own position
    Step();
    ASSERT_EQ(PlaceKinds(), (std::vector<std::string>{"WolfRoom"}));
    // The wolf entry has its own-position flag set, so the place stands at (3, 0, -4) although the
    // room itself would stand at (10, 0, 10).
    EXPECT_EQ(controller->BuyPlaces().front()->GetTransform().LocalPosition(), engine::Vector3(3, 0, -4));
}

// Paying a room opens every kind of it; the controller makes the room of a newly opened kind once, as a
// new room, even when one of its kinds was opened before (the opened list then holds it twice).
TEST_F(RoomsProgressTest, NewlyOpenedKindsMakeTheirRoomOnce) {
    opened.Animals = {AnimalType::Squirtle};
    Build();
    Step();
    ASSERT_EQ(RoomKinds(), (std::vector<std::string>{"PokemonRoom"}));
    // Opens all three kinds in one go with no Step in between, the way a paid room does. Squirtle
    // is among them although it is already in the list.
    for (AnimalType kind : kinds.GetAnimalTypes(AnimalRoomType::PokemonRoom))
        opened.Add(kind);
    Step();
    EXPECT_EQ(RoomKinds(), (std::vector<std::string>{"PokemonRoom"}));
    // One saved kind plus three added ones makes four entries. Add does not drop the repeated
    // Squirtle, so it is the making of rooms that has to cope with duplicates.
    EXPECT_EQ(opened.Animals.size(), 4u);

    opened.Add(AnimalType::Wolf);
    Step();
    EXPECT_EQ(RoomKinds(), (std::vector<std::string>{"PokemonRoom", "WolfRoom"}));
    // The wolf room was added last, so `back()` is the new one.
    EXPECT_TRUE(building->Rooms.back()->IsInitialized) << "a new room starts at once";
    EXPECT_EQ(controllerInitialized, 1) << "the controller reports once, for the saved rooms only";
}

// A room's own parts: its start-up runs once, its counts are saved per kind (a removed last animal
// leaves a 0), the counter shows count/size, the door greets each visitor once, and the unknown look
// gives way to the known one at the first settled animal, for good.
struct AnimalRoomTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    game::RoomsSizeData sizes;
    game::AnimalRoomScalerSettings scalerSettings;
    game::AnimalRoomSettlerSettings settlerSettings;
    game::BringingAnimalsData bringing;
    game::LeaderSettings leaderSettings;
    game::Building* building = nullptr;
    game::AnimalRoom* room = nullptr;
    engine::Text* counter = nullptr;
    game::UnknownAnimalRoomVisualizer* visualizer = nullptr;
    engine::SceneObject *unknownLook = nullptr, *knownLook = nullptr;
    int settledEvents = 0;

    AnimalRoomTest() {
        OpenScene();
        // The room starts at size 4 and can grow to 6; the counter texts "3/4" and "3/6" below
        // come from these two entries.
        sizes.Data.push_back({AnimalRoomType::FoxRoom, {{4, 0}, {6, 50}}});
        scalerSettings.SizeData = &sizes;
        settlerSettings.SettleDelay = 0.5f;
        settlerSettings.AnimalJumpSettings = {1.0f, 0.2f, 1, engine::Ease::Linear};
        settlerSettings.BringingAnimalsData = &bringing;
        // Matches the eight follow points that Leader creates, so each animal of a full line has a
        // point. Change the two together.
        leaderSettings.AnimalsAmount = 8;
        for (AnimalType kind : {AnimalType::Fox, AnimalType::Wolf})
            bringing.AnimalTemplates.push_back(
                {kind, {std::string(game::ToString(kind)), [kind](engine::SceneObject& o) {
                            // `kind` is captured by value because the template is stored and used
                            // after the loop has moved on.
                            auto& a = o.AddComponent<game::SettledAnimal>();
                            a.Type = kind;
                            a.SetEnabled(false);
                        }}});
    }

    // Builds the room with all its parts but does not start it: each test calls Init itself, with
    // true when the store was filled beforehand and false for a fresh room. Values that the room
    // should find at its start must be in `store` before that.
    void MakeRoom() {
        engine::World::BuildScope scope(world);
        building = &world.CreateObject("Building").AddComponent<game::Building>();
        engine::SceneObject& root = world.CreateObject("FoxRoom");
        room = &root.AddComponent<game::AnimalRoom>();
        room->RoomType = AnimalRoomType::FoxRoom;
        room->SettleAnimalTypes = {AnimalType::Fox, AnimalType::Wolf};
        room->_store = &store;
        auto& scaler = root.AddComponent<game::AnimalRoomScaler>();
        scaler._animalRoom = *room;
        scaler._settings = &scalerSettings;
        scaler._store = &store;
        room->Scaler = scaler;
        auto& points = world.CreateObject("SettlePoints", &root.GetTransform())
                           .AddComponent<game::DefaultPointsStorage>();
        // Six points, one for each animal of the largest size. They run from x -2.5 to 2.5 and so
        // stay within the half width of 3 of the room zone below.
        for (int i = 0; i < 6; ++i) {
            auto& p = world.CreateObject("P", &points.GetTransform());
            p.GetTransform().SetLocalPosition({static_cast<float>(i) - 2.5f, 0, 1});
            points.AddPoint(p.AddComponent<game::Point>());
        }
        room->SettlePoints = points;
        auto& zone = world.CreateObject("RoomZone", &root.GetTransform()).AddComponent<engine::BoxCollider>();
        zone.IsTrigger = true;
        zone.Size = {6, 2, 6};
        room->RoomZoneCollider = zone;
        auto& settler = root.AddComponent<game::AnimalRoomSettler>();
        settler._animalRoom = *room;
        settler._settings = &settlerSettings;
        // The listener gets no collider of its own. Visitors do not reach it through physics here;
        // Enter calls it directly.
        settler._settleZone =
            world.CreateObject("SettleZone", &root.GetTransform()).AddComponent<game::TriggerListener>();
        room->Settler = settler;
        counter = &world.CreateObject("Counter", &root.GetTransform()).AddComponent<engine::Text>();
        auto& label = root.AddComponent<game::RoomAnimalsCounterUI>();
        label._room = *room;
        label._field = *counter;
        unknownLook = &world.CreateObject("Crate", &root.GetTransform());
        knownLook = &world.CreateObject("Badge", &root.GetTransform());
        visualizer = &root.AddComponent<game::UnknownAnimalRoomVisualizer>();
        visualizer->_animalRoom = *room;
        visualizer->_store = &store;
        visualizer->_closedUniqObjs.emplace_back(*unknownLook);
        visualizer->_openedUniqObjs.emplace_back(*knownLook);
        settler.AnimalSettled.Subscribe([this](game::AnimalRoom&) { ++settledEvents; });
        building->AddRoom(*room);
    }

    // Makes a keeper with the given animals in line, in the order of the list. Setup has to come
    // before the first PickUp, as it hands over the settings and the follow points. The box
    // collider is what Enter later presents to the settle zone.
    game::UnitLeader& Leader(std::vector<AnimalType> line) {
        engine::World::BuildScope scope(world);
        engine::SceneObject& unit = world.CreateObject("Keeper");
        auto& body = unit.AddComponent<engine::BoxCollider>();
        body.IsTrigger = true;
        auto& points =
            world.CreateObject("Follow", &unit.GetTransform()).AddComponent<game::DefaultPointsStorage>();
        for (int i = 0; i < 8; ++i)
            points.AddPoint(world.CreateObject("F", &points.GetTransform()).AddComponent<game::Point>());
        auto& leader = unit.AddComponent<game::UnitLeader>();
        leader.Setup(leaderSettings, points);
        for (AnimalType kind : line) {
            auto& animal =
                world.CreateObject(std::string(game::ToString(kind))).AddComponent<game::SettledAnimal>();
            animal.Type = kind;
            animal.SetEnabled(false);
            leader.PickUp(animal);
        }
        return leader;
    }
    // Stands in for the keeper walking in, so no frame has to pass before the settler reacts. The
    // leader must carry a collider, since the result of the lookup is dereferenced unchecked.
    void Enter(game::UnitLeader& leader) {
        room->Settler->_settleZone->OnTriggerEnter(*leader.Owner().GetComponent<engine::Collider>());
    }
    // True only when the badge is on and the crate is off. A false result may also mean that both
    // or neither are shown, so the test of the unknown look checks the crate separately.
    bool ShowsKnown() const { return knownLook->ActiveSelf() && !unknownLook->ActiveSelf(); }
};

// Both kinds of a shared room come back: the first kind re-created does not wipe the second one's count.
TEST_F(AnimalRoomTest, StartsOnceAndReCreatesTheSavedAnimalsOnceTheWalkableAreaIsReady) {
    // Saved counts have one key per room and animal kind: the room's kind, "_animals_", the
    // animal's kind.
    store.Save("FoxRoom_animals_Fox", std::int32_t{2});
    store.Save("FoxRoom_animals_Wolf", 0.5f); // read as a number: half an animal is one more
    auto& nav = world.CreateObject("NavMesh").AddComponent<game::NavMeshService>();
    game::ServiceLocator::Initialize(world);
    MakeRoom();
    int completed = 0, initialized = 0;
    room->Initialized.Subscribe([&](game::AnimalRoom&) { ++initialized; });
    room->Init(true, *building, [&] { ++completed; });
    // The second call's callback is dropped, not run at once, so a caller must not wait for it
    // when the room has already started.
    room->Init(true, *building, [&] { ++completed; });
    EXPECT_EQ(completed, 1) << "a second start does nothing";
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(room->IsInitialized);
    EXPECT_EQ(room->Count(), 0) << "no walkable area yet: the animals wait for it";
    // The bake alone releases the waiting animals: with no Step in between, the count goes from 0
    // to 2 foxes and 1 wolf. The counter text is read after a Step and shows those 3 of 4 places.
    nav.ReBake();
    EXPECT_EQ(room->Count(AnimalType::Fox), 2);
    EXPECT_EQ(room->Count(AnimalType::Wolf), 1);
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Wolf"), 1) << "saved back as a whole count";
    EXPECT_EQ(settledEvents, 0) << "loading is not settling: no target or first-animal look moves";
    EXPECT_FALSE(store.Exists(game::UnknownAnimalRoomVisualizer::SaveKey));
    for (const auto& a : room->SettledAnimals) {
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->Available());
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(a->Owner().Name().rfind("Settled-", 0), 0u);
    }
    Step();
    EXPECT_EQ(counter->Value(), "3/4");
}

TEST_F(AnimalRoomTest, CountsAreSavedPerKindAndTheCounterFollowsCountAndSize) {
    MakeRoom();
    room->Init(false, *building, {});
    Step();
    EXPECT_EQ(counter->Value(), "0/4");
    game::UnitLeader& keeper = Leader({AnimalType::Fox, AnimalType::Wolf, AnimalType::Fox});
    Enter(keeper);
    // Three animals at a delay of 0.5 s each take at most 1.5 s, so 1.6 s is enough for the whole
    // line. Raise it if the line or the delay grows.
    Step(static_cast<int>(1.6f / Frame));
    EXPECT_EQ(room->Count(), 3);
    EXPECT_EQ(counter->Value(), "3/4");
    // The second size entry, 6. The label changes without a Step, so it reacts to the growth
    // itself and not to the next frame.
    room->Scaler->IncreaseSize(sizes.Data[0].Data[1]);
    EXPECT_EQ(counter->Value(), "3/6");
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Fox"), 2);
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Wolf"), 1);

    game::SettledAnimal* wolf = nullptr;
    for (const auto& a : room->SettledAnimals)
        if (a->Type == AnimalType::Wolf) wolf = a.Get();
    ASSERT_NE(wolf, nullptr);
    // Taking the animal lowers the room's count at once but leaves the save alone. In between, the
    // room holds no wolf while the save still says 1, so a start from that save would bring the
    // wolf back.
    room->Settler->TakeAnimal(*wolf);
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Wolf", -1), 1) << "saved as the room's until it is paid for";
    EXPECT_EQ(counter->Value(), "2/6");
    int paid = 0;
    room->CompleteSale(AnimalType::Wolf, [&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(store.Exists("FoxRoom_animals_Wolf"));
    // The default of -1 tells a stored 0 from an absent key, which a default of 0 would hide.
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Wolf", -1), 0) << "the last of a kind leaves a 0";
    // A second sale with no wolf left still runs its callback, and the saved count stops at 0 and
    // does not become -1.
    room->CompleteSale(AnimalType::Wolf, [&] { ++paid; });
    EXPECT_EQ(paid, 2) << "a price without a carried animal is still paid";
    EXPECT_EQ(store.LoadInt("FoxRoom_animals_Wolf", -1), 0) << "and counted off nothing";
}

TEST_F(AnimalRoomTest, TheUnknownLookGivesWayAtTheFirstSettledAnimalForGood) {
    MakeRoom();
    room->Init(false, *building, {});
    Step();
    EXPECT_FALSE(ShowsKnown());
    EXPECT_TRUE(unknownLook->ActiveSelf());
    game::UnitLeader& keeper = Leader({AnimalType::Fox});
    Enter(keeper);
    // No Step has run since Enter, so the look changes with the first animal's departure, before
    // it has arrived in the room.
    EXPECT_TRUE(ShowsKnown()) << "as soon as the animal leaves the line";
    EXPECT_TRUE(store.Exists(game::UnknownAnimalRoomVisualizer::SaveKey));
    // These frames let the fox finish settling. Without them `front()` below could be called on an
    // empty list.
    Step(60);
    room->Settler->TakeAnimal(*room->SettledAnimals.front().Get());
    EXPECT_TRUE(ShowsKnown()) << "an empty room does not go back to the crate";
}

TEST_F(AnimalRoomTest, ASavedFirstAnimalShowsTheKnownLookFromTheStart) {
    // The key goes in before the room is built. No animal is saved or settled here, so the key
    // alone has to bring up the known look.
    store.Save(game::UnknownAnimalRoomVisualizer::SaveKey, true);
    MakeRoom();
    room->Init(true, *building, {});
    Step();
    EXPECT_TRUE(ShowsKnown());
}

// Counts each call and has no guard of its own, so a second greeting would show as 2. Greeting
// once is therefore up to the door and the visitor's `EnteredRoom` mark.
struct DoorVisitor : engine::Component, game::IRoomDoorVisitor {
    int entered = 0;
    void OnRoomEnter() override { ++entered; }
};

TEST_F(AnimalRoomTest, TheDoorGreetsEachVisitorOnce) {
    game::TriggerListener* zone = nullptr;
    engine::Collider *bodyA = nullptr, *bodyB = nullptr, *bodyK = nullptr;
    DoorVisitor *visitorA = nullptr, *visitorB = nullptr;
    {
        engine::World::BuildScope scope(world);
        engine::SceneObject& door = world.CreateObject("Door");
        zone = &door.AddComponent<game::TriggerListener>();
        door.AddComponent<game::RoomDoorZone>()._zone = *zone;
        engine::SceneObject& a = world.CreateObject("A");
        bodyA = &a.AddComponent<engine::BoxCollider>();
        visitorA = &a.AddComponent<DoorVisitor>();
        engine::SceneObject& b = world.CreateObject("B");
        bodyB = &b.AddComponent<engine::BoxCollider>();
        visitorB = &b.AddComponent<DoorVisitor>();
        // The keeper has a body but no visitor component, so the door must let it pass without
        // greeting anyone.
        bodyK = &world.CreateObject("Keeper").AddComponent<engine::BoxCollider>();
    }
    Step();
    // A comes in twice with an exit in between, so its second visit is a true re-entry and must
    // still not count. B comes after A and is greeted all the same, which shows that the mark
    // belongs to the visitor and not to the door.
    for (engine::Collider* body : {bodyA, bodyB, bodyA, bodyK}) {
        zone->OnTriggerEnter(*body);
        zone->OnTriggerExit(*body);
    }
    EXPECT_EQ(visitorA->entered, 1);
    EXPECT_TRUE(visitorA->EnteredRoom);
    EXPECT_EQ(visitorB->entered, 1);
}

} // namespace
