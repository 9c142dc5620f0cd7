/*
 * Checks when the release activity sends the keeper to let animals go, which animal it names and
 * which pad it picks. The tests set up rooms with a known number of free places, put caught
 * animals in the keeper's line through a real leader, and ask for a proposal at a given keeper
 * position. The outcome turns on whether the rooms can take the line, the meadow each animal came
 * from and the distance to the pads.
 */
#include "bot/ReleaseActivity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/WildAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/Logic/NamedPlace.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/HeroCode/HeroLeader.h"
#include "game/Units/LeaderSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::AnimalType;

// Two meadows that both hold foxes, each with its release pad at its edge; rooms in between; the keeper
// leads animals caught in one meadow or the other.
struct ReleaseActivityTest : ::testing::Test {
    engine::World world{5};
    game::LeaderSettings leaderSettings;
    game::HeroLeader* leader = nullptr;
    bot::ReleaseActivity activity;
    const engine::Bounds west{{-30, 0, -20}, {16, 2, 16}};
    const engine::Vector3 westPad{-18, 0, -20};
    const engine::Bounds east{{30, 0, -20}, {16, 2, 16}};
    const engine::Vector3 eastPad{18, 0, -20};

    ReleaseActivityTest() {
        engine::World::BuildScope scope(world);
        Pad("ReleaseZone.WestMeadow", westPad);
        Pad("ReleaseZone.EastMeadow", eastPad);
        // A named place that is not a pad: a search that ignored the names could send the keeper
        // here.
        world.CreateObject("MenuSpot").AddComponent<game::NamedPlace>().Name = "MenuSpot";
        leaderSettings.AnimalsAmount = 3;
        auto& keeper = world.CreateObject("Keeper");
        auto& follow =
            world.CreateObject("Follow", &keeper.GetTransform()).AddComponent<game::DefaultPointsStorage>();
        // As many places as AnimalsAmount, because PickUp asserts that each follower gets one.
        for (int i = 0; i < 3; ++i)
            follow.AddPoint(world.CreateObject("F").AddComponent<game::Point>());
        leader = &keeper.AddComponent<game::HeroLeader>();
        leader->Setup(leaderSettings, follow);
    }
    ~ReleaseActivityTest() override { game::ServiceLocator::Clear(); }
    void Pad(const char* name, const engine::Vector3& at) {
        auto& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<game::NamedPlace>().Name = name;
    }
    // A room of `kind` standing at `size` with `held` animals in it.
    game::AnimalRoom& Room(AnimalType kind, int size, int held, bool initialized = true) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject("Room");
        auto& room = o.AddComponent<game::AnimalRoom>();
        room.SettleAnimalTypes = {kind};
        room.IsInitialized = initialized;
        auto& scaler = o.AddComponent<game::AnimalRoomScaler>();
        scaler.Size = size;
        room.Scaler = scaler;
        // The free places are size minus held: size 4 with 1 held leaves 3.
        for (int i = 0; i < held; ++i) {
            auto& animal = world.CreateObject("Settled").AddComponent<game::SettledAnimal>();
            animal.SetEnabled(false);
            room.AddAnimal(animal);
        }
        return room;
    }
    // An animal caught in `meadow`, now following the keeper.
    void Lead(AnimalType kind, const engine::Bounds& meadow) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject(std::string(game::ToString(kind)));
        auto& animal = o.AddComponent<game::WildAnimal>();
        animal.Type = kind;
        // The meadow passed here is the one the tests later expect the animal to be taken back to.
        animal.Initialize(meadow, nullptr);
        animal.OnFinishCatching();
        leader->PickUp(animal);
    }
    std::optional<bot::Intent> Propose(const engine::Vector3& keeper) {
        return activity.Propose(bot::View{world, keeper, 0, nullptr});
    }
};

TEST_F(ReleaseActivityTest, StaysQuietWhileNothingIsLedOrARoomCanTakeTheWholeLine) {
    // The three animals led below fill the line to its capacity of 3, yet two foxes and one wolf
    // all find a place, so a full line alone is no reason to release.
    Room(AnimalType::Fox, 4, 1);
    Room(AnimalType::Wolf, 2, 1);
    EXPECT_FALSE(Propose({0, 0, 0})) << "nothing led";
    Lead(AnimalType::Fox, west);
    Lead(AnimalType::Fox, east);
    Lead(AnimalType::Wolf, west);
    EXPECT_FALSE(Propose({0, 0, 0})) << "three free fox places and one wolf place take the full line";
}

TEST_F(ReleaseActivityTest, WalksWhatNoRoomCanTakeToThePadOfTheMeadowItWasCaughtIn) {
    // In the second case the keeper stands on the west side with a fox from the east, so the
    // expected east pad comes from the meadow and not from distance. In the last, the fox fits its
    // room but two wolves bring the line to 3 of 3, so a wolf goes to the west pad with the
    // full-line score.
    struct Case {
        const char* name;
        int foxPlaces;   // free places of the fox room (size 3); -1: the park has no fox room
        bool roomStands; // the fox room is initialised
        bool fromEast;   // the fox was caught in the east meadow
        int wolves;      // wolves led besides the fox (no room takes wolves)
        engine::Vector3 keeper;
        const char* label;
        bool eastPad;
        float score;
    };
    // clang-format off
    const Case cases[] = {
        {"no room of its kind", -1, true, false, 0, {0, 0, 0}, "let go Fox", false,
         bot::ReleaseActivity::SomeUnwantedScore},
        {"its room is full", 0, true, true, 0, {-20, 0, 0}, "let go Fox", true,
         bot::ReleaseActivity::SomeUnwantedScore},
        {"a room still being built counts for nothing", 3, false, true, 0, {0, 0, 0}, "let go Fox", true,
         bot::ReleaseActivity::SomeUnwantedScore},
        {"a full line that holds dead weight", 3, true, true, 2, {0, 0, 0}, "let go Wolf", false,
         bot::ReleaseActivity::FullLineScore},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Animals() returns its own vector, so Remove can change the leader's list during the
        // loop. Remove comes before Destroy because it reads the animal's follow point.
        for (game::Animal* a : leader->Animals()) {
            leader->Remove(*a);
            world.Destroy(a->Owner());
        }
        for (game::AnimalRoom* r : world.Scenes().FindAll<game::AnimalRoom>())
            world.Destroy(r->Owner());
        world.RunFrames(1, 1.0f / 60.0f);
        // Turns free places into held animals for a room of size 3: 0 free means 3 held, 3 free
        // means none, and -1 builds no room.
        if (c.foxPlaces >= 0) Room(AnimalType::Fox, 3, 3 - c.foxPlaces, c.roomStands);
        Lead(AnimalType::Fox, c.fromEast ? east : west);
        for (int i = 0; i < c.wolves; ++i)
            Lead(AnimalType::Wolf, west);
        const std::optional<bot::Intent> intent = Propose(c.keeper);
        ASSERT_TRUE(intent);
        EXPECT_EQ(intent->Label, c.label);
        ASSERT_TRUE(intent->Destination);
        EXPECT_EQ(*intent->Destination, c.eastPad ? eastPad : westPad);
        EXPECT_EQ(intent->Score, c.score);
    }
}

// No room exists for either animal, so both are up for release and distance decides. From (25, 0,
// 0) the east pad is about 21 units away and the west pad about 47; from (-25, 0, 0) it is the
// reverse. The wolf joined first, so the lion's win does not come from pick-up order.
TEST_F(ReleaseActivityTest, OfTwoMeadowsToGoBackToTheNearerPadComesFirst) {
    Lead(AnimalType::Wolf, west);
    Lead(AnimalType::Lion, east);
    std::optional<bot::Intent> intent = Propose({25, 0, 0});
    ASSERT_TRUE(intent && intent->Destination);
    EXPECT_EQ(intent->Label, "let go Lion");
    EXPECT_EQ(*intent->Destination, eastPad);
    intent = Propose({-25, 0, 0});
    ASSERT_TRUE(intent && intent->Destination);
    EXPECT_EQ(intent->Label, "let go Wolf");
    EXPECT_EQ(*intent->Destination, westPad);
}

TEST_F(ReleaseActivityTest, ALineWithoutAnyPadInTheParkWaits) {
    // Takes away the menu spot along with both pads, so no named place is left to walk to.
    for (game::NamedPlace* p : world.Scenes().FindAll<game::NamedPlace>())
        world.Destroy(p->Owner());
    world.RunFrames(1, 1.0f / 60.0f);
    Lead(AnimalType::Wolf, west);
    EXPECT_FALSE(Propose({0, 0, 0}));
}

} // namespace
