/*
 * Sets up the workers of one park from its settings: each placement gives a spawn point and a
 * template, and a spawner receives both lists. A template carries a lambda that builds one worker
 * on the root it is given. A cashier is the shared body plus its AI; a catcher also gets follow
 * points, a leader, a catch ring and lookups that tell its AI which animals fit which room. The
 * spawner is given pointers into the holder component and the park's settings, so both must
 * outlive it. Wild areas and the building are found by name, so they have to be in the scene
 * first.
 */
#include "content/WorkersBuilder.h"

#include "content/CatchRing.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/WalkerBody.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/Infrastructure/Settings.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Points/WorkerSpawnPointsStorage.h"
#include "game/Units/AI/Workers/CashierAI.h"
#include "game/Units/AI/Workers/CatcherAI.h"
#include "game/Units/AI/Workers/WorkersSpawner.h"
#include "game/Units/UnitCatcher.h"
#include "game/Units/UnitLeader.h"
#include "game/Units/UnitPoseAnimator.h"

#include <fmt/format.h>
#include <map>
#include <memory>
#include <set>

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

constexpr float kWorkerScale = 1.15f; // the size of the visitors and the keeper

// Holds the park's worker templates that the spawner points to.
class WorkersHolder final : public engine::Component {
public:
    // The spawner is given this member's address, so the list may grow while templates are added,
    // but the component itself has to stay.
    game::WorkersData Data;
};

// Scales the colour channels and leaves alpha alone: with f = 0.75 a channel of 0.8 becomes 0.6.
// Nothing is clamped, so a factor above 1 can push a channel past 1.
engine::Color Shade(const engine::Color& c, float f) {
    return engine::Color(c.x * f, c.y * f, c.z * f, c.w);
}

// Drops the first character, whatever it is, and reads the rest as base 16, so "#ff8000" gives
// 0xff8000. An empty string makes substr throw, and text without hex digits after the first
// character makes stoul throw.
engine::Color Hex(const std::string& text) {
    return engine::Rgb(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

// The body every worker shares: an agent, a trigger capsule that zones see, the animator and the look.
Transform& WorkerBody(SceneObject& root, const ModelLibrary& models, const game::WorkerPlacement& place,
                      game::UnitAI::References& refs) {
    engine::World& w = root.GetWorld();
    engine::Animator& animator = WalkerBody(root, WalkerPace{3.5f, 720.0f, 16.0f});

    const engine::Color uniform = Hex(place.Uniform);
    // The placement's single colour sets both uniform and vest. Trousers are the same for every
    // worker, and the hat separates cashiers from all other types.
    ModelRoles roles{
        {"Uniform", uniform},
        {"Vest", Shade(uniform, 0.75f)},
        {"Trousers", engine::Rgb(0x4a4a58)},
        {"Hat", place.Type == game::WorkerType::Cashier ? engine::Rgb(0xffffff) : engine::Rgb(0xd8b46a)}};
    Transform* model = nullptr;
    // Without a "Worker" model an empty object takes its place, so the pose animator and the AI
    // references below still get a transform.
    if (const Model* m = models.Find("Worker"))
        model = &BuildModel(w, root.GetTransform(), *m, roles);
    else
        model = &w.CreateObject("Model", &root.GetTransform()).GetTransform();
    // Only the model child is scaled, so the root and what sits on it keep their own measures.
    // Whatever is hung under the model inherits the factor.
    model->SetLocalScale(Vector3(kWorkerScale));
    root.AddComponent<game::UnitPoseAnimator>().Setup(animator, *model);
    // The caller hands these references to its AI, so this function has to run before
    // SetReferences.
    refs.DefaultModel = model;
    refs.HasSecondModel = false;
    return *model;
}

// The placement is captured by value because the template outlasts the call that made it; the
// models are captured by reference and must still exist whenever the lambda runs.
engine::Template CashierTemplate(const ModelLibrary& models, game::WorkerPlacement place) {
    return {"CashierWorker", [&models, place](SceneObject& root) {
                engine::World::BuildScope scope(root.GetWorld());
                game::UnitAI::References refs;
                WorkerBody(root, models, place, refs);
                auto& ai = root.AddComponent<game::CashierAI>();
                ai.Type = game::WorkerType::Cashier;
                ai.SetReferences(refs);
                root.AddComponent<game::NamedPlace>().Name = "Worker.Cashier";
            }};
}

// Models and settings are captured by reference and must live as long as the template. The room
// map is shared by all catcher templates through its pointer, while the wings are copied into each
// one.
engine::Template
CatcherTemplate(const ModelLibrary& models, game::WorkerPlacement place, game::ParkSettings& settings,
                engine::Ref<game::WildAnimalsMonitor> monitor,
                std::shared_ptr<const std::map<game::AnimalRoomType, std::set<game::AnimalType>>> kinds,
                std::vector<ParkWing> wings) {
    return {std::string("Worker") + std::string(game::ToString(place.Type)),
            [&models, place, &settings, monitor, kinds, wings](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                game::UnitAI::References refs;
                Transform& model = WorkerBody(root, models, place, refs);

                // The line of followers forms behind the way it faces.
                auto& placesObject = w.CreateObject("FollowPoints", &model);
                auto& places = placesObject.AddComponent<game::DefaultPointsStorage>();
                for (int i = 0; i < 8; ++i) {
                    auto& p = w.CreateObject(fmt::format("FollowPoint{}", i), &placesObject.GetTransform());
                    // Points go in pairs, one on each side, and the integer division i / 2 gives
                    // both the same row: i = 0 and 1 stand at -1.6, i = 2 and 3 at -2.8, i = 6 and
                    // 7 at -5.2.
                    const float side = i % 2 == 0 ? -0.6f : 0.6f;
                    // The points hang under the scaled model, so dividing by its scale cancels it:
                    // -1.6 / 1.15 is about -1.39 locally, which the model stretches back to -1.6.
                    p.GetTransform().SetLocalPosition(
                        Vector3(side, 0, -1.6f - 1.2f * static_cast<float>(i / 2)) / kWorkerScale);
                    places.Points.emplace_back(p.AddComponent<game::Point>());
                }
                auto& leader = root.AddComponent<game::UnitLeader>();
                leader.Setup(settings.WorkerLeader, places, true);

                const CatchRing ring = BuildCatchRing(
                    w, root.GetTransform(), {settings.WorkerRingRadius, 0.05f, 0.88f, Hex(place.Uniform), 0});

                auto& catcher = root.AddComponent<game::UnitCatcher>();
                game::UnitCatcher::References c;
                // Fill comes before the assignments below, so the values they set are the ones
                // that stay.
                ring.Fill(c);
                c.Settings = &settings.WorkerCatch;
                c.OpenedAnimals = &settings.OpenedAnimals;
                // A worker's AI says which animals its ring takes, shiny ones included (see CatcherAI).
                c.CanCatchShiny = true;
                c.ShowModel = true;
                catcher.SetReferences(c);

                auto& ai = root.AddComponent<game::CatcherAI>();
                ai.Type = place.Type;
                // The qualified call reaches the base class's version, which CatcherAI's own
                // SetReferences hides. Both are needed: this one for the body, the one below for
                // the catching.
                ai.UnitAI::SetReferences(refs);
                game::CatcherAI::References a;
                // The two side-room catchers get their own room; any other type given to this
                // template falls to the main room.
                a.BuildingRoomType =
                    place.Type == game::WorkerType::CatcherLeftRoom    ? game::BuildingRoomType::LeftRoom
                    : place.Type == game::WorkerType::CatcherRightRoom ? game::BuildingRoomType::RightRoom
                                                                       : game::BuildingRoomType::MainRoom;
                a.Leader = &leader;
                a.Settings = &settings.CatcherAI;
                // Read when the worker is built, not when the template is made; it is null if
                // BuildWorkers found no monitor for the placement's area.
                a.Monitor = monitor.Get();
                // The lambda holds its own share of the map, which keeps it alive after
                // BuildWorkers returns. A room type without an entry accepts no animal.
                a.Accepts = [kinds](const game::AnimalRoom& room, game::AnimalType type) {
                    auto it = kinds->find(room.RoomType);
                    return it != kinds->end() && it->second.count(type) != 0;
                };
                a.OpenedAnimals = &settings.OpenedAnimals;
                // The wing is worked out from the room's x and z at each call; height plays no
                // part.
                a.WingOf = [wings](const game::AnimalRoom& room) {
                    const engine::Vector3 at = room.GetTransform().Position();
                    return WingAt(wings, {at.x, at.z});
                };
                ai.SetReferences(a);
                root.AddComponent<game::NamedPlace>().Name =
                    std::string("Worker.") + std::string(game::ToString(place.Type));
            }};
}

} // namespace

void BuildWorkers(engine::Scene& scene, GameContent& content, game::GameType park) {
    engine::World& w = scene.GetWorld();
    ParkContent* parks = ParkContent::Of(w);
    // A world without ParkContent gets no spawn points, templates or spawner; the check comes
    // before anything is created.
    if (!parks) return;
    engine::World::BuildScope scope(w);
    game::ParkSettings& settings = content.Settings().Park(park);
    const ParkLayout& layout = parks->Park(park);

    // Rooms of one type are merged and unknown names skipped: a room listing A and B and another
    // listing B and C leave the set A, B, C. A room whose names all fail to parse adds no entry.
    auto kinds = std::make_shared<std::map<game::AnimalRoomType, std::set<game::AnimalType>>>();
    for (const RoomKindContent& room : layout.Rooms.Rooms)
        for (const std::string& name : room.Animals)
            if (auto t = game::ParseEnum<game::AnimalType>(name)) (*kinds)[room.RoomType].insert(*t);

    SceneObject& root = scene.CreateObject("Workers");
    auto& holder = root.AddComponent<WorkersHolder>();
    auto& pointsObject = w.CreateObject("WorkerSpawnPoints", &root.GetTransform());
    auto& points = pointsObject.AddComponent<game::WorkerSpawnPointsStorage>();
    // May be null; catchers are then still built, with an empty monitor.
    SceneObject* areas = scene.Find(ParkNames::WildAreas);
    for (const game::WorkerPlacement& place : settings.WorkerPlacements) {
        const std::string kind(game::ToString(place.Type));
        auto& p = w.CreateObject("Spawn" + kind, &pointsObject.GetTransform());
        // The placement is a point on the ground plan: its y becomes the world z, and the height
        // is 0.
        p.GetTransform().SetPosition({place.Position.x, 0, place.Position.y});
        auto& point = p.AddComponent<game::WorkerSpawnPoint>(place.Type);
        point.TargetRotation = {0, place.Facing, 0};
        p.AddComponent<game::NamedPlace>().Name = "WorkerSpawn." + kind;
        points.Points.emplace_back(point);
        // Cashiers are finished here, as the monitor and the room map serve only the catchers.
        if (place.Type == game::WorkerType::Cashier) {
            holder.Data.Workers.push_back({place.Type, CashierTemplate(content.Models(), place)});
            continue;
        }
        engine::Ref<game::WildAnimalsMonitor> monitor;
        if (areas)
            if (Transform* area = areas->GetTransform().Find(place.WildArea))
                monitor.Reset(area->Owner().GetComponent<game::WildAnimalsMonitor>());
        holder.Data.Workers.push_back(
            {place.Type, CatcherTemplate(content.Models(), place, settings, monitor, kinds, layout.Wings)});
    }

    auto& spawner = root.AddComponent<game::WorkersSpawner>();
    game::WorkersSpawner::References refs;
    // Without a building in the scene this reference is simply left unset.
    if (SceneObject* b = scene.Find(ParkNames::Building)) refs.Building = b->GetComponent<game::Building>();
    refs.SpawnPoints = &points;
    refs.WorkersData = &holder.Data;
    refs.OpenedWorkers = &settings.OpenedWorkers;
    refs.WorkersProgress = &settings.WorkersProgress;
    spawner.SetReferences(refs);
}

} // namespace content
