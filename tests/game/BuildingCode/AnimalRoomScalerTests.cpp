/*
 * Checks how a room's scaler picks its size, which look object is active at that size and how many
 * settle points are open. The fixture owns the size table, the settings and the store, because the
 * room and scaler hold pointers to them. A test calls MakeRoom to wire the objects and then Init,
 * which brings the scaler to the first size or the saved one; IncreaseSize moves it on from there.
 * A saved size has to be in the store before Init runs.
 */
#include "game/GameTestWorld.h"

#include "engine/platform/MemorySaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/Points/DefaultPointsStorage.h"

namespace {

// A fox room with sizes 4, 6, 8 and one look (with one settle place per animal) per size.
struct AnimalRoomScalerTest : gametest::GameWorldFixture {
    engine::MemorySaveStore store;
    game::RoomsSizeData sizes;
    game::AnimalRoomScalerSettings settings;
    game::AnimalRoom* room = nullptr;
    game::AnimalRoomScaler* scaler = nullptr;
    game::Building* building = nullptr;
    std::vector<engine::SceneObject*> looks;

    AnimalRoomScalerTest() {
        OpenScene();
        sizes.Data.push_back({game::AnimalRoomType::FoxRoom, {{4, 0}, {6, 100}, {8, 250}}});
        settings.SizeData = &sizes;
        settings.SpawnScaleSettings.Scale = {0.5f, 0.5f, 0.5f};
    }

    void MakeRoom() {
        engine::World::BuildScope scope(world);
        building = &world.CreateObject("Building").AddComponent<game::Building>();
        engine::SceneObject& root = world.CreateObject("FoxRoom");
        room = &root.AddComponent<game::AnimalRoom>();
        scaler = &root.AddComponent<game::AnimalRoomScaler>();
        room->Scaler = *scaler;
        room->_store = &store;
        room->SettlePoints = world.CreateObject("SettlePoints", &root.GetTransform())
                                 .AddComponent<game::DefaultPointsStorage>();
        scaler->_animalRoom = *room;
        scaler->_settings = &settings;
        scaler->_store = &store;
        scaler->_hasOpeningContent = true;
        // Each size gets only the points it adds over the one before: 4 for size 4, then 2 for
        // size 6 and 2 for size 8. The places open at size 8 are therefore the sum 4 + 2 + 2, not
        // the points of one entry.
        int previous = 0;
        for (int size : {4, 6, 8}) {
            game::RoomOpeningContent content;
            content.Size = size;
            engine::SceneObject& look =
                world.CreateObject("Size" + std::to_string(size), &root.GetTransform());
            looks.push_back(&look);
            content.Objects.emplace_back(look);
            for (int i = previous; i < size; ++i)
                content.Points.emplace_back(
                    world.CreateObject("P", &root.GetTransform()).AddComponent<game::Point>());
            previous = size;
            scaler->_openingContent.push_back(std::move(content));
        }
    }
    std::vector<bool> LooksOn() const {
        // Same order as the sizes, so {false, false, true} means that only the look of size 8 is
        // active.
        std::vector<bool> on;
        for (auto* l : looks)
            on.push_back(l->ActiveSelf());
        return on;
    }
};

TEST_F(AnimalRoomScalerTest, ANewRoomGrowsSizeBySizeAndSavesEachStep) {
    MakeRoom();
    bool done = false;
    // With false and an empty store the room takes the first entry of the table, size 4.
    room->Init(false, *building, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(room->IsInitialized);
    EXPECT_EQ(scaler->Size, 4);
    EXPECT_EQ(room->GetTransform().LocalScale(), engine::Vector3(0.5f));
    EXPECT_EQ(LooksOn(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(room->SettlePoints->Points.size(), 4u);
    EXPECT_FALSE(scaler->IsSizeMaxed());

    std::vector<std::pair<int, int>> changes;
    scaler->SizeChanged.Subscribe([&](int amount, int size) { changes.emplace_back(amount, size); });
    // GetNextRoomSizeData(4) yields the entry for 6, and the call with 6 yields the one for 8. The
    // result is dereferenced, so the size passed in must have a successor in the table.
    scaler->IncreaseSize(*sizes.Data[0].GetNextRoomSizeData(4));
    scaler->IncreaseSize(*sizes.Data[0].GetNextRoomSizeData(6));
    EXPECT_EQ(scaler->Size, 8);
    EXPECT_TRUE(scaler->IsSizeMaxed());
    EXPECT_EQ(store.LoadInt("FoxRoom_size"), 8);
    // The subscription came after Init, so the opening size 4 is not among the events.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 6}, {0, 8}}));
    EXPECT_EQ(LooksOn(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(room->SettlePoints->Points.size(), 8u);

    // A second start-up does nothing, and its completion is not called.
    bool again = false;
    room->Init(false, *building, [&] { again = true; });
    EXPECT_FALSE(again);
}

TEST_F(AnimalRoomScalerTest, ASavedSizeOpensTheLastLookAndThePlacesOfEverySizeUpToIt) {
    store.Save("FoxRoom_size", 8);
    MakeRoom();
    room->Init(true, *building, {});
    EXPECT_EQ(scaler->Size, 8);
    // Looks replace one another while points add up: one look is on, yet all 8 places are open.
    EXPECT_EQ(LooksOn(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(room->SettlePoints->Points.size(), 8u);
    EXPECT_TRUE(scaler->IsSizeMaxed());
}

TEST_F(AnimalRoomScalerTest, ASizeWithoutContentSwitchesEveryLookOff) {
    MakeRoom();
    room->Init(true, *building, {});
    // Size 5 has no entry in the opening content, so no look matches it and the 4 points opened at
    // start stay as they are.
    scaler->IncreaseSize({5, 10});
    EXPECT_EQ(LooksOn(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(room->SettlePoints->Points.size(), 4u);
}

} // namespace
