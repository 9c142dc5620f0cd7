#include "../ParkAtTarget.h"

#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/BuyCode/BuyZone.h"
#include "game/BuyCode/RoomSizeBuyPlace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::GameTargetType;

// The zoo's fox room has the sizes 3, 5 and 8 (5 costs 60); its save holds a size from another list.
struct SavedSizeCase {
    const char* name;
    int saved;
    int size;     // what the room has after the start
    int asks;     // what the size buy place asks, 0 when it is gone
    int nextSize; // after the place is paid, 0 when there is nothing to pay
};

struct SavedRoomSizeTest : gametest::ParkAtTargetFixture, ::testing::WithParamInterface<SavedSizeCase> {};

TEST_P(SavedRoomSizeTest, ASavedSizeTheListLacksBecomesTheNearestOneAndNoMoneyGoesForNothing) {
    const SavedSizeCase& c = GetParam();
    store.SaveEnumList("OpenedAnimalsData", std::vector<game::AnimalType>{game::AnimalType::Fox});
    store.Save("FoxRoom_size", c.saved);
    store.Save("room_size_to_pay_FoxRoom", 60);
    Start(GameTargetType::FoxRoomExtension, 1000);
    game::AnimalRoom* room = nullptr;
    for (const auto& r : world.Scenes().FindAll<game::Building>().front()->Rooms)
        if (r && r->RoomType == game::AnimalRoomType::FoxRoom) room = r.Get();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Scaler->Size, c.size);
    EXPECT_EQ(store.LoadInt("FoxRoom_size"), c.size) << "the save holds the size the room has";
    const auto warnings = std::count_if(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("FoxRoom_size") != std::string::npos;
    });
    EXPECT_EQ(warnings, c.saved == c.size ? 0 : 1);

    game::RoomSizeBuyPlace* place = nullptr;
    for (game::RoomSizeBuyPlace* p : world.Scenes().FindAll<game::RoomSizeBuyPlace>())
        if (p->_animalRoom.Get() == room && !p->Owner().IsDestroying()) place = p;
    if (c.asks == 0) {
        EXPECT_EQ(place, nullptr) << "a room at its largest size sells nothing";
        Step(2);
        EXPECT_TRUE(park->GameLoop.IsPassed(GameTargetType::FoxRoomExtension))
            << "a size target of a room already at its largest size counts as done";
        EXPECT_NE(park->GameLoop.CurrentTargetType, GameTargetType::FoxRoomExtension);
        return;
    }
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->Offered());
    EXPECT_EQ(place->Cost, c.asks);
    EXPECT_EQ(place->Zone()->ToPay(), c.asks);
    place->Zone()->SuccessfullyPaid.Raise();
    EXPECT_EQ(room->Scaler->Size, c.nextSize) << "what was paid for came";
}

INSTANTIATE_TEST_SUITE_P(FoxRoom, SavedRoomSizeTest,
                         ::testing::Values(SavedSizeCase{"BetweenTwoSizesTakesTheSmaller", 4, 3, 60, 5},
                                           SavedSizeCase{"BelowTheFirstSize", 1, 3, 60, 5},
                                           SavedSizeCase{"AListedSize", 3, 3, 60, 5},
                                           SavedSizeCase{"AboveTheLargestSize", 40, 8, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wolf room's sizes are on sale from the fox room's enlargement on; a player may buy them all before
// the wolf room's own enlargement comes up, and the park must still go on to its end.
struct RoomSizeTargetTest : gametest::ParkAtTargetFixture {};

TEST_F(RoomSizeTargetTest, ARoomGrownToItsLargestSizeBeforeItsTurnStrikesItsSizeTarget) {
    store.SaveEnumList("OpenedAnimalsData",
                       std::vector<game::AnimalType>{game::AnimalType::Fox, game::AnimalType::Wolf});
    Start(GameTargetType::DeerRoom, 100000);
    game::RoomSizeBuyPlace* place = nullptr;
    for (game::RoomSizeBuyPlace* p : world.Scenes().FindAll<game::RoomSizeBuyPlace>())
        if (p->_animalRoom && p->_animalRoom->RoomType == game::AnimalRoomType::WolfRoom) place = p;
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->Offered());
    place->Zone()->SuccessfullyPaid.Raise();
    Step(2);
    EXPECT_FALSE(park->GameLoop.IsPassed(GameTargetType::WolfRoomExtension)) << "one size is not all of them";
    ASSERT_FALSE(place->Owner().IsDestroying());
    place->Zone()->SuccessfullyPaid.Raise();
    Step(2);
    EXPECT_TRUE(park->GameLoop.IsPassed(GameTargetType::WolfRoomExtension));
    const auto& queue = park->GameLoop.CurrentTargetsQueue;
    EXPECT_EQ(std::count(queue.begin(), queue.end(), GameTargetType::WolfRoomExtension), 0);
    EXPECT_EQ(park->GameLoop.CurrentTargetType, GameTargetType::DeerRoom) << "the current target stays";
}

} // namespace
