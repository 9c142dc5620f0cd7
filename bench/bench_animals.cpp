// One frame of the zoo with 200 wild animals wandering in their areas on the navigation mesh, 20 of them
// under catch by 4 catchers (the keeper and three others with five catches each).
#include "content/AnimalContent.h"
#include "content/GameSetup.h"
#include "content/ParkContent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/Animals/AnimalFactory.h"
#include "game/Animals/WildAnimal.h"
#include "game/Infrastructure/Settings.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/AnimalSpawnPointsStorage.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/UnitLeader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times a single world step in a zoo crowded with animals, some of them being caught. The setup
// starts the game on an in-memory save, stretches the shared catch settings, gives each wild area
// a ten by ten grid of extra animals and then puts two catchers in its middle. The catchers point
// into the same animal settings and opened-animals list that the setup has already changed, so
// those edits come first. Short runs of frames separate the stages, and only the loop at the end
// is measured.
constexpr float kFrame = 1.0f / 60.0f;

void AnimalsFrame(benchmark::State& state) {
    // The platform keeps raw pointers to the store and the joystick. Both are declared before the
    // world, so they are destroyed after it, on the early return too.
    engine::MemorySaveStore store;
    engine::Joystick joystick;
    auto world = std::make_unique<engine::World>(3);
    content::Platform platform;
    platform.SaveStore = &store;
    platform.Joystick = &joystick;
    std::string error;
    if (!content::RegisterScenes(*world, platform, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    content::StartGame(*world);
    world->RunFrames(10, kFrame);
    content::AnimalContent& animals = *content::AnimalContent::Of(*world);
    animals.Catch.CatchTime = 1e6f; // catches stay in progress for the whole measurement
    // Five catches for each leader, so four catchers can have 20 animals under catch.
    animals.Leader.AnimalsAmount = 5;
    game::ParkSettings& park = content::RunSettings(*world)->Park(game::GameType::Default);
    for (int i = 0; i < game::AnimalTypeCount; ++i)
        park.OpenedAnimals.Add(static_cast<game::AnimalType>(i));

    // Top each area up to 100 animals on extra spawn points spread over it.
    std::vector<game::UnitCatcher*> catchers;
    for (game::AnimalFactory* factory : world->Scenes().FindAll<game::AnimalFactory>()) {
        auto* storage = factory->Owner().GetComponentInChildren<game::AnimalSpawnPointsStorage>(true);
        // Factories that carry a spawn point on their own object are passed over, as are those
        // with no point storage beneath them, since the storage is dereferenced next.
        if (!storage || factory->Owner().GetComponent<game::AnimalSpawnPoint>()) continue;
        storage->Owner().SetActive(true);
        const engine::Vector3 c = factory->GetTransform().Position();
        for (int k = 0; k < 100; ++k) {
            auto& spot = world->CreateObject("BenchSpot", &storage->GetTransform());
            // Centres the grid on the factory with 1.4 units between neighbours: k = 0 lands at
            // (-6.3, -6.3) from the centre, k = 37 at (3.5, -2.1) and k = 99 at (6.3, 6.3).
            spot.GetTransform().SetPosition(
                c + engine::Vector3(float(k % 10) - 4.5f, 0, float(k / 10) - 4.5f) * 1.4f);
            // Cycles through the first nine kinds; with 100 points, kind 0 comes up 12 times and
            // the other eight 11 times each.
            auto& point = spot.AddComponent<game::AnimalSpawnPoint>(static_cast<game::AnimalType>(k % 9));
            point.Take();
            factory->Spawn(point);
        }
    }
    // Half a second of game time passes before the catchers are added.
    world->RunFrames(30, kFrame);
    // Four catchers in the middle of the areas, each holding five catches.
    int areaIndex = 0;
    for (game::AnimalFactory* factory : world->Scenes().FindAll<game::AnimalFactory>()) {
        if (factory->Owner().GetComponent<game::AnimalSpawnPoint>()) continue;
        for (int k = 0; k < 2; ++k) {
            engine::World::BuildScope scope(*world);
            auto& unit = world->CreateObject("BenchCatcher");
            // Places the pair at x - 2 and x + 2. Their rings have radius 3, so they overlap
            // around the centre of the area.
            unit.GetTransform().SetPosition(factory->GetTransform().Position() +
                                            engine::Vector3(k * 4.0f - 2.0f, 0, 0));
            auto& places = world->CreateObject("Places", &unit.GetTransform())
                               .AddComponent<game::DefaultPointsStorage>();
            for (int p = 0; p < 6; ++p)
                places.Points.emplace_back(
                    world->CreateObject("P", &places.GetTransform()).AddComponent<game::Point>());
            unit.AddComponent<game::UnitLeader>().Setup(animals.Leader, places);
            auto& ring = world->CreateObject("Ring", &unit.GetTransform());
            auto& col = ring.AddComponent<engine::SphereCollider>();
            col.IsTrigger = true;
            col.Radius = 3.0f;
            game::UnitCatcher::References refs;
            refs.CatchZone = &ring.AddComponent<game::TriggerListener>();
            refs.CatchZoneCollider = &col;
            refs.Settings = &animals.Catch;
            refs.OpenedAnimals = &park.OpenedAnimals;
            refs.ShowModel = false;
            auto& catcher = unit.AddComponent<game::UnitCatcher>();
            catcher.SetReferences(refs);
            catchers.push_back(&catcher);
        }
        ++areaIndex;
    }
    // Enabled only once every catcher is built, so they start together; the 20 frames after this
    // let catches begin before the count.
    for (game::UnitCatcher* c : catchers)
        c->Enable();
    world->RunFrames(20, kFrame);
    int wild = 0, catching = 0;
    // Counted once, ahead of the timed loop, so the counters describe the starting load. The two
    // tests are independent, and one animal can add to both totals.
    for (game::WildAnimal* a : world->Scenes().FindAll<game::WildAnimal>()) {
        wild += !a->IsCaught();
        catching += a->IsCatching();
    }
    for (auto _ : state)
        world->Step(kFrame);
    state.counters["wild"] = wild;
    state.counters["underCatch"] = catching;
    // Ends the lifetime of the objects behind animals, park and catchers; none of them may be used
    // past this point.
    world.reset();
}

} // namespace

BENCHMARK(AnimalsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
