// What stands beside or inside a room: the watcher that waits for a room of its kind, and the fitter that
// keeps a room's wander zone to the floor of the size look that is on.
#include "../GameTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/RoomZoneFitter.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/RoomKindWatcher.h"

#include <vector>

namespace {

struct RoomPiecesTest : gametest::GameWorldFixture {
    game::Building* building = nullptr;
    std::vector<game::AnimalRoomType> found;

    void SetUp() override {
        OpenScene();
        building = &world.CreateObject("Building").AddComponent<game::Building>();
    }
    game::AnimalRoom& Room(game::AnimalRoomType type) {
        auto& room = world.CreateObject("Room").AddComponent<game::AnimalRoom>();
        room.RoomType = type;
        return room;
    }
    game::RoomKindWatcher& Watcher(game::AnimalRoomType type) {
        auto& watcher = world.CreateObject("Watcher").AddComponent<game::RoomKindWatcher>();
        watcher.SetReferences({building, type, [this](game::AnimalRoom& r) { found.push_back(r.RoomType); }});
        // Enabled after its references, as a template builds it.
        watcher.Owner().SetActive(false);
        watcher.Owner().SetActive(true);
        return watcher;
    }
};

} // namespace

TEST_F(RoomPiecesTest, AWatcherCallsOnceForTheFirstRoomOfItsKind) {
    using T = game::AnimalRoomType;
    // A room rebuilt from the saves is there before the watcher.
    building->AddRoom(Room(T::FoxRoom));
    building->AddRoom(Room(T::LionRoom));
    Watcher(T::LionRoom);
    EXPECT_EQ(found, std::vector<T>{T::LionRoom});
    // Another room of the kind, or switching off and on, calls no more.
    building->AddRoom(Room(T::LionRoom));
    EXPECT_EQ(found.size(), 1u);

    // A room bought later is found when it comes; other kinds are not.
    found.clear();
    game::RoomKindWatcher& later = Watcher(T::RhinoRoom);
    building->AddRoom(Room(T::WolfRoom));
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(later.HasFound());
    building->AddRoom(Room(T::RhinoRoom));
    EXPECT_EQ(found, std::vector<T>{T::RhinoRoom});
    EXPECT_TRUE(later.HasFound());
}

TEST_F(RoomPiecesTest, TheLookThatIsOnSetsTheWanderZone) {
    auto& zone = world.CreateObject("Zone").AddComponent<engine::BoxCollider>();
    auto& small = world.CreateObject("Small");
    auto& large = world.CreateObject("Large");
    small.AddComponent<game::RoomZoneFitter>().SetReferences({&zone, {2, 2, 3}});
    large.AddComponent<game::RoomZoneFitter>().SetReferences({&zone, {5, 2, 6}});
    small.SetActive(false);
    large.SetActive(false);

    small.SetActive(true);
    EXPECT_EQ(zone.Size, engine::Vector3(2, 2, 3));
    EXPECT_EQ(zone.Center, engine::Vector3(0, 1, 0)); // standing on the floor
    small.SetActive(false);
    large.SetActive(true);
    EXPECT_EQ(zone.Size, engine::Vector3(5, 2, 6));
}
