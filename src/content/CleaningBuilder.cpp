/*
 * Sets up the cleaning activity's objects: the garbage template, the factory that drops garbage
 * near an animal, and the stand with the broom. Garbage and stand follow one pattern: a model on a
 * child or on the object itself, a trigger on the root, a fill ring that starts hidden, and last
 * the game component that is given these parts. AddAnimalGarbage reuses the garbage template for
 * its factory.
 */
#include "content/ActivitiesParts.h"

#include "content/ActivitiesBuilder.h"
#include "content/ActivitiesContent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/Cleaning/GarbageFactory.h"
#include "game/Interact/InteractionFillBuilder.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// The garbage of a park: a bag with litter round it that pops in, and the ring that fills while it is
// being cleaned.
engine::Template GarbageTemplate(const ActivitiesContent& a, const ModelLibrary* models) {
    // The lambda keeps a reference to the content and the bare models pointer, and it runs when
    // the template is built, so both must outlive the template.
    return {"Garbage", [&a, models](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                SceneObject& model = Child(w, root.GetTransform(), "Look");
                model.GetTransform().SetLocalScale(Vector3(1.7f));
                Look(w, model.GetTransform(), models, "Garbage");
                auto& c = root.AddComponent<engine::SphereCollider>();
                c.IsTrigger = true;
                c.Radius = 0.5f;
                // Raised so that most of the sphere is above the ground: with radius 0.5 it
                // reaches from -0.1 to 0.9 in height. The 1.7 scale is on the child and does not
                // enlarge it.
                c.Center = {0, 0.4f, 0};
                game::InteractionFillBuilder::Look look;
                look.Diameter = 1.2f;
                look.Offset = {0, 1.6f, 0};
                look.ShowVisualOnStart = false;
                game::InteractionFillBuilder::Build(root, look);
                root.AddComponent<game::Garbage>().Setup(a.GarbageMinScale, model.GetTransform(),
                                                         &a.GarbageSpawn);
            }};
}

void AddAnimalGarbage(SceneObject& animal, const ModelLibrary* models) {
    const ActivitiesContent* a = ActivitiesContent::Of(animal.GetWorld());
    // Without activities content in the world the animal simply gets no factory.
    if (!a) return;
    auto& factory = animal.AddComponent<game::GarbageFactory>();
    factory.GarbageTemplate = GarbageTemplate(*a, models);
    factory.DropsOverTime = true;
    factory.DropDelay = a->AnimalGarbageDelay;
    // Off the worker's spot beside the gate, a step out in front of the settle pad's left half.
    factory.DropOffset = {0.5f, 0, -1.4f};
    factory.DropSpread = 0.6f;
    // The factory starts switched off and must be enabled before it is to work.
    factory.SetEnabled(false);
}

void ToolStand(engine::Scene& scene, const ActivitiesContent& a, const ParkActivities& park,
               const ModelLibrary* models) {
    engine::World& w = scene.GetWorld();
    SceneObject& stand = scene.CreateObject("ToolStand");
    stand.GetTransform().SetPosition({park.ToolStand.x, 0, park.ToolStand.y});
    stand.AddComponent<game::NamedPlace>().Name = "ToolStand";
    Look(w, stand.GetTransform(), models, "ToolStand");
    // The broom is an object of its own, so that CleaningTools can be handed it apart from the
    // stand.
    SceneObject& tool = Child(w, stand.GetTransform(), "Tool", {0, 1.35f, 0.6f});
    Look(w, tool.GetTransform(), models, "Broom");
    game::TriggerListener& zone = Zone(stand, 1.2f);
    game::InteractionFillBuilder::Look look;
    look.Diameter = 1.8f;
    look.Offset = {0, 2.4f, 0};
    look.ShowVisualOnStart = false;
    game::InteractionFillBuilder::Build(stand, look);
    stand.AddComponent<game::CleaningTools>().Setup(a.ToolInteractionDuration, zone, &tool);
}

} // namespace content
