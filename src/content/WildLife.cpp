#include "content/WildLife.h"
#include "game/Types/AnimalRoomType.h"

#include "content/ActivitiesBuilder.h"
#include "content/AnimalContent.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/TargetPointer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/StateOut.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/Animals/AnimalFactory.h"
#include "game/Animals/AnimalsSpawner.h"
#include "game/Animals/ButterfliesSpawner.h"
#include "game/Animals/Butterfly.h"
#include "game/Animals/ButterflyReward.h"
#include "game/Animals/CatchBar.h"
#include "game/Animals/Flutter.h"
#include "game/Animals/PickableAnimal.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/ShinyAnimalSpawner.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsData.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameTargets/ShowInventoryUpgradeGameTarget.h"
#include "game/GameLoopCode/GameTargets/WildAnimalGameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/CatchZone.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/ScaleEffectPlayer.h"
#include "game/Logic/TriggerListener.h"
#include "game/Logic/UniqueId.h"
#include "game/MoneyCode/MoneyDropper.h"
#include "game/Points/AnimalSpawnPointsStorage.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/EmojiPlayer.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/HeroButterflyCatcher.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/HeroCode/HeroLeader.h"
#include "game/Units/HeroCode/HeroMovement.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroCatchZoneScaler.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroInventoryUpgradeVisualizer.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroUpgradeVisualizer.h"
#include "game/Units/ParticleAutoDestroy.h"
#include "game/Units/UnitPoseAnimator.h"

#include <cmath>
#include <fmt/format.h>

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// World-space canvas of `width` x `height` metres hanging at `at` under `parent`.
SceneObject& WorldCanvas(engine::World& w, Transform& parent, const char* name, const Vector3& at,
                         float width, float height) {
    constexpr float Units = 100.0f;
    auto& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.WorldUnitsPerUnit = width / Units;
    o.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {Units, Units * height / width});
    return o;
}

engine::Image& CanvasImage(engine::World& w, Transform& parent, const char* name, const char* sprite,
                           const engine::Color& color, float inset = 0) {
    auto& o = w.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Stretch(inset, inset, inset, inset);
    auto& image = o.AddComponent<engine::Image>();
    image.Sprite = sprite;
    image.SetColor(color);
    return image;
}

// The draining bar over a caught animal: a dark rounded frame with a bright fill.
game::CatchBar& AddCatchBar(engine::World& w, SceneObject& root, float height) {
    SceneObject& bar = WorldCanvas(w, root.GetTransform(), "CatchBar", {0, height, 0}, 1.1f, 0.22f);
    auto& images = bar.AddComponent<game::ImagesVisibilityController>();
    images.AddImage(
        CanvasImage(w, bar.GetTransform(), "Frame", engine::Sprites::RoundedRect, engine::Rgb(0x2a2238)));
    engine::Image& fill =
        CanvasImage(w, bar.GetTransform(), "Fill", engine::Sprites::RoundedRect, engine::Rgb(0x6fe36a), 3.0f);
    fill.Fill = engine::FillMethod::Horizontal;
    images.AddImage(fill);
    auto& catchBar = bar.AddComponent<game::CatchBar>();
    catchBar.Setup(images, fill);
    return catchBar;
}

engine::ParticleEffect& Sparkle(engine::World& w, Transform& parent, const char* name,
                                const engine::Color& color, float height, bool looping) {
    auto& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition({0, height, 0});
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.Looping = looping;
    p.PlayOnAwake = looping;
    p.Duration = looping ? 1.0f : 0.3f;
    p.Rate = looping ? 8.0f : 0.0f;
    p.Burst = looping ? 0 : 24;
    p.Lifetime = looping ? 0.9f : 0.6f;
    p.Speed = looping ? 0.6f : 3.5f;
    p.SpreadAngle = 180.0f;
    p.EmitRadius = looping ? 0.5f : 0.2f;
    p.Gravity = looping ? -0.6f : 3.0f;
    p.StartSize = looping ? 0.12f : 0.16f;
    p.EndSize = 0.02f;
    p.StartColor = color;
    p.EndColor = engine::Color(1, 1, 1, 0);
    return p;
}

// A burst of paper over the keeper's head when a purchase is celebrated.
engine::ParticleEffect& Confetti(engine::World& w, Transform& parent) {
    auto& o = w.CreateObject("UpgradeConfetti", &parent);
    o.GetTransform().SetLocalPosition({0, 2.4f, 0});
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.Duration = 0.4f;
    p.Burst = 60;
    p.Lifetime = 1.4f;
    p.Speed = 6.0f;
    p.SpreadAngle = 40.0f;
    p.Gravity = 5.0f;
    p.Drag = 1.5f;
    p.StartSize = 0.22f;
    p.EndSize = 0.12f;
    p.StartColor = engine::Rgb(0xff5fa2);
    p.EndColor = engine::Rgb(0x5fd3ff, 0.0f);
    return p;
}

// The model's height, for where the bar and the signs go.
float ModelTop(const Model& model) {
    float top = 0.5f;
    for (const ModelPart& part : model.Parts)
        if (part.Mesh && part.Parent.empty()) top = std::max(top, part.Position.y + part.Size.y * 0.5f);
    return top;
}

} // namespace

engine::Template WildAnimalTemplate(const AnimalKind& kind, const AnimalContent& animals,
                                    const ModelLibrary* models, bool shiny) {
    return {std::string(game::ToString(kind.Type)), [&kind, &animals, models, shiny](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                root.SetLayer(AnimalLayer);
                auto& sensor = root.AddComponent<engine::SphereCollider>();
                sensor.IsTrigger = true;
                sensor.Radius = kind.Big ? 0.7f : 0.45f;
                sensor.Center = {0, sensor.Radius, 0};
                auto& agent = root.AddComponent<engine::NavMeshAgent>();
                agent.Speed = kind.Speed;
                agent.AngularSpeed = 540.0f;
                agent.Acceleration = 14.0f;
                agent.StoppingDistance = 0.2f;

                auto& animator = root.AddComponent<engine::Animator>();
                animator.SetController(game::UnitAnimatorControllers::Unit());
                root.AddComponent<game::UnitAnimator>().SetAnimator(&animator);

                auto& body = w.CreateObject("Body", &root.GetTransform());
                const Model* model = models ? models->Find(kind.Model) : nullptr;
                float top = 1.0f;
                auto& wild = root.AddComponent<game::WildAnimal>();
                wild.Type = kind.Type;
                wild.IsBig = kind.Big;
                wild.SetFollowOffset(0.3f);
                if (model) {
                    const ModelRoles roles{{"Coat", kind.Coat}};
                    Transform& built = BuildModel(w, body.GetTransform(), *model, roles);
                    top = ModelTop(*model);
                    for (const ModelPart& part : model->Parts)
                        if (part.Role == "Coat")
                            if (Transform* t = built.Find(part.Name))
                                if (auto* r = t->Owner().GetComponent<engine::MeshRenderer>())
                                    wild.AddCoatRenderer(*r);
                }
                root.AddComponent<game::UnitPoseAnimator>().Setup(animator, body.GetTransform());

                game::CatchBar& bar = AddCatchBar(w, root, top + 0.45f);

                // The locked sign: a padlock in a white bubble that pulses while it is up.
                SceneObject& locked = w.CreateObject("LockedSign", &root.GetTransform());
                locked.GetTransform().SetLocalPosition({0, top + 0.7f, 0});
                if (const Model* sign = models ? models->Find("LockedSign") : nullptr)
                    BuildModel(w, locked.GetTransform(), *sign);
                locked.AddComponent<game::ScaleEffectPlayer>().Setup(Vector3(0.9f), Vector3(1.15f), 0.35f,
                                                                     engine::Ease::InOutSine);

                engine::ParticleEffect& catchVfx =
                    Sparkle(w, root.GetTransform(), "CatchVfx", engine::Rgb(0xfff27a), 0.6f, false);
                engine::ParticleEffect* healing = nullptr;
                if (shiny)
                    healing =
                        &Sparkle(w, root.GetTransform(), "ShinyVfx", engine::Rgb(0xfff6a8), top * 0.6f, true);

                auto& target = root.AddComponent<game::WildAnimalGameTarget>();
                if (GameContent* content = w.GetSystem<GameContent>())
                    target.SetGameLoop(content->RunningLoop());
                target.SetPointer(&TargetPointer::Add(root, top + 1.6f));
                target.SetCameraTarget(&root.GetTransform());

                game::WildAnimal::References refs;
                refs.Settings = &animals.Wild;
                refs.Bar = &bar;
                refs.CatchClosedUI = &locked;
                refs.CatchVfx = &catchVfx;
                refs.HealingVfx = healing;
                refs.CatchGameTarget = &target;
                refs.DefaultSpeed = kind.Speed;
                refs.DefaultRotationSpeed = 540.0f;
                refs.EscapeSpeed = kind.EscapeSpeed;
                wild.SetReferences(refs);

                // The part that lives in a room, off until the animal is settled, and the part that lets
                // the keeper pick it up from the ground.
                const ParkRooms* rooms = nullptr;
                if (GameContent* content = w.GetSystem<GameContent>())
                    if (ParkContent* parks = ParkContent::Of(w))
                        rooms = &parks->Park(content->GetPlatform().GameType).Rooms;
                auto& settled = root.AddComponent<game::SettledAnimal>();
                settled.Type = kind.Type;
                settled.RotationInHands = wild.RotationInHands;
                settled.SetFollowOffset(0.3f);
                if (model)
                    for (const ModelPart& part : model->Parts)
                        if (part.Role == "Coat")
                            if (Transform* t = body.GetTransform().Find(part.Name))
                                if (auto* r = t->Owner().GetComponent<engine::MeshRenderer>())
                                    settled.AddCoatRenderer(*r);
                game::SettledAnimal::References settledRefs;
                settledRefs.Settings = rooms ? &rooms->SettledAnimal : nullptr;
                settledRefs.Speed = kind.Speed * 0.45f;
                settledRefs.MoveType = kind.Lead;
                settledRefs.ShinyVfx = healing;
                settledRefs.SeatParent = &body.GetTransform();
                settledRefs.RiderOffset = {0, top * 0.85f, 0};
                settled.SetReferences(settledRefs);
                settled.SetEnabled(false);
                AddAnimalGarbage(root, models);
                auto& interactable = root.AddComponent<game::Interactable>();
                auto& pickable = root.AddComponent<game::PickableAnimal>();
                pickable._interactable = interactable;
                pickable._settledAnimal = settled;
                pickable._settings = rooms ? &rooms->PickableAnimal : nullptr;
                pickable._height = top;
            }};
}

void AddHeroCatching(SceneObject& keeper, GameContent& content, game::GameType park) {
    engine::World& w = keeper.GetWorld();
    AnimalContent* animals = AnimalContent::Of(w);
    if (!animals) return;
    engine::World::BuildScope scope(w);
    game::ParkSettings& settings = content.Settings().Park(park);

    // Follow places under the turning model, so the line forms behind the way he faces.
    Transform* model = keeper.GetTransform().Find("Model");
    Transform& facing = model ? *model : keeper.GetTransform();
    const float scale = model ? model->LocalScale().x : 1.0f;
    auto& placesObject = w.CreateObject("FollowPoints", &facing);
    auto& places = placesObject.AddComponent<game::DefaultPointsStorage>();
    for (int i = 0; i < animals->FollowPlaces; ++i) {
        auto& p = w.CreateObject(fmt::format("FollowPoint{}", i), &placesObject.GetTransform());
        const float side = i % 2 == 0 ? -0.65f : 0.65f;
        p.GetTransform().SetLocalPosition(Vector3(side, 0, -1.7f - 1.25f * static_cast<float>(i / 2)) /
                                          scale);
        places.Points.emplace_back(p.AddComponent<game::Point>());
    }

    auto& leader = keeper.AddComponent<game::HeroLeader>();
    // The park's leader and catch settings are the ones the upgrade tracks write, so a level bought in the
    // menu takes effect at once.
    leader.Setup(settings.HeroLeader, places, true);
    SceneObject& full = WorldCanvas(w, keeper.GetTransform(), "FullSign", {0, 3.0f, 0}, 1.1f, 0.45f);
    CanvasImage(w, full.GetTransform(), "Badge", engine::Sprites::RoundedRect, engine::Rgb(0xff4a5a));
    auto& textObject = w.CreateObject("Label", &full.GetTransform());
    textObject.AddComponent<engine::UIRect>().Stretch();
    auto& text = textObject.AddComponent<engine::Text>();
    text.SetText("FULL");
    text.FontSize = 30.0f;
    full.AddComponent<game::ScaleEffectPlayer>().Setup(Vector3(0.95f), Vector3(1.1f), 0.4f,
                                                       engine::Ease::InOutSine);
    full.SetActive(false);
    leader.SetFullIndicator(&full);

    // The catch ring: a trigger disc around him and a spinning ring on the ground while he can catch.
    auto& ring = w.CreateObject("CatchRing", &keeper.GetTransform());
    auto& ringCollider = ring.AddComponent<engine::SphereCollider>();
    ringCollider.IsTrigger = true;
    ringCollider.Radius = animals->RingRadius;
    auto& ringListener = ring.AddComponent<game::TriggerListener>();
    auto& ringModel = w.CreateObject("RingModel", &ring.GetTransform());
    ringModel.GetTransform().SetLocalPosition({0, 0.06f, 0});
    auto& ringMesh = ringModel.AddComponent<engine::MeshRenderer>();
    ringMesh.Mesh = engine::PrimitiveMesh::Ring;
    ringMesh.Size = {animals->RingRadius * 2.0f, 1.0f, animals->RingRadius * 2.0f};
    ringMesh.RingInner = 0.9f;
    ringMesh.SetColor(engine::Rgb(0xfff2a0, 0.85f));
    for (int i = 0; i < 6; ++i) { // dashes on the ring make its spin visible
        auto& dash = w.CreateObject("Dash", &ringModel.GetTransform());
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        dash.GetTransform().SetLocalPosition(
            {std::cos(a) * animals->RingRadius * 0.95f, 0.01f, std::sin(a) * animals->RingRadius * 0.95f});
        dash.GetTransform().SetLocalEulerAngles({0, -a * 57.29578f, 0});
        auto& m = dash.AddComponent<engine::MeshRenderer>();
        m.Mesh = engine::PrimitiveMesh::Box;
        m.Size = {0.18f, 0.02f, 0.5f};
        m.SetColor(engine::Rgb(0xffffff));
    }
    auto& spin = ringModel.AddComponent<game::RotationEffectPlayer>();
    spin.Setup({0, 360, 0}, 3.0f);

    auto& catcher = keeper.AddComponent<game::HeroCatcher>();
    game::UnitCatcher::References refs;
    refs.CatchZone = &ringListener;
    refs.CatchZoneCollider = &ringCollider;
    refs.CatchZoneModel = &ringModel;
    refs.CatchZoneRotationPlayer = &spin;
    refs.Settings = &settings.HeroCatch;
    refs.OpenedAnimals = &settings.OpenedAnimals;
    refs.CanCatchShiny = true;
    refs.ShowModel = true;
    catcher.SetReferences(refs);
    catcher.SetGameLoop(&settings.GameLoop);
    // The net shares the ring and the catch timing of the animal catcher.
    keeper.AddComponent<game::HeroButterflyCatcher>().Setup(ringListener, catcher, *refs.Settings);

    // The ring follows the bought size: at once outside the menu, as a growing ring after a visit.
    ring.GetTransform().SetLocalScale(engine::Vector3(settings.HeroCatchZone.Scale));
    engine::ParticleEffect& growVfx =
        Sparkle(w, keeper.GetTransform(), "RingGrowVfx", engine::Rgb(0xfff2a0), 0.3f, false);
    auto& scaler = keeper.AddComponent<game::HeroCatchZoneScaler>();
    game::HeroCatchZoneScaler::References scalerRefs;
    scalerRefs.Settings = &settings.HeroCatchZone;
    scalerRefs.CatchZone = &ring.GetTransform();
    scalerRefs.CatchZoneModel = &ringModel;
    scalerRefs.Vfx = &growVfx;
    scaler.SetReferences(scalerRefs);

    engine::ParticleEffect& confetti = Confetti(w, keeper.GetTransform());
    auto& celebrate = keeper.AddComponent<game::HeroUpgradeVisualizer>();
    game::HeroUpgradeVisualizer::References celebrateRefs;
    celebrateRefs.Upgrades = &settings.HeroUpgrades;
    celebrateRefs.EmojiPlayer = keeper.GetComponent<game::EmojiPlayer>();
    celebrateRefs.Vfx = &confetti;
    celebrate.SetReferences(celebrateRefs);
}

namespace {

// Holds the park's animal data that components point to: the templates of each kind.
class WildLifeData final : public engine::Component {
public:
    game::WildAnimalsData Wild;
    game::WildAnimalsData Shiny;
};

SceneObject& Zone(engine::World& w, Transform& parent, const char* name, const Vector3& center,
                  const Vector3& size) {
    auto& o = w.CreateObject(name, &parent);
    o.SetLayer(WildZoneLayer);
    o.GetTransform().SetPosition(center);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.IsTrigger = true;
    box.Size = size;
    box.Center = {0, size.y * 0.5f, 0};
    o.AddComponent<game::TriggerListener>();
    return o;
}

// One butterfly look: the model with a wing and spot colour, flapping and bobbing.
engine::Template ButterflyModel(const ModelLibrary* models, const engine::Color& wings,
                                const engine::Color& spots) {
    return {"ButterflyModel", [models, wings, spots](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                auto& scaled = w.CreateObject("Look", &root.GetTransform());
                scaled.GetTransform().SetLocalScale(Vector3(1.6f));
                if (const Model* m = models ? models->Find("Butterfly") : nullptr)
                    BuildModel(w, scaled.GetTransform(), *m, {{"Wings", wings}, {"Spots", spots}});
                scaled.AddComponent<game::Flutter>();
            }};
}

engine::Template ButterflyTemplate(const AnimalContent& animals, const ModelLibrary* models,
                                   const game::MoneySpawnerSettings& drop) {
    return {"Butterfly", [&animals, models, &drop](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                root.SetLayer(AnimalLayer);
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
                refs.CatchVfx = {"ButterflyBurst", [](SceneObject& burst) {
                                     engine::World& bw = burst.GetWorld();
                                     engine::ParticleEffect& p = Sparkle(bw, burst.GetTransform(), "Burst",
                                                                         engine::Rgb(0xffb8f0), 0.0f, false);
                                     p.PlayOnAwake = true;
                                     burst.AddComponent<game::ParticleAutoDestroy>();
                                 }};
                const std::pair<std::uint32_t, std::uint32_t> looks[] = {
                    {0xff9a3c, 0x3a2a1a}, {0x5ab8ff, 0xffffff}, {0xffe14a, 0x2a2a30},
                    {0xff6fb5, 0xfff2a0}, {0xa98bff, 0xffd23f}, {0x7be36a, 0x2a5a30}};
                for (const auto& [wing, spot] : looks)
                    refs.Models.push_back(ButterflyModel(models, engine::Rgb(wing), engine::Rgb(spot)));
                root.AddComponent<game::Butterfly>().SetReferences(std::move(refs));
            }};
}

// A meadow of flowers where butterflies flutter: the keeper's net works inside it.
void BuildButterflyMeadow(engine::Scene& scene, GameContent& content, game::GameType park,
                          const AnimalContent& animals, const ButterflyMeadow& meadow,
                          const ParkLayout& layout) {
    engine::World& w = scene.GetWorld();
    const Vector3 center{meadow.Center.x, 0, meadow.Center.y};
    SceneObject& root = scene.CreateObject("ButterflyMeadow");
    root.GetTransform().SetPosition(center);
    root.AddComponent<game::NamedPlace>().Name = "Meadow.Butterflies";

    // The ground: a soft disc of light grass with flowers scattered over it.
    auto& patch = w.CreateObject("Patch", &root.GetTransform());
    patch.GetTransform().SetLocalPosition({0, 0.02f, 0});
    auto& pm = patch.AddComponent<engine::MeshRenderer>();
    pm.Mesh = engine::PrimitiveMesh::Cylinder;
    pm.Size = {meadow.Size.x + 1.0f, 0.01f, meadow.Size.y + 1.0f};
    pm.SetColor(layout.Palette.GrassLight);
    const std::vector<engine::Color>& flowers = layout.Palette.Flowers;
    const int count = static_cast<int>(meadow.Size.x * meadow.Size.y * 0.6f);
    for (int i = 0; i < count; ++i) {
        // A fixed scatter (golden angle), so the meadow looks the same at every start.
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count)) * 0.5f;
        const float a = static_cast<float>(i) * 2.39996f;
        const Vector3 at{std::cos(a) * r * meadow.Size.x, 0, std::sin(a) * r * meadow.Size.y};
        auto& stem = w.CreateObject("Flower", &root.GetTransform());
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
        bm.SetColor(flowers.empty() ? engine::Rgb(0xff8bd1)
                                    : flowers[static_cast<std::size_t>(i) % flowers.size()]);
    }

    // The zone: the butterflies' bounds and the catch zone that switches the keeper's net on.
    SceneObject& zone =
        Zone(w, root.GetTransform(), "CatchZone", center, {meadow.Size.x, 3.0f, meadow.Size.y});
    zone.AddComponent<game::CatchZone>().SetZone(*zone.GetComponent<game::TriggerListener>());

    auto& places = w.CreateObject("SpawnPlaces", &root.GetTransform());
    auto& storage = places.AddComponent<game::DefaultPointsStorage>();
    const int n = std::max(1, meadow.MaxAmount + 2);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
        auto& spot = w.CreateObject(fmt::format("Place{}", i), &places.GetTransform());
        spot.GetTransform().SetPosition(
            center + Vector3(std::cos(a) * meadow.Size.x * 0.3f, 0, std::sin(a) * meadow.Size.y * 0.3f));
        storage.Points.emplace_back(spot.AddComponent<game::Point>());
    }

    auto& spawner = root.AddComponent<game::ButterfliesSpawner>();
    game::ButterfliesSpawner::References refs;
    refs.SpawnDelay = meadow.SpawnDelay;
    refs.MaxAmount = meadow.MaxAmount;
    refs.AnimalsMoveZone = zone.GetComponent<engine::BoxCollider>();
    refs.ButterflyTemplate =
        ButterflyTemplate(animals, &content.Models(), content.Settings().Park(park).MoneyDrop);
    refs.SpawnPoints = &storage;
    spawner.SetReferences(std::move(refs));
}

} // namespace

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
    layers.SetLayersCollide(AnimalLayer, AnimalLayer, false);

    auto& dataObject = scene.CreateObject("WildLifeData");
    auto& data = dataObject.AddComponent<WildLifeData>();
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
    game::Building* building = buildingObject ? buildingObject->GetComponent<game::Building>() : nullptr;
    for (const WildArea& area : layout.WildAreas) {
        auto it = parkAnimals.Areas.find(area.Name);
        if (it == parkAnimals.Areas.end() || !areasRoot) continue;
        Transform* rootT = areasRoot->GetTransform().Find(area.Name);
        if (!rootT) continue;
        SceneObject& root = rootT->Owner();
        root.AddComponent<game::NamedPlace>().Name = "WildArea." + area.Name;
        const Vector3 center{area.Area.Center.x, 0, area.Area.Center.y};
        const Vector3 inner{area.Area.Size.x - 1.2f, 3.0f, area.Area.Size.y - 1.2f};

        SceneObject& catchZone = Zone(w, root.GetTransform(), "CatchZone", center, inner);
        catchZone.AddComponent<game::CatchZone>().SetZone(*catchZone.GetComponent<game::TriggerListener>());
        SceneObject& activation = Zone(w, root.GetTransform(), "ActivationZone", center,
                                       {area.Area.Size.x + 28.0f, 4.0f, area.Area.Size.y + 28.0f});
        // The release zone: a paw-marked pad just outside the fence beside the gate, where led animals of
        // this area's kinds may be let go again.
        Vector3 gate = center, along{1, 0, 0}, out{0, 0, 1};
        const float hx = area.Area.Size.x * 0.5f, hz = area.Area.Size.y * 0.5f;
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
        for (const ParkWing& wing : layout.Wings)
            if (wing.Type == "MainRoom") mainWing = {wing.Area.Center.x, 0, wing.Area.Center.y};
        const Vector3 side = along * (area.GateWidth * 0.5f + 2.6f);
        const Vector3 a = gate + out * 1.6f + side, b = gate + out * 1.6f - side;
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
        monitor.Setup(keeper ? &keeper->GetTransform() : nullptr, &settings.GameLoop, settings.OpenedAnimals);

        auto& spawned = w.CreateObject("Animals", &root.GetTransform());
        auto& storage = spawned.AddComponent<game::AnimalSpawnPointsStorage>();
        storage.SetOpenedAnimalsData(settings.OpenedAnimals);
        std::vector<game::AnimalType> kinds;
        for (const auto& s : it->second.Spawns)
            for (int i = 0; i < s.Count; ++i)
                kinds.push_back(s.Type);
        // Spread the spots over the meadow on a grid, kinds interleaved so each part of it has a mix.
        const int n = static_cast<int>(kinds.size());
        const int cols =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(n * area.Area.Size.x / area.Area.Size.y))));
        const int rows = (n + cols - 1) / cols;
        for (int i = 0; i < n; ++i) {
            const int c = i % cols, r = i / cols;
            const float x = center.x - inner.x * 0.5f +
                            inner.x * (static_cast<float>(c) + 0.5f) / static_cast<float>(cols);
            const float z = center.z - inner.z * 0.5f +
                            inner.z * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
            auto& spot = w.CreateObject(fmt::format("Spawn{}", i), &spawned.GetTransform());
            spot.GetTransform().SetPosition({x, 0, z});
            spot.AddComponent<game::UniqueId>(fmt::format("{}.{}", area.Name, i));
            storage.Points.emplace_back(
                spot.AddComponent<game::AnimalSpawnPoint>(kinds[static_cast<std::size_t>(i)]));
        }

        auto& factory = root.AddComponent<game::AnimalFactory>();
        factory.Setup(*catchZone.GetComponent<engine::BoxCollider>(), storage, monitor, data.Wild);
        auto& spawner = root.AddComponent<game::AnimalsSpawner>();
        game::AnimalsSpawner::References refs;
        for (const auto& s : it->second.Spawns)
            if (std::find(refs.AnimalTypes.begin(), refs.AnimalTypes.end(), s.Type) == refs.AnimalTypes.end())
                refs.AnimalTypes.push_back(s.Type);
        refs.Factory = &factory;
        refs.SpawnPoints = &storage;
        refs.ActivationZone = activation.GetComponent<game::TriggerListener>();
        refs.ReleaseZone = release.GetComponent<game::TriggerListener>();
        refs.Spawned = &spawned;
        refs.Settings = &animals->Spawner;
        refs.ColoredAnimals = &animals->Colors;
        spawner.SetReferences(refs);

        // Shiny animals of this area: each with its own spot near the middle and its own factory.
        int shinyIndex = 0;
        for (const ShinySpot& s : parkAnimals.Shiny) {
            if (s.Area != area.Name) continue;
            auto& holder = w.CreateObject(fmt::format("Shiny{}", ToString(s.Type)), &spawned.GetTransform());
            const float dx = (static_cast<float>(shinyIndex) - 0.5f) * inner.x * 0.3f;
            holder.GetTransform().SetPosition(center + Vector3(dx, 0, inner.z * 0.15f));
            holder.AddComponent<game::UniqueId>(fmt::format("{}.Shiny{}", area.Name, shinyIndex));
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

std::string CheckAnimalContent(const AnimalContent& animals, const ParkContent& parks,
                               const ModelLibrary& models) {
    for (const auto& [type, kind] : animals.Kinds)
        if (!models.Find(kind.Model))
            return fmt::format(
                "content Shared/Animals.json: Kinds.{}.Model: no model \"{}\" in Shared/Models",
                game::ToString(type), kind.Model);
    for (game::GameType type : {game::GameType::Default, game::GameType::Dinosaurs}) {
        const char* file =
            type == game::GameType::Dinosaurs ? "GameDinosaurs/Animals.json" : "Game/Animals.json";
        const ParkLayout& layout = parks.Park(type);
        for (const auto& [name, area] : animals.Park(type).Areas) {
            const bool found = std::any_of(layout.WildAreas.begin(), layout.WildAreas.end(),
                                           [&name](const WildArea& a) { return a.Name == name; });
            if (!found)
                return fmt::format("content {}: Areas.{}: the park has no wild area of that name", file,
                                   name);
        }
    }
    return {};
}

void AddInventoryPreview(SceneObject& keeper, SceneObject& menuSpot, GameContent& content,
                         game::GameType park) {
    engine::World& w = keeper.GetWorld();
    AnimalContent* animals = AnimalContent::Of(w);
    auto* stack = keeper.GetComponent<game::HeroAnimalsInventory>();
    auto* opener = menuSpot.GetComponent<game::MenuOpener>();
    if (!animals || !stack || !opener) return;
    engine::World::BuildScope scope(w);
    // The stand-ins are the kind of the park's first room ("FoxRoom" holds foxes), the animals the player
    // carries first.
    const AnimalKind* kind = nullptr;
    if (ParkContent* parks = ParkContent::Of(w); parks && !parks->Park(park).RoomPlaces.empty()) {
        const std::string room(game::ToString(parks->Park(park).RoomPlaces.front().Room));
        if (room.ends_with("Room"))
            if (const auto type = game::ParseEnum<game::AnimalType>(room.substr(0, room.size() - 4)))
                kind = animals->Kind(*type);
    }
    if (!kind && !animals->Kinds.empty()) kind = &animals->Kinds.begin()->second;
    const ModelLibrary* models = &content.Models();

    game::HeroInventoryUpgradeVisualizer::References refs;
    refs.Hero = &keeper.GetTransform();
    refs.HeroModel = keeper.GetTransform().Find("Model");
    refs.Movement = keeper.GetComponent<game::HeroMovement>();
    refs.Inventory = stack;
    if (kind)
        refs.TempAnimal = {
            "PreviewAnimal", [kind, models](SceneObject& root) {
                engine::World& world = root.GetWorld();
                engine::World::BuildScope inner(world);
                auto& sensor = root.AddComponent<engine::SphereCollider>();
                sensor.IsTrigger = true;
                sensor.Radius = kind->Big ? 0.7f : 0.45f;
                sensor.Center = {0, sensor.Radius, 0};
                auto& animal = root.AddComponent<game::InventoryPreviewAnimal>();
                animal.Type = kind->Type;
                auto& body = world.CreateObject("Body", &root.GetTransform());
                if (const Model* model = models->Find(kind->Model))
                    BuildModel(world, body.GetTransform(), *model, ModelRoles{{"Coat", kind->Coat}});
            }};
    refs.SpawnVfx = {"PreviewPuff", [](SceneObject& root) {
                         engine::World& world = root.GetWorld();
                         engine::World::BuildScope inner(world);
                         Sparkle(world, root.GetTransform(), "Puff", engine::Rgb(0xffffff), 0.3f, false);
                         root.AddComponent<game::ParticleAutoDestroy>();
                     }};
    refs.Confetti = &Confetti(w, keeper.GetTransform());
    auto& preview = keeper.AddComponent<game::HeroInventoryUpgradeVisualizer>();
    preview.SetReferences(refs);
    // The park has one spot; the preview stages the keeper there even if he never stepped on it.
    preview.SetMenuOpener(*opener);

    SceneObject& targetObject = w.CreateObject("InventoryPreviewTarget", &menuSpot.GetTransform());
    auto& target = targetObject.AddComponent<game::ShowInventoryUpgradeGameTarget>();
    target.SetGameLoop(content.Settings().Park(park).GameLoop);
    target.SetWithPointer(false);
    target.SetCameraTarget(&keeper.GetTransform());
    target.SetAuthoredTargetType(game::GameTargetType::ShowInventoryUpgrade);
    target._visualizer = preview;
}

} // namespace content
