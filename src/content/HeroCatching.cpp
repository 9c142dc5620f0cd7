/*
 * Equips the keeper for catching animals and for showing off bought upgrades. AddHeroCatching
 * builds the places his followers line up in, the sign for a full line, the catch ring and the
 * upgrade effects; AddInventoryPreview adds the staged preview of a bigger inventory and the game
 * target that runs it. Both connect components to the park's settings by address, so these share
 * one state with the upgrade tracks. Components that are looked up on the keeper or the menu spot
 * must be there before the call.
 */
#include "content/WildLife.h"

#include "content/AnimalContent.h"
#include "content/CatchRing.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/WildLifeParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/GameLoopCode/GameTargets/ShowInventoryUpgradeGameTarget.h"
#include "game/Logic/CatchZone.h"
#include "game/Logic/ScaleEffectPlayer.h"
#include "game/Points/DefaultPointsStorage.h"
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

#include <cmath>
#include <fmt/format.h>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Does nothing when the World has no animal content. The "Model" child and the EmojiPlayer are
// looked up once, so the keeper must already have them for the line to turn with him and the
// celebration to find its emoji.
void AddHeroCatching(SceneObject& keeper, GameContent& content, game::GameType park) {
    engine::World& w = keeper.GetWorld();
    AnimalContent* animals = AnimalContent::Of(w);
    if (!animals) return;
    engine::World::BuildScope scope(w);
    game::ParkSettings& settings = content.Settings().Park(park);

    // Follow places under the turning model, so the line forms behind the way he faces.
    Transform* model = keeper.GetTransform().Find("Model");
    Transform& facing = model ? *model : keeper.GetTransform();
    // Only x is read, which takes the model to be scaled evenly. Without a model the places hang
    // on the keeper himself and the scale is 1.
    const float scale = model ? model->LocalScale().x : 1.0f;
    auto& placesObject = w.CreateObject("FollowPoints", &facing);
    auto& places = placesObject.AddComponent<game::DefaultPointsStorage>();
    for (int i = 0; i < animals->FollowPlaces; ++i) {
        auto& p = w.CreateObject(fmt::format("FollowPoint{}", i), &placesObject.GetTransform());
        // Places go in pairs, left and right, each pair 1.25 further back; i / 2 is an integer
        // division. Places 0 and 1 lie at z -1.7, places 2 and 3 at -2.95. Dividing by the model's
        // scale cancels it: at scale 2 the first pair gets a local z of -0.85 and still stands 1.7
        // behind.
        const float side = i % 2 == 0 ? -0.65f : 0.65f;
        p.GetTransform().SetLocalPosition(Vector3(side, 0, -1.7f - 1.25f * static_cast<float>(i / 2)) /
                                          scale);
        places.Points.emplace_back(p.AddComponent<game::Point>());
    }

    auto& leader = keeper.AddComponent<game::HeroLeader>();
    // The park's leader and catch settings are the ones the upgrade tracks write, so a level bought in the
    // menu takes effect at once.
    leader.Setup(settings.HeroLeader, places, true);
    leader.SpacedFollowers = true;
    // Hung on the keeper and not on the model, so the sign does not turn or scale with the model.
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
    const CatchRing ring = BuildCatchRing(
        w, keeper.GetTransform(), {animals->RingRadius, 0.06f, 0.9f, engine::Rgb(0xfff2a0, 0.85f), 6});

    auto& catcher = keeper.AddComponent<game::HeroCatcher>();
    // References is filled completely before SetReferences gets it. The settings go in as
    // addresses inside the park's settings, so a bought level or a newly opened animal is visible
    // without connecting anything again.
    game::UnitCatcher::References refs;
    ring.Fill(refs);
    refs.Settings = &settings.HeroCatch;
    refs.OpenedAnimals = &settings.OpenedAnimals;
    refs.CanCatchShiny = true;
    refs.ShowModel = true;
    catcher.SetReferences(refs);
    catcher.SetGameLoop(&settings.GameLoop);
    // The net shares the ring and the catch timing of the animal catcher.
    keeper.AddComponent<game::HeroButterflyCatcher>().Setup(*ring.Listener, catcher, *refs.Settings);

    // The ring follows the bought size: at once outside the menu, as a growing ring after a visit.
    ring.Ring->GetTransform().SetLocalScale(engine::Vector3(settings.HeroCatchZone.Scale));
    // A child of the keeper and not of the ring, so the ring's scale does not stretch the effect.
    engine::ParticleEffect& growVfx =
        Sparkle(w, keeper.GetTransform(), "RingGrowVfx", engine::Rgb(0xfff2a0), 0.3f, false);
    auto& scaler = keeper.AddComponent<game::HeroCatchZoneScaler>();
    game::HeroCatchZoneScaler::References scalerRefs;
    scalerRefs.Settings = &settings.HeroCatchZone;
    // The same transform that was scaled above. Scale multiplies the size built from RingRadius: a
    // radius of 2 at scale 1.5 reaches 3. LoadContent starts the scale at 1, so an unimproved ring
    // has its authored size.
    scalerRefs.CatchZone = &ring.Ring->GetTransform();
    scalerRefs.CatchZoneModel = ring.Model;
    scalerRefs.Vfx = &growVfx;
    scaler.SetReferences(scalerRefs);

    // This effect belongs to the upgrade celebration; the inventory preview makes its own, so the
    // two do not share one emitter.
    engine::ParticleEffect& confetti = Confetti(w, keeper.GetTransform());
    auto& celebrate = keeper.AddComponent<game::HeroUpgradeVisualizer>();
    game::HeroUpgradeVisualizer::References celebrateRefs;
    celebrateRefs.Upgrades = &settings.HeroUpgrades;
    celebrateRefs.EmojiPlayer = keeper.GetComponent<game::EmojiPlayer>();
    celebrateRefs.Vfx = &confetti;
    celebrate.SetReferences(celebrateRefs);
}

// Without animal content, the keeper's inventory or the spot's MenuOpener, nothing is added at
// all, neither preview nor target. Call it after both objects have those components.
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
    // The kind is found by cutting the last four letters off the room's name: "FoxRoom" has 7, so
    // the first 3 remain and "Fox" is parsed as an animal type. A name without that ending, or one
    // that does not parse, leaves kind null.
    if (ParkContent* parks = ParkContent::Of(w); parks && !parks->Park(park).RoomPlaces.empty()) {
        const std::string room(game::ToString(parks->Park(park).RoomPlaces.front().Room));
        if (room.ends_with("Room"))
            if (const auto type = game::ParseEnum<game::AnimalType>(room.substr(0, room.size() - 4)))
                kind = animals->Kind(*type);
    }
    // Falls back to the first entry of Kinds, so kind stays null only when there are no kinds.
    if (!kind && !animals->Kinds.empty()) kind = &animals->Kinds.begin()->second;
    // Taken as a pointer because the builder below runs after this function has returned. The
    // library belongs to GameContent and kind points into AnimalContent, both kept by the World
    // and not by this call.
    const ModelLibrary* models = &content.Models();

    game::HeroInventoryUpgradeVisualizer::References refs;
    refs.Hero = &keeper.GetTransform();
    refs.HeroModel = keeper.GetTransform().Find("Model");
    refs.Movement = keeper.GetComponent<game::HeroMovement>();
    refs.Inventory = stack;
    // With no kind to show, TempAnimal keeps its default and the rest of the preview is still set
    // up.
    if (kind)
        refs.TempAnimal = {
            "PreviewAnimal", [kind, models](SceneObject& root) {
                engine::World& world = root.GetWorld();
                engine::World::BuildScope inner(world);
                auto& sensor = root.AddComponent<engine::SphereCollider>();
                sensor.IsTrigger = true;
                // The centre is raised by the radius so the sphere rests on the ground: a big
                // animal's spans heights 0 to 1.4, a small one's 0 to 0.9.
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

    // Placed under the menu spot, while the camera is sent to the keeper, since the preview is
    // played with him. The loop is that of the park passed in, the same one the catcher uses.
    SceneObject& targetObject = w.CreateObject("InventoryPreviewTarget", &menuSpot.GetTransform());
    auto& target = targetObject.AddComponent<game::ShowInventoryUpgradeGameTarget>();
    target.SetGameLoop(content.Settings().Park(park).GameLoop);
    target.SetWithPointer(false);
    target.SetCameraTarget(&keeper.GetTransform());
    target.SetAuthoredTargetType(game::GameTargetType::ShowInventoryUpgrade);
    // The target needs the finished visualizer, so this comes after the preview has its references
    // and its menu opener.
    target._visualizer = preview;
}

} // namespace content
