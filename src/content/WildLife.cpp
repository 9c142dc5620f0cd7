/*
 * Fills a park's wild areas with animals and checks the content that describes them. For each area
 * the zones, monitor and spawn spots are made first, then the factory and the spawner that tie
 * them together. Plain and shiny templates are built once and shared by all areas. A shiny animal
 * has its own point and factory but uses its area's catch zone, storage and monitor. The two
 * checks build nothing: they return the first mismatch as a line of text, or an empty string.
 */
#include "content/WildLife.h"

#include "content/AnimalContent.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/WildLifeParts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/StateOut.h"
#include "engine/render/MeshRenderer.h"
#include "game/Animals/AnimalFactory.h"
#include "game/Animals/AnimalsSpawner.h"
#include "game/Animals/ShinyAnimalSpawner.h"
#include "game/Animals/WildAnimalsData.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/BuildingCode/Building.h"
#include "game/Infrastructure/Settings.h"
#include "game/Logic/CatchZone.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"
#include "game/Logic/UniqueId.h"
#include "game/Points/AnimalSpawnPointsStorage.h"

#include <cmath>
#include <fmt/format.h>
#include <map>
#include <set>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Holds the park's animal data that components point to: the templates of each kind.
class WildLifeData final : public engine::Component {
public:
    // Kept on a scene object rather than in locals of BuildWildLife, because the factories go on
    // working after that function has returned.
    game::WildAnimalsData Wild;
    game::WildAnimalsData Shiny;
};
} // namespace

// Expects the park's scene objects to be there already: it looks up the areas, the keeper and the
// building by name and makes none of them. An area without an entry in the animal content, or
// without its object in the scene, is skipped silently.
void BuildWildLife(engine::Scene& scene, GameContent& content, game::GameType park) {
    engine::World& w = scene.GetWorld();
    AnimalContent* animals = AnimalContent::Of(w);
    ParkContent* parks = ParkContent::Of(w);
    if (!animals || !parks) return;
    engine::World::BuildScope scope(w);
    auto& layers = engine::PhysicsWorld::Get(w).Layers();
    layers.SetLayerName(AnimalLayer, "Animal");
    layers.SetLayerName(WildZoneLayer, "WildZone");
    layers.SetLayersCollide(AnimalLayer, WildZoneLayer, false);
    // Animals do not meet each other either, so the sensor spheres of a herd make no pairs among
    // themselves.
    layers.SetLayersCollide(AnimalLayer, AnimalLayer, false);

    auto& dataObject = scene.CreateObject("WildLifeData");
    auto& data = dataObject.AddComponent<WildLifeData>();
    // The kind has to be bound by reference here: the template keeps that reference, and a loop
    // copy would be gone by the time an animal is made.
    for (const auto& [type, kind] : animals->Kinds) {
        data.Wild.Animals.push_back({type, WildAnimalTemplate(kind, *animals, &content.Models(), false)});
        data.Shiny.Animals.push_back({type, WildAnimalTemplate(kind, *animals, &content.Models(), true)});
    }

    game::ParkSettings& settings = content.Settings().Park(park);
    const ParkLayout& layout = parks->Park(park);
    const ParkAnimals& parkAnimals = animals->Park(park);
    SceneObject* areasRoot = scene.Find(ParkNames::WildAreas);
    SceneObject* keeper = scene.Find(ParkNames::Keeper);
    SceneObject* buildingObject = scene.Find(ParkNames::Building);
    // Both the keeper and the building may be missing; null is then passed on to the monitor and
    // to the shiny spawners.
    game::Building* building = buildingObject ? buildingObject->GetComponent<game::Building>() : nullptr;
    for (const WildArea& area : layout.WildAreas) {
        auto it = parkAnimals.Areas.find(area.Name);
        if (it == parkAnimals.Areas.end() || !areasRoot) continue;
        Transform* rootT = areasRoot->GetTransform().Find(area.Name);
        if (!rootT) continue;
        SceneObject& root = rootT->Owner();
        root.AddComponent<game::NamedPlace>().Name = "WildArea." + area.Name;
        // The layout is flat, so its y is the world's z.
        const Vector3 center{area.Area.Center.x, 0, area.Area.Center.y};
        // Pulled in 0.6 from each side, so nothing is placed right at the fence: a 12 x 10 area
        // leaves 10.8 x 8.8. The catch zone and the spawn grid both use this size.
        const Vector3 inner{area.Area.Size.x - 1.2f, 3.0f, area.Area.Size.y - 1.2f};

        SceneObject& catchZone = Zone(w, root.GetTransform(), "CatchZone", center, inner);
        catchZone.AddComponent<game::CatchZone>().SetZone(*catchZone.GetComponent<game::TriggerListener>());
        // Reaches 14 past the area on every side, so a 12 wide area gets a zone 40 wide and can
        // wake its animals before a catcher is at the fence.
        SceneObject& activation = Zone(w, root.GetTransform(), "ActivationZone", center,
                                       {area.Area.Size.x + 28.0f, 4.0f, area.Area.Size.y + 28.0f});
        // The release zone: a paw-marked pad just outside the fence beside the gate, where led animals of
        // this area's kinds may be let go again.
        Vector3 gate = center, along{1, 0, 0}, out{0, 0, 1};
        const float hx = area.Area.Size.x * 0.5f, hz = area.Area.Size.y * 0.5f;
        // Moves the gate point from the centre to the middle of its fence side. North is +z and
        // east is +x; out points away from the meadow and along runs beside the fence.
        switch (area.Gate) {
        case Side::North:
            gate.z += hz;
            out = {0, 0, 1};
            along = {1, 0, 0};
            break;
        case Side::South:
            gate.z -= hz;
            out = {0, 0, -1};
            along = {1, 0, 0};
            break;
        case Side::East:
            gate.x += hx;
            out = {1, 0, 0};
            along = {0, 0, 1};
            break;
        case Side::West:
            gate.x -= hx;
            out = {-1, 0, 0};
            along = {0, 0, 1};
            break;
        }
        // Beside the gate on the side away from the building, so the way to the rooms does not cross it.
        Vector3 mainWing{0, 0, 0};
        // If several wings are of this type, the last one counts; if there is none, the distances
        // below are measured from the world's origin.
        for (const ParkWing& wing : layout.Wings)
            if (wing.Type == "MainRoom") mainWing = {wing.Area.Center.x, 0, wing.Area.Center.y};
        // With a gate 3 wide the pad's centre is 4.1 from the middle of the gate. The pad is 2.2
        // across, which leaves 1.5 between it and the opening.
        const Vector3 side = along * (area.GateWidth * 0.5f + 2.6f);
        // The two candidates mirror each other across the gate. At 1.6 outward, the near edge of
        // the pad is 0.5 outside the fence line.
        const Vector3 a = gate + out * 1.6f + side, b = gate + out * 1.6f - side;
        // The farther candidate wins, and a tie goes to the first.
        const Vector3 releaseAt = engine::Distance(a, mainWing) >= engine::Distance(b, mainWing) ? a : b;
        SceneObject& release = Zone(w, root.GetTransform(), "ReleaseZone", releaseAt, {2.2f, 3.0f, 2.2f});
        release.AddComponent<game::NamedPlace>().Name = "ReleaseZone." + area.Name;
        {
            auto& pad = w.CreateObject("Pad", &release.GetTransform());
            pad.GetTransform().SetLocalPosition({0, 0.04f, 0});
            auto& m = pad.AddComponent<engine::MeshRenderer>();
            m.Mesh = engine::PrimitiveMesh::Cylinder;
            m.Size = {2.2f, 0.01f, 2.2f};
            m.SetColor(engine::Rgb(0x8fd46a));
            auto& paw = w.CreateObject("Paw", &release.GetTransform());
            // The paw and its toes lie 0.02 higher than the pad, so the pad does not cover them.
            paw.GetTransform().SetLocalPosition({0, 0.06f, -0.15f});
            auto& pm = paw.AddComponent<engine::MeshRenderer>();
            pm.Mesh = engine::PrimitiveMesh::Sphere;
            pm.Size = {0.7f, 0.02f, 0.6f};
            pm.SetColor(engine::Rgb(0xffffff));
            for (int t = 0; t < 3; ++t) {
                auto& toe = w.CreateObject("Toe", &release.GetTransform());
                toe.GetTransform().SetLocalPosition({-0.3f + 0.3f * static_cast<float>(t), 0.06f, 0.38f});
                auto& tm = toe.AddComponent<engine::MeshRenderer>();
                tm.Mesh = engine::PrimitiveMesh::Sphere;
                tm.Size = {0.22f, 0.02f, 0.22f};
                tm.SetColor(engine::Rgb(0xffffff));
            }
        }

        auto& monitor = root.AddComponent<game::WildAnimalsMonitor>();
        // The monitor and the spot storage below are given the same opened-animals data, so they
        // agree on which kinds are open.
        monitor.Setup(keeper ? &keeper->GetTransform() : nullptr, &settings.GameLoop, settings.OpenedAnimals);

        // The parent of the area's spots and shiny holders, also handed to the spawner. Whatever
        // must keep running while the animals sleep belongs under the area's root instead.
        auto& spawned = w.CreateObject("Animals", &root.GetTransform());
        auto& storage = spawned.AddComponent<game::AnimalSpawnPointsStorage>();
        storage.SetOpenedAnimalsData(settings.OpenedAnimals);
        // One entry per animal, not per kind, so its length is the number of spots.
        std::vector<game::AnimalType> kinds;
        for (const auto& s : it->second.Spawns)
            for (int i = 0; i < s.Count; ++i)
                kinds.push_back(s.Type);
        // Spread the spots over the meadow on a grid, kinds interleaved so each part of it has a mix.
        const int n = static_cast<int>(kinds.size());
        // Picks the columns so that the cells come out about square. Twelve animals on 20 x 15
        // give the root of 16, so 4 columns and 3 rows, with spots about 4.7 apart. The floor of 1
        // keeps the division below valid when the area has no animals.
        const int cols =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(n * area.Area.Size.x / area.Area.Size.y))));
        // Rounded up, so a part-filled last row still counts: 10 spots in 4 columns make 3 rows.
        const int rows = (n + cols - 1) / cols;
        for (int i = 0; i < n; ++i) {
            const int c = i % cols, r = i / cols;
            // The added half puts each spot in the middle of its cell. For an inner width of 18.8
            // and 4 columns, the first spot is 7.05 left of the centre and the last 7.05 right of
            // it.
            const float x = center.x - inner.x * 0.5f +
                            inner.x * (static_cast<float>(c) + 0.5f) / static_cast<float>(cols);
            const float z = center.z - inner.z * 0.5f +
                            inner.z * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
            auto& spot = w.CreateObject(fmt::format("Spawn{}", i), &spawned.GetTransform());
            spot.GetTransform().SetPosition({x, 0, z});
            // The id is the area's name and the spot's index, so adding an entry or changing a
            // count in Spawns shifts the ids of the spots after it.
            spot.AddComponent<game::UniqueId>(fmt::format("{}.{}", area.Name, i));
            storage.Points.emplace_back(
                spot.AddComponent<game::AnimalSpawnPoint>(kinds[static_cast<std::size_t>(i)]));
        }

        auto& factory = root.AddComponent<game::AnimalFactory>();
        factory.Setup(*catchZone.GetComponent<engine::BoxCollider>(), storage, monitor, data.Wild);
        auto& spawner = root.AddComponent<game::AnimalsSpawner>();
        game::AnimalsSpawner::References refs;
        // A kind may appear in several spawn entries; the spawner gets it once.
        for (const auto& s : it->second.Spawns)
            if (std::find(refs.AnimalTypes.begin(), refs.AnimalTypes.end(), s.Type) == refs.AnimalTypes.end())
                refs.AnimalTypes.push_back(s.Type);
        refs.Factory = &factory;
        refs.SpawnPoints = &storage;
        refs.ActivationZone = activation.GetComponent<game::TriggerListener>();
        refs.ReleaseZone = release.GetComponent<game::TriggerListener>();
        refs.Spawned = &spawned;
        // This and the colours point into the animal content, which must therefore outlive the
        // spawner.
        refs.Settings = &it->second.Spawner;
        refs.ColoredAnimals = &animals->Colors;
        spawner.SetReferences(refs);

        // Shiny animals of this area: each with its own spot near the middle and its own factory.
        int shinyIndex = 0;
        for (const ShinySpot& s : parkAnimals.Shiny) {
            if (s.Area != area.Name) continue;
            auto& holder = w.CreateObject(fmt::format("Shiny{}", ToString(s.Type)), &spawned.GetTransform());
            // Counted per area: the first stands 0.15 of the inner width left of the centre, the
            // second 0.15 right, the third 0.45 right. A fourth would come to 0.75, beyond the
            // edge at 0.5.
            const float dx = (static_cast<float>(shinyIndex) - 0.5f) * inner.x * 0.3f;
            holder.GetTransform().SetPosition(center + Vector3(dx, 0, inner.z * 0.15f));
            // The word in the middle keeps these ids apart from those of the ordinary spots, which
            // also count from 0.
            holder.AddComponent<game::UniqueId>(fmt::format("{}.Shiny{}", area.Name, shinyIndex));
            // This point is not added to the storage's list; it is handed to its own roller below.
            auto& point = holder.AddComponent<game::AnimalSpawnPoint>(s.Type);
            auto& shinyFactory = holder.AddComponent<game::AnimalFactory>();
            shinyFactory.Setup(*catchZone.GetComponent<engine::BoxCollider>(), storage, monitor, data.Shiny);
            // The point and its animal sleep with the area's animals while no catcher is near, but the
            // rolling goes on outside that object. The building tells it when its rooms exist; until then
            // it keeps looking at every roll.
            auto& roller =
                w.CreateObject(fmt::format("ShinySpawner{}", ToString(s.Type)), &root.GetTransform());
            roller.AddComponent<game::ShinyAnimalSpawner>().Setup(building, shinyFactory, point,
                                                                  animals->ShinySpawner);
            ++shinyIndex;
        }
    }
    if (parkAnimals.Butterflies)
        BuildButterflyMeadow(scene, content, park, *animals, *parkAnimals.Butterflies, layout);
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut) animals->ProvideState(*stateOut, w);
}

// Catches what BuildWildLife would pass over without a word: a misspelt area name or a missing
// model. It works one way only, so a wild area in the layout that has no animals is accepted.
std::string CheckAnimalContent(const AnimalContent& animals, const ParkContent& parks,
                               const ModelLibrary& models) {
    for (const auto& [type, kind] : animals.Kinds)
        if (!models.Find(kind.Model))
            return fmt::format(
                "content Shared/Animals.json: Kinds.{}.Model: no model \"{}\" in Shared/Models",
                game::ToString(type), kind.Model);
    // The parks are listed by hand here and in CheckCatcherAreas; a new park type has to be added
    // to both, or its content goes unchecked.
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
        const char* file =
            type == game::GameType::Dinosaurs ? "GameDinosaurs/Animals.json" : "Game/Animals.json";
        const ParkLayout& layout = parks.Park(type);
        for (const auto& entry : animals.Park(type).Areas) {
            const std::string& name = entry.first;
            const bool found = std::any_of(layout.WildAreas.begin(), layout.WildAreas.end(),
                                           [&name](const WildArea& a) { return a.Name == name; });
            if (!found)
                return fmt::format("content {}: Areas.{}: the park has no wild area of that name", file,
                                   name);
        }
    }
    return {};
}

// First collects what each area brings, then walks every catcher's wing room by room. If a room
// takes kinds A and B and the catcher's area brings A alone, B is reported when another area of
// the park brings it, and ignored when none does.
std::string CheckCatcherAreas(const AnimalContent& animals, const ParkContent& parks,
                              const game::Settings& settings) {
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
        const std::string park(game::GameSceneName(type));
        const ParkLayout& layout = parks.Park(type);
        const ParkAnimals& parkAnimals = animals.Park(type);
        // The kinds each area brings, shiny ones included, and every kind the park brings anywhere.
        std::map<std::string, std::set<game::AnimalType>> brought;
        std::set<game::AnimalType> anywhere;
        for (const auto& [name, area] : parkAnimals.Areas)
            for (const WildAreaAnimals::Spawn& s : area.Spawns) {
                brought[name].insert(s.Type);
                anywhere.insert(s.Type);
            }
        for (const ShinySpot& s : parkAnimals.Shiny) {
            brought[s.Area].insert(s.Type);
            anywhere.insert(s.Type);
        }
        const std::vector<game::WorkerPlacement>& workers = settings.Park(type).WorkerPlacements;
        for (std::size_t i = 0; i < workers.size(); ++i) {
            const game::WorkerPlacement& w = workers[i];
            // Every type other than the cashier is treated as a catcher, and one that is neither
            // left nor right falls to the main wing. A new worker type that does not catch must be
            // skipped here as well.
            if (w.Type == game::WorkerType::Cashier) continue;
            const game::BuildingRoomType wing =
                w.Type == game::WorkerType::CatcherLeftRoom    ? game::BuildingRoomType::LeftRoom
                : w.Type == game::WorkerType::CatcherRightRoom ? game::BuildingRoomType::RightRoom
                                                               : game::BuildingRoomType::MainRoom;
            // Looking up an unknown area adds an empty set, so a misspelt name is reported at the
            // first kind its wing takes that the park has.
            const std::set<game::AnimalType>& area = brought[w.WildArea];
            for (const RoomKindContent& room : layout.Rooms.Rooms) {
                // Rooms do not name their wing; it is worked out from where they stand.
                if (WingAt(layout.Wings, room.Position) != wing) continue;
                for (game::AnimalType kind : room.AnimalTypes)
                    if (anywhere.count(kind) != 0 && area.count(kind) == 0)
                        return fmt::format(
                            "content {}/Upgrades.json: Workers[{}].WildArea: \"{}\" brings no {}, "
                            "which the {} of the {} wing takes ({}/Animals.json)",
                            park, i, w.WildArea, game::ToString(kind), game::ToString(room.RoomType),
                            game::ToString(wing), park);
            }
        }
    }
    return {};
}

} // namespace content
