// One frame of the zoo with 100 customers about: walking in from the entrance, queueing at the fox room
// and at the desk, paying while the keeper serves, and walking home with their animals (navigation,
// triggers, tweens and the desk included). Customers who leave are replaced between frames, outside the
// measurement, so the park always holds 100.
#include "content/GameContent.h"
#include "content/GameSetup.h"
#include "content/VisitorContent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/MoneyCode/Cashier.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// Runs a park in which a crowd of customers comes and goes while the keeper stands at the desk,
// and times one world step at a time. The save and the customers' waiting time are set before the
// game starts; then the needed objects are looked up, the keeper is placed, and the crowd is
// spawned and spread by an untimed warm-up. The same top-up refills customers and animals before
// each measured frame, with the benchmark clock paused.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kVisitors = 100;

void VisitorsFrame(benchmark::State& state) {
    using game::GameTargetType;
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    // After the tutorial's first customer, with a stocked fox room.
    store.SaveEnum(game::GameLoop::CurrentTargetSaveKey, GameTargetType::FoxRoomExtension);
    store.SaveEnumList(game::GameLoop::CurrentTargetsQueueSaveKey,
                       std::vector<GameTargetType>{GameTargetType::FoxRoomExtension});
    store.SaveEnumList(game::GameLoop::PassedTargetsSaveKey,
                       std::vector<GameTargetType>{GameTargetType::FoxRoom, GameTargetType::CatchAnimal,
                                                   GameTargetType::SettleToFoxRoom,
                                                   GameTargetType::ShowCustomer,
                                                   GameTargetType::FirstTakeCash});
    store.SaveEnumList(game::OpenedAnimalsData::SaveKey,
                       std::vector<game::AnimalType>{game::AnimalType::Fox});
    store.Save("FoxRoom_animals_Fox", static_cast<std::int32_t>(3));
    auto world = std::make_unique<engine::World>(7);
    content::Platform platform;
    platform.SaveStore = &store;
    platform.Joystick = &joystick;
    std::string error;
    if (!content::RegisterScenes(*world, platform, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    content::VisitorContent::Of(*world)->Customer.WaitingTime = 1e6f; // nobody gives up while measured
    content::StartGame(*world);
    world->RunFrames(30, kFrame);

    game::CustomerAISpawner* spawner = world->Scenes().FindFirstActive<game::CustomerAISpawner>();
    game::Building* building = world->Scenes().FindFirstActive<game::Building>();
    game::AnimalRoom* room = building && !building->Rooms.empty() ? building->Rooms.front().Get() : nullptr;
    engine::SceneObject* keeper = world->Scenes().ActiveScene()->Find("Keeper");
    // A non-null room already implies a building, so building->Cashier is read only when the
    // building exists.
    if (!spawner || !room || !keeper || !building->Cashier) {
        state.SkipWithError("the park has no customer spawner, room, keeper or desk");
        return;
    }
    // The keeper serves the desk the whole time.
    if (engine::Transform* zone = building->Cashier->GetTransform().Find("TransferZone"))
        keeper->GetTransform().SetPosition(zone->Position());

    auto topUp = [&] {
        // The count is taken anew after each spawn, and a refused spawn ends the loop instead of
        // repeating forever, so the park may hold fewer than kVisitors.
        while (static_cast<int>(world->Scenes().FindAll<game::CustomerAI>().size()) < kVisitors)
            if (!spawner->Spawn(*room, false)) break;
        // The condition does the work: it adds foxes one by one until the room holds three or a
        // spawn fails. With one fox left it spawns two.
        while (room->Count() < 3 && room->Settler->SpawnAnimal(game::AnimalType::Fox)) {
        }
    };
    topUp();
    // 600 frames of 1/60 s are ten seconds of game time; no one is replaced during them, so the
    // first top-up in the loop makes up for any who left.
    world->RunFrames(600, kFrame); // spread them over the park
    double worst = 0;
    int frames = 0;
    game::MoneyCounter& wallet = world->GetSystem<content::GameContent>()->RunningWallet();
    // Read after the warm-up, so the earned counter covers the measured frames alone.
    const int startDollars = wallet.Amount(game::CurrencyType::Dollar);
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        world->Step(kFrame);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        ++frames;
    }
    state.counters["visitors"] = static_cast<double>(world->Scenes().FindAll<game::CustomerAI>().size());
    state.counters["worstFrameMs"] = worst;
    state.counters["frames"] = frames;
    state.counters["earned"] = wallet.Amount(game::CurrencyType::Dollar) - startDollars;
    // Ends the world while the store, joystick and platform it was set up with still exist;
    // platform is declared after world and would otherwise be destroyed first. The wallet
    // reference and the scene pointers are invalid from here on.
    world.reset();
}

} // namespace

// The fixed count makes a run cover 3000 frames, 50 seconds of game time, however fast the machine
// is.
BENCHMARK(VisitorsFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

BENCHMARK_MAIN();
