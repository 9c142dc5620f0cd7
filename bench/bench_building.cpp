// The zoo's building full: every room of the park at its largest size with every place taken, the
// settled animals wandering (the wild areas are switched off, the keeper stands still). And a room's
// growth: the frames from the purchase until the rebuilt navigation mesh is in, the longest one counted.
#include "content/GameSetup.h"
#include "content/ParkLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/Settings.h"
#include "game/Types/OpenedAnimalsData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using game::GameTargetType;

struct FullBuilding {
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    std::unique_ptr<engine::World> world;
    std::string error;
    int rooms = 0, animals = 0;

    FullBuilding() {
        // A saved zoo past its first target, every kind of every room opened, every room at size 8 and full.
        store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, GameTargetType::FoxRoomExtension);
        store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey,
                           std::vector<GameTargetType>{GameTargetType::FoxRoomExtension});
        store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey,
                           std::vector<GameTargetType>{GameTargetType::FoxRoom});
        std::vector<game::AnimalType> kinds;
        for (int i = 0; i < game::AnimalTypeCount; ++i)
            kinds.push_back(static_cast<game::AnimalType>(i));
        store.SaveEnumList(game::OpenedAnimalsData::SaveKey, kinds);
        for (int r = 0; r < game::AnimalRoomTypeCount; ++r) {
            const std::string room(game::ToString(static_cast<game::AnimalRoomType>(r)));
            store.Save(room + "_size", std::int32_t{8});
            for (int k = 0; k < game::AnimalTypeCount; ++k)
                store.Save(room + "_animals_" + std::string(game::ToString(static_cast<game::AnimalType>(k))),
                           std::int32_t{8});
        }
        world = std::make_unique<engine::World>(3);
        content::Platform platform;
        platform.SaveStore = &store;
        platform.Joystick = &joystick;
        if (!content::RegisterScenes(*world, platform, &error)) return;
        content::StartGame(*world);
        world->RunFrames(10, kFrame);
        if (engine::SceneObject* wild = world->Scenes().ActiveScene()->Find(content::ParkNames::WildAreas))
            wild->SetActive(false);
        world->RunFrames(120, kFrame);
        for (game::AnimalRoom* room : world->Scenes().FindAll<game::AnimalRoom>()) {
            ++rooms;
            animals += room->Count();
        }
    }
};

void FullBuildingFrame(benchmark::State& state) {
    FullBuilding b;
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    for (auto _ : state)
        b.world->Step(kFrame);
    state.counters["rooms"] = b.rooms;
    state.counters["settled"] = b.animals;
}
BENCHMARK(FullBuildingFrame)->Unit(benchmark::kMillisecond);

void RoomGrowth(benchmark::State& state) {
    FullBuilding b;
    if (!b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    game::AnimalRoom* room = b.world->Scenes().FindAll<game::AnimalRoom>().front();
    const game::AnimalRoomSizeData* sizes = room->Scaler->RoomSizes();
    double longest = 0;
    for (auto _ : state) {
        // Back to the size before the largest, then bought again: the new look, its punch, the rebuild.
        room->Scaler->Size = sizes->Data[sizes->Data.size() - 2].Size;
        const auto start = std::chrono::steady_clock::now();
        room->Scaler->IncreaseSize(sizes->Data.back());
        double frameLongest =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (int f = 0; f < 60; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            b.world->Step(kFrame);
            frameLongest = std::max(
                frameLongest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        longest = std::max(longest, frameLongest);
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(RoomGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
