/*
 * Checks that a building wing shows its opened or closed object according to the store, and that
 * buying it switches the look and the save. MakeWing builds a wing with both objects as children
 * and points it at the fixture's store, so saved values must be written before the wing is made. A
 * wing that is not openable counts as open and leaves the store untouched, even when OnBought is
 * called.
 */
#include "game/GameTestWorld.h"

#include "engine/platform/MemorySaveStore.h"
#include "game/BuildingCode/BuildingRoom.h"

namespace {

struct BuildingRoomTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;

    game::BuildingRoom& MakeWing(game::BuildingRoomType type, bool openable) {
        engine::World::BuildScope scope(world);
        engine::SceneObject& root = world.CreateObject(std::string(game::ToString(type)));
        engine::SceneObject& opened = world.CreateObject("Opened", &root.GetTransform());
        engine::SceneObject& closed = world.CreateObject("Closed", &root.GetTransform());
        auto& wing = root.AddComponent<game::BuildingRoom>();
        wing.Type = type;
        wing._store = &store;
        wing._openable = openable;
        wing._openedRoom = opened;
        wing._closedRoom = closed;
        return wing;
    }
    // Both halves are needed: the opened object on and the closed one off.
    static bool ShowsOpen(const game::BuildingRoom& w) {
        return w._openedRoom->ActiveSelf() && !w._closedRoom->ActiveSelf();
    }
};

TEST_F(BuildingRoomTest, AWingStartsFromItsSavedState) {
    OpenScene();
    store.Save("building_room_RightRoom", true);
    auto& left = MakeWing(game::BuildingRoomType::LeftRoom, true);
    auto& right = MakeWing(game::BuildingRoomType::RightRoom, true);
    auto& main = MakeWing(game::BuildingRoomType::MainRoom, false);
    EXPECT_FALSE(left.IsOpen());
    EXPECT_FALSE(ShowsOpen(left));
    EXPECT_TRUE(store.Exists("building_room_LeftRoom")) << "the closed state is written at start";
    // The fallback is true, so a false result can only come from a value that was really written.
    EXPECT_FALSE(store.LoadBool("building_room_LeftRoom", true));
    EXPECT_TRUE(right.IsOpen());
    EXPECT_TRUE(ShowsOpen(right));
    EXPECT_TRUE(main.IsOpen());
    EXPECT_TRUE(ShowsOpen(main));
    EXPECT_FALSE(store.Exists("building_room_MainRoom")) << "a wing that cannot be bought keeps no save";

    left.OnBought();
    EXPECT_TRUE(ShowsOpen(left));
    EXPECT_TRUE(store.LoadBool("building_room_LeftRoom"));
    main.OnBought();
    EXPECT_FALSE(store.Exists("building_room_MainRoom"));
}

} // namespace
