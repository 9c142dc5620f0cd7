/*
 * Writes a completed save for each of the two parks into an in-memory store, starts the game from
 * it and compares the loaded world with the park's content and settings. The order is fixed:
 * scenes are registered, the save is written, and only then does the game start and the test wait
 * for the zoo to stand. Warnings are gathered in a local list from the beginning and judged at the
 * end, once the visitors are in and the full zoo has run for a while.
 */
#include "app/FinishedZoo.h"
#include "content/GameSetup.h"
#include "content/ParkContent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/BuildingRoom.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"
#include "game/Units/AI/Workers/WorkerAI.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class FinishedZoo : public ::testing::TestWithParam<game::GameType> {};

// The benchmarks' and the renderer's finished zoo: written as saves, the park loads with its loop run
// out, every room of the content at its largest size and full, both wings open, every worker walking at
// the top level, every upgrade maxed, and then as many customers as the spawner allows. Loading it warns
// of nothing: every save is one the game itself would write.
TEST_P(FinishedZoo, LoadsEveryRoomFullEveryWorkerAndTheMostCustomers) {
    const game::GameType park = GetParam();
    std::vector<std::string> warnings;
    // Installed before the world exists, so warnings from registering, writing the save and
    // loading are collected as well; messages of other levels are dropped.
    engine::Log::Sink().SetOutput([&warnings](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    auto world = std::make_unique<engine::World>(5);
    engine::NavMeshSystem::Of(*world).SetDeterministic(true);
    content::Platform platform;
    platform.SaveStore = &store;
    platform.Joystick = &joystick;
    platform.GameType = park;
    std::string error;
    ASSERT_TRUE(content::RegisterScenes(*world, platform, &error)) << error;
    ASSERT_TRUE(app::WriteFinishedZoo(*world, park, store, &error)) << error;
    content::StartGame(*world);
    ASSERT_TRUE(app::WaitUntilZooStands(*world));

    game::ParkSettings& settings = content::RunSettings(*world)->Park(park);
    // An exhausted loop has no current target and nothing queued. The walk over the full queue
    // below adds that each target counts as passed, which an empty queue alone would not show.
    EXPECT_EQ(settings.GameLoop.CurrentTargetType, game::GameTargetType::None);
    EXPECT_TRUE(settings.GameLoop.CurrentTargetsQueue.empty());
    for (game::GameTargetType t : settings.GameLoop.TargetsQueue)
        EXPECT_TRUE(settings.GameLoop.IsPassed(t)) << game::ToString(t);

    const content::ParkLayout& layout = content::ParkContent::Of(*world)->Park(park);
    game::Building* building = world->Scenes().FindFirstActive<game::Building>();
    ASSERT_NE(building, nullptr);
    // Equal counts rule out surplus rooms, while the lookup by type in the loop rules out missing
    // ones.
    ASSERT_EQ(building->Rooms.size(), layout.Rooms.Rooms.size());
    for (const content::RoomKindContent& kind : layout.Rooms.Rooms) {
        const game::AnimalRoom* room = building->FindRoom(kind.RoomType);
        ASSERT_NE(room, nullptr) << game::ToString(kind.RoomType);
        EXPECT_TRUE(room->Scaler->IsSizeMaxed()) << game::ToString(kind.RoomType);
        // The total must equal the room's size, and the loop below wants at least one of each
        // kind: a room filled with a single kind would pass the total but fail there.
        EXPECT_EQ(room->Count(), room->Scaler->Size) << game::ToString(kind.RoomType);
        for (game::AnimalType animal : kind.AnimalTypes)
            EXPECT_GT(room->Count(animal), 0)
                << game::ToString(kind.RoomType) << " " << game::ToString(animal);
    }
    for (const game::BuildingRoom* wing : world->Scenes().FindAll<game::BuildingRoom>())
        EXPECT_TRUE(wing->IsOpen()) << game::ToString(wing->Type);

    // One worker is expected for each progress track, so the number follows the settings.
    EXPECT_EQ(world->Scenes().FindAll<game::WorkerAI>().size(),
              settings.WorkersProgress.WorkersProgress.size());
    for (const game::WorkerProgressData& track : settings.WorkersProgress.WorkersProgress)
        EXPECT_TRUE(track.IsMaxLevel()) << game::ToString(track.Type);
    for (const game::HeroUpgrade* upgrade : std::as_const(settings.HeroUpgrades).Upgrades())
        EXPECT_TRUE(upgrade->IsMaxLevel()) << upgrade->GetSaveKey();

    const game::CustomerAISpawner* spawner = world->Scenes().FindFirstActive<game::CustomerAISpawner>();
    ASSERT_NE(spawner, nullptr);
    // With a limit of zero the comparison below would hold without a single customer.
    ASSERT_GT(spawner->CustomerLimit(), 0);
    EXPECT_GE(app::FillWithVisitors(*world), spawner->CustomerLimit());
    // Sixty frames of 1/60 s let the crowded zoo live for one second, so warnings raised in play
    // count too.
    world->RunFrames(60, 1.0f / 60.0f);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The world goes while the list its warnings are written to is still alive; the log is reset
    // afterwards because the sink refers to that local list.
    world.reset();
    engine::Log::Reset();
}

INSTANTIATE_TEST_SUITE_P(BothParks, FinishedZoo,
                         ::testing::Values(game::GameType::Default, game::GameType::Dinosaurs),
                         [](const auto& info) { return std::string(game::GameSceneName(info.param)); });

} // namespace
