/*
 * Lays out a butterfly meadow and sets up the spawner that is to fill it. BuildButterflyMeadow
 * makes the ground, the flowers, one zone and a ring of spawn points, then hands the zone's box,
 * the points and a butterfly template to the spawner. That template is a recipe run on a fresh
 * root object: it adds the sensor, agent, catch bar and reward, and passes on nested templates for
 * the looks and the catch burst. The recipes run after the build, so the data they refer to has to
 * stay alive.
 */
#include "content/WildLifeParts.h"

#include "content/AnimalContent.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/WildLife.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/Animals/ButterfliesSpawner.h"
#include "game/Animals/Butterfly.h"
#include "game/Animals/ButterflyReward.h"
#include "game/Animals/CatchBar.h"
#include "game/Animals/Flutter.h"
#include "game/Logic/CatchZone.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"
#include "game/MoneyCode/MoneyDropper.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/ParticleAutoDestroy.h"

#include <cmath>
#include <fmt/format.h>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// One butterfly look: the model with a wing and spot colour, flapping and bobbing.
engine::Template ButterflyModel(const ModelLibrary* models, const engine::Color& wings,
                                const engine::Color& spots) {
    // The colours are captured by value because the caller passes temporaries that are gone by the
    // time the template runs. Without a "Butterfly" model the Look object is still made and still
    // gets its Flutter, so the template stays usable but shows nothing.
    return {"ButterflyModel", [models, wings, spots](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                auto& scaled = w.CreateObject("Look", &root.GetTransform());
                scaled.GetTransform().SetLocalScale(Vector3(1.6f));
                if (const Model* m = models ? models->Find("Butterfly") : nullptr)
                    BuildModel(w, scaled.GetTransform(), *m, {{"Wings", wings}, {"Spots", spots}});
                // Flutter sits on Look, not on the root, which keeps its motion apart from the
                // agent that steers the root.
                scaled.AddComponent<game::Flutter>();
            }};
}

engine::Template ButterflyTemplate(const AnimalContent& animals, const ModelLibrary* models,
                                   const game::MoneySpawnerSettings& drop) {
    // The settings and the money drop are captured by reference and the models by pointer, so all
    // three must outlive the template held by the spawner.
    return {"Butterfly", [&animals, models, &drop](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                root.SetLayer(AnimalLayer);
                // One height ties the parts together: the sensor is centred 1.3 up, the catch bar
                // sits at 1.3 + 0.8 = 2.1, and Butterfly gets the same offset for its model. The
                // root itself stays on the ground with the agent.
                const Vector3 modelOffset{0, 1.3f, 0};
                auto& sensor = root.AddComponent<engine::SphereCollider>();
                sensor.IsTrigger = true;
                sensor.Radius = 0.4f;
                sensor.Center = modelOffset;
                auto& agent = root.AddComponent<engine::NavMeshAgent>();
                agent.Speed = animals.ButterflySpeed;
                agent.AngularSpeed = 360.0f;
                agent.Acceleration = 6.0f;
                agent.StoppingDistance = 0.3f;
                game::CatchBar& bar = AddCatchBar(w, root, modelOffset.y + 0.8f);
                auto& dropper = root.AddComponent<game::MoneyDropper>();
                dropper.SetSettings(drop);
                auto& reward = root.AddComponent<game::ButterflyReward>();
                reward.SetDropper(dropper);

                game::Butterfly::References refs;
                refs.Settings = &animals.Butterfly;
                refs.Bar = &bar;
                refs.Agent = &agent;
                refs.MoneyDropper = &reward;
                refs.ModelOffset = modelOffset;
                // The effect starts by itself when the burst is created, so whoever spawns it has
                // no play call to make.
                refs.CatchVfx = {"ButterflyBurst", [](SceneObject& burst) {
                                     engine::World& bw = burst.GetWorld();
                                     engine::ParticleEffect& p = Sparkle(bw, burst.GetTransform(), "Burst",
                                                                         engine::Rgb(0xffb8f0), 0.0f, false);
                                     p.PlayOnAwake = true;
                                     burst.AddComponent<game::ParticleAutoDestroy>();
                                 }};
                // Each pair is wing colour first, then spot colour. A further pair here adds one
                // more look template and needs no other change.
                const std::pair<std::uint32_t, std::uint32_t> looks[] = {
                    {0xff9a3c, 0x3a2a1a}, {0x5ab8ff, 0xffffff}, {0xffe14a, 0x2a2a30},
                    {0xff6fb5, 0xfff2a0}, {0xa98bff, 0xffd23f}, {0x7be36a, 0x2a5a30}};
                for (const auto& [wing, spot] : looks)
                    refs.Models.push_back(ButterflyModel(models, engine::Rgb(wing), engine::Rgb(spot)));
                // Butterfly comes last because its references point at the collider's offset, the
                // agent, the bar and the reward made above. The references are moved from, so
                // don't read them after this call.
                root.AddComponent<game::Butterfly>().SetReferences(std::move(refs));
            }};
}

} // namespace

void BuildButterflyMeadow(engine::Scene& scene, GameContent& content, game::GameType park,
                          const AnimalContent& animals, const ButterflyMeadow& meadow,
                          const ParkLayout& layout) {
    engine::World& w = scene.GetWorld();
    // The meadow's plan is two-dimensional: its y becomes the world's z.
    const Vector3 center{meadow.Center.x, 0, meadow.Center.y};
    SceneObject& root = scene.CreateObject("ButterflyMeadow");
    root.GetTransform().SetPosition(center);
    root.AddComponent<game::NamedPlace>().Name = "Meadow.Butterflies";

    // The ground: a soft disc of light grass with flowers scattered over it.
    auto& patch = w.CreateObject("Patch", &root.GetTransform());
    patch.GetTransform().SetLocalPosition({0, 0.02f, 0});
    auto& pm = patch.AddComponent<engine::MeshRenderer>();
    pm.Mesh = engine::PrimitiveMesh::Cylinder;
    // One unit wider than the meadow both ways, which leaves a rim of half a unit outside the
    // outermost flowers.
    pm.Size = {meadow.Size.x + 1.0f, 0.01f, meadow.Size.y + 1.0f};
    pm.SetColor(layout.Palette.GrassLight);
    const std::vector<engine::Color>& flowers = layout.Palette.Flowers;
    // Density is 0.6 flowers per square unit, rounded down: a 10 by 10 meadow gets 60. A tiny
    // meadow can come to 0, and then the loop and its division by count never run.
    const int count = static_cast<int>(meadow.Size.x * meadow.Size.y * 0.6f);
    for (int i = 0; i < count; ++i) {
        // A fixed scatter (golden angle), so the meadow looks the same at every start.
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count)) * 0.5f;
        // Each flower turns about 137.5 degrees from the last while r grows with the square root
        // of the index, which spreads them evenly over the area. With 60 flowers r runs from about
        // 0.046 to 0.498, so none passes half the meadow's size.
        const float a = static_cast<float>(i) * 2.39996f;
        const Vector3 at{std::cos(a) * r * meadow.Size.x, 0, std::sin(a) * r * meadow.Size.y};
        auto& stem = w.CreateObject("Flower", &root.GetTransform());
        // Raised by half its 0.3 height so that its foot meets the ground; the bloom, 0.17 above
        // the stem's middle, ends up at 0.32, just over the tip.
        stem.GetTransform().SetLocalPosition(at + Vector3(0, 0.15f, 0));
        auto& sm = stem.AddComponent<engine::MeshRenderer>();
        sm.Mesh = engine::PrimitiveMesh::Cylinder;
        sm.Size = {0.05f, 0.3f, 0.05f};
        sm.SetColor(engine::Rgb(0x3f9a3a));
        auto& bloom = w.CreateObject("Bloom", &stem.GetTransform());
        bloom.GetTransform().SetLocalPosition({0, 0.17f, 0});
        auto& bm = bloom.AddComponent<engine::MeshRenderer>();
        bm.Mesh = engine::PrimitiveMesh::Sphere;
        bm.Size = {0.24f, 0.12f, 0.24f};
        // Colours repeat in palette order: with four of them, flower 5 takes index 1. The empty
        // check also keeps the modulo from dividing by zero.
        bm.SetColor(flowers.empty() ? engine::Rgb(0xff8bd1)
                                    : flowers[static_cast<std::size_t>(i) % flowers.size()]);
    }

    // The zone: the butterflies' bounds and the catch zone that switches the keeper's net on.
    SceneObject& zone =
        Zone(w, root.GetTransform(), "CatchZone", center, {meadow.Size.x, 3.0f, meadow.Size.y});
    // The dereference relies on Zone having put a TriggerListener on the object it returns.
    zone.AddComponent<game::CatchZone>().SetZone(*zone.GetComponent<game::TriggerListener>());

    auto& places = w.CreateObject("SpawnPlaces", &root.GetTransform());
    auto& storage = places.AddComponent<game::DefaultPointsStorage>();
    // Two places more than the most butterflies allowed, and at least one whatever MaxAmount is. A
    // MaxAmount of 4 gives 6 places, 60 degrees apart.
    const int n = std::max(1, meadow.MaxAmount + 2);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
        auto& spot = w.CreateObject(fmt::format("Place{}", i), &places.GetTransform());
        // A world position, hence the added centre. At 0.3 of the size the ring stays well inside
        // the zone, whose edge is at 0.5.
        spot.GetTransform().SetPosition(
            center + Vector3(std::cos(a) * meadow.Size.x * 0.3f, 0, std::sin(a) * meadow.Size.y * 0.3f));
        storage.Points.emplace_back(spot.AddComponent<game::Point>());
    }

    auto& spawner = root.AddComponent<game::ButterfliesSpawner>();
    game::ButterfliesSpawner::References refs;
    refs.SpawnDelay = meadow.SpawnDelay;
    refs.MaxAmount = meadow.MaxAmount;
    // The box that bounds the butterflies is the one the catch zone listens on, so resizing the
    // zone changes both together.
    refs.AnimalsMoveZone = zone.GetComponent<engine::BoxCollider>();
    refs.ButterflyTemplate =
        ButterflyTemplate(animals, &content.Models(), content.Settings().Park(park).MoneyDrop);
    refs.SpawnPoints = &storage;
    spawner.SetReferences(std::move(refs));
}

} // namespace content
