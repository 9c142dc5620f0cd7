#include "../ParkAtTarget.h"

#include "content/AnimalContent.h"
#include "content/ParkContent.h"
#include "content/RoomTemplate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Animals/AnimalsSpawner.h"
#include "game/Animals/ShinyAnimalSpawner.h"
#include "game/Animals/Spawner.h"
#include "game/Animals/WildAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/Points/Point.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using game::GameTargetType;
using game::GameType;

// Both parks, every room and wing open, at the last target of the queue.
struct ParkLifeTest : gametest::ParkAtTargetFixture, ::testing::WithParamInterface<GameType> {
    // `tweak` changes the loaded content before the park starts.
    void OpenEverything(const std::function<void()>& tweak = {}) {
        parkType = GetParam();
        Start(GameTargetType::None, 0, [this, &tweak](std::vector<GameTargetType>& queue) {
            std::vector<game::AnimalType> kinds;
            for (const auto& room : content::ParkContent::Of(world)->Park(parkType).Rooms.Rooms)
                kinds.insert(kinds.end(), room.AnimalTypes.begin(), room.AnimalTypes.end());
            store.SaveEnumList("OpenedAnimalsData", kinds);
            store.Save("building_room_LeftRoom", true);
            store.Save("building_room_RightRoom", true);
            queue.push_back(GameTargetType::None); // the loop stands after its last target
            if (tweak) tweak();
        });
    }
    game::Building& TheBuilding() { return *world.Scenes().FindAll<game::Building>().front(); }
};

// A worker walks to its room's spot and stops short of it by its stopping distance, from whichever side it
// comes; its body must still be inside the settle zone, or the settler never takes its animals.
TEST_P(ParkLifeTest, EveryRoomsWorkerSpotLeavesAWorkerRoomOnItsSettlePad) {
    OpenEverything();
    int rooms = 0;
    for (const auto& ref : TheBuilding().Rooms) {
        game::AnimalRoom* room = ref.Get();
        ASSERT_TRUE(room && room->WorkerSettlePoint);
        engine::Transform* pad = room->GetTransform().Find(content::RoomNames::SettleZone);
        ASSERT_NE(pad, nullptr);
        auto* zone = pad->Owner().GetComponent<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        const engine::Vector3 at =
            pad->InverseTransformPoint(room->WorkerSettlePoint->Position()) - zone->Center.Get();
        const float margin = 0.5f; // body 0.3 and a stopping distance of 0.2
        EXPECT_LE(std::abs(at.x), zone->Size.Get().x * 0.5f - margin) << game::ToString(room->RoomType);
        EXPECT_LE(std::abs(at.z), zone->Size.Get().z * 0.5f - margin) << game::ToString(room->RoomType);
        ++rooms;
    }
    EXPECT_GT(rooms, 5);
}

// Each area fills itself with its own authored start amount, not a shared one. The periodic spawns are
// slowed down here so that only its first one (at once) comes on top.
TEST_P(ParkLifeTest, EveryWildAreaStartsWithItsOwnStartAmount) {
    OpenEverything([this] {
        content::AnimalContent& all = *content::AnimalContent::Of(world);
        all.Spawner.SpawnDelayRange = {1000, 1000};
        for (content::ParkAnimals* p : {&all.Game, &all.GameDinosaurs})
            for (auto& [name, area] : p->Areas)
                area.Spawner.SpawnDelayRange = {1000, 1000};
    });
    const content::ParkAnimals& animals = content::AnimalContent::Of(world)->Park(parkType);
    const std::vector<game::AnimalsSpawner*> spawners = world.Scenes().FindAll<game::AnimalsSpawner>(true);
    ASSERT_EQ(spawners.size(), animals.Areas.size());
    // The start animals come 0.2 to 1.4 s apart.
    Seconds(16.0f);
    for (game::AnimalsSpawner* spawner : spawners) {
        const std::string area = spawner->Owner().Name();
        ASSERT_TRUE(animals.Areas.count(area)) << area;
        const int start = animals.Areas.at(area).StartAmount;
        EXPECT_GT(start, 4) << "the authored amounts differ from the old fixed one";
        EXPECT_EQ(static_cast<int>(spawner->Animals().size()), start + 1) << area;
    }
}

// Shiny animals are rolled for whether or not a catcher is near their area; the keeper stands at home.
TEST_P(ParkLifeTest, ShinyAnimalsAppearWithNoCatcherNearTheirArea) {
    OpenEverything([this] {
        content::AnimalContent::Of(world)->ShinySpawner.SpawnChance = 100;
        content::AnimalContent::Of(world)->ShinySpawner.CheckDelay = 1;
    });
    const std::vector<game::ShinyAnimalSpawner*> shiny =
        world.Scenes().FindAll<game::ShinyAnimalSpawner>(true);
    ASSERT_FALSE(shiny.empty());
    Seconds(2.0f);
    for (game::ShinyAnimalSpawner* s : shiny) {
        EXPECT_TRUE(s->IsActiveAndEnabled()) << s->Owner().Name();
        EXPECT_EQ(s->Animals().size(), 1u) << s->Owner().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(BothParks, ParkLifeTest, ::testing::Values(GameType::Default, GameType::Dinosaurs),
                         [](const auto& info) {
                             return info.param == GameType::Dinosaurs ? "GameDinosaurs" : "Game";
                         });

// ---- a spawner under an object that is switched off and on again (a pause of 1 s, or 1 to 2 s)

struct CountingSpawner : game::Spawner {
    int spawns = 0;
    bool fixed = true;
    void Start() override {
        if (fixed)
            StartSpawning(1.0f, false);
        else
            StartSpawning(game::Range{1.0f, 1.0f}, true);
    }

protected:
    void OnSpawn() override { ++spawns; }
};

struct SpawnerSwitchCase {
    const char* name;
    bool fixed;
    int beforeSwitch; // spawns in the first 2.1 s
};

struct SpawnerSwitchTest : gametest::GameWorldFixture, ::testing::WithParamInterface<SpawnerSwitchCase> {};

TEST_P(SpawnerSwitchTest, ASpawnerGoesOnSpawningOnceItsParentIsSwitchedOnAgain) {
    OpenScene();
    engine::SceneObject& parent = world.CreateObject("Parent");
    auto& spawner = world.CreateObject("Spawner", &parent.GetTransform()).AddComponent<CountingSpawner>();
    spawner.fixed = GetParam().fixed;
    Step(static_cast<int>(2.1f / Frame));
    EXPECT_EQ(spawner.spawns, GetParam().beforeSwitch);
    parent.SetActive(false);
    Step(static_cast<int>(3.0f / Frame));
    const int whileOff = spawner.spawns;
    EXPECT_EQ(whileOff, GetParam().beforeSwitch) << "nothing spawns while switched off";
    parent.SetActive(true);
    Step(static_cast<int>(3.0f / Frame));
    EXPECT_GE(spawner.spawns, whileOff + 2);
    spawner.StopSpawning();
    parent.SetActive(false);
    parent.SetActive(true);
    const int stopped = spawner.spawns;
    Step(static_cast<int>(3.0f / Frame));
    EXPECT_EQ(spawner.spawns, stopped) << "a stopped spawner stays stopped";
}

INSTANTIATE_TEST_SUITE_P(Pauses, SpawnerSwitchTest,
                         ::testing::Values(SpawnerSwitchCase{"FixedPauseSpawnsAtOnce", true, 3},
                                           SpawnerSwitchCase{"RangeWaitsFirst", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
