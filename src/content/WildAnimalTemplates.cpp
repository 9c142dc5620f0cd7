/*
 * Builds the template from which one animal of a kind is made, a single root object that carries
 * both its wild behaviour and its settled behaviour, the latter switched off at first. The model
 * is measured before most parts are placed: its footprint gives the body the crowd keeps apart,
 * its top gives the height of the bar, signs, sparkle and rider. The wild and settled components
 * share the same body object, coat renderers and shiny sparkle. Build order matters, since the
 * settled half reads values back from the wild half.
 */
#include "content/WildLife.h"

#include "content/ActivitiesBuilder.h"
#include "content/AnimalContent.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/TargetPointer.h"
#include "content/WildLifeParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/Animals/CatchBar.h"
#include "game/Animals/PickableAnimal.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/WildAnimal.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/GameLoopCode/GameTargets/WildAnimalGameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/ScaleEffectPlayer.h"
#include "game/Units/UnitPoseAnimator.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// How far the model reaches out on the ground from its centre, whichever way it turns (a conservative
// circle round every part, a horn on the head included), and the radius of the body it walks with:
// between the half width and the half length of its top-level parts, since the crowd keeps round bodies
// apart.
struct Footprint {
    // These defaults are what a model without any mesh part ends up with.
    float Reach = 0.4f;
    float Radius = 0.3f;
};

Footprint ModelFootprint(const Model& model) {
    // A part's offset from the model's centre: its own position plus its parents' (their turns are
    // small enough to leave out; the part's largest side covers the rest).
    auto offset = [&model](const ModelPart& part) {
        Vector3 at = part.Position;
        const ModelPart* p = &part;
        // Parents are linked by name, so content could make two parts name each other; the cap of
        // 16 steps ends such a loop. A parent name that no part has ends the walk too, with the
        // offset summed so far.
        for (int depth = 0; depth < 16 && !p->Parent.empty(); ++depth) {
            const auto parent = std::find_if(model.Parts.begin(), model.Parts.end(),
                                             [p](const ModelPart& q) { return q.Name == p->Parent; });
            if (parent == model.Parts.end()) break;
            p = &*parent;
            at += p->Position;
        }
        return at;
    };
    float reach = 0, halfWidth = 0, halfLength = 0;
    for (const ModelPart& part : model.Parts) {
        if (!part.Mesh) continue;
        // Half of the largest side, because the part may be turned any way and its own turn is not
        // looked at here.
        const float half = std::max({part.Size.x, part.Size.y, part.Size.z}) * 0.5f;
        const Vector3 at = offset(part);
        reach = std::max(reach, std::hypot(at.x, at.z) + half);
        // Child parts widen the reach but not the walking radius, so a long horn does not make the
        // animal keep others far away.
        if (!part.Parent.empty()) continue;
        halfWidth = std::max(halfWidth, std::abs(part.Position.x) + part.Size.x * 0.5f);
        halfLength = std::max(halfLength, std::abs(part.Position.z) + half);
    }
    // Nothing with a mesh was found, so the defaults are returned instead of a footprint of zero.
    if (reach <= 0) return {};
    // Only the radius is clamped. Half width 0.1 and half length 0.2 would average to 0.15 and are
    // raised to 0.25, while a huge model stops at 1.0.
    return {reach, std::clamp((halfWidth + halfLength) * 0.5f, 0.25f, 1.0f)};
}

} // namespace

engine::Template WildAnimalTemplate(const AnimalKind& kind, const AnimalContent& animals,
                                    const ModelLibrary* models, bool shiny) {
    // The callback runs each time an animal is made, long after this function returns. It holds
    // the kind and the animal content by reference and the library by pointer, so all three must
    // outlive the template.
    return {std::string(game::ToString(kind.Type)), [&kind, &animals, models, shiny](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                root.SetLayer(AnimalLayer);
                auto& sensor = root.AddComponent<engine::SphereCollider>();
                sensor.IsTrigger = true;
                sensor.Radius = kind.Big ? 0.7f : 0.45f;
                // Raised by its own radius, so the sphere rests on the ground: a big animal's
                // spans heights 0 to 1.4.
                sensor.Center = {0, sensor.Radius, 0};
                auto& agent = root.AddComponent<engine::NavMeshAgent>();
                agent.Speed = kind.Speed;
                agent.AngularSpeed = 540.0f;
                agent.Acceleration = 14.0f;
                agent.StoppingDistance = 0.2f;

                auto& animator = root.AddComponent<engine::Animator>();
                animator.SetController(game::UnitAnimatorControllers::Unit());
                root.AddComponent<game::UnitAnimator>().SetAnimator(&animator);

                // The agent and the colliders sit on the root; the look hangs under this child, so
                // the pose animator can move it without moving the animal itself.
                auto& body = w.CreateObject("Body", &root.GetTransform());
                // With no library, or no model of that name, the animal is still built in full,
                // just without a look.
                const Model* model = models ? models->Find(kind.Model) : nullptr;
                // The height used when there is no model; everything placed by height below then
                // still gets a sensible spot.
                float top = 1.0f;
                auto& wild = root.AddComponent<game::WildAnimal>();
                wild.Type = kind.Type;
                wild.IsBig = kind.Big;
                wild.SetFollowOffset(0.3f);
                if (model) {
                    const Footprint footprint = ModelFootprint(*model);
                    // The body the crowd keeps apart from others in a room and in the keeper's line (see
                    // UnitLeader::SpacedFollowers). Wild ones and other leaders' lines still walk through
                    // each other: pushed about, they strayed into catchers' rings and stalled catchers.
                    wild.SetBodyRadius(footprint.Radius);
                    wild.SetBodyReach(footprint.Reach);
                    const ModelRoles roles{{"Coat", kind.Coat}};
                    Transform& built = BuildModel(w, body.GetTransform(), *model, roles);
                    top = ModelTop(*model);
                    // Coat parts are matched back to their built objects by name; a part with no
                    // object or no renderer is passed over.
                    for (const ModelPart& part : model->Parts)
                        if (part.Role == "Coat")
                            if (Transform* t = built.Find(part.Name))
                                if (auto* r = t->Owner().GetComponent<engine::MeshRenderer>())
                                    wild.AddCoatRenderer(*r);
                }
                root.AddComponent<game::UnitPoseAnimator>().Setup(animator, body.GetTransform());

                // Heights are stacked from the model's top. For a top of 1.2 the bar hangs at
                // 1.65, the locked sign at 1.9 and the target pointer at 2.8.
                game::CatchBar& bar = AddCatchBar(w, root, top + 0.45f);

                // The locked sign: a padlock in a white bubble that pulses while it is up.
                SceneObject& locked = w.CreateObject("LockedSign", &root.GetTransform());
                locked.GetTransform().SetLocalPosition({0, top + 0.7f, 0});
                if (const Model* sign = models ? models->Find("LockedSign") : nullptr)
                    BuildModel(w, locked.GetTransform(), *sign);
                locked.AddComponent<game::ScaleEffectPlayer>().Setup(Vector3(0.9f), Vector3(1.15f), 0.35f,
                                                                     engine::Ease::InOutSine);

                // A one-shot burst that does not start on its own, unlike the looping shiny one
                // below.
                engine::ParticleEffect& catchVfx =
                    Sparkle(w, root.GetTransform(), "CatchVfx", engine::Rgb(0xfff27a), 0.6f, false);
                // Stays null for an ordinary animal. For a shiny one, the same effect is handed to
                // both the wild and the settled component.
                engine::ParticleEffect* healing = nullptr;
                if (shiny)
                    healing =
                        &Sparkle(w, root.GetTransform(), "ShinyVfx", engine::Rgb(0xfff6a8), top * 0.6f, true);

                auto& target = root.AddComponent<game::WildAnimalGameTarget>();
                if (GameContent* content = w.GetSystem<GameContent>())
                    target.SetGameLoop(content->RunningLoop());
                target.SetPointer(&TargetPointer::Add(root, top + 1.6f));
                target.SetCameraTarget(&root.GetTransform());

                // Apart from the settings, which point into the animal content, the pointers here
                // are to objects on this root or under it.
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
                // Without the game or park content, rooms stays null and the settled and pickable
                // parts get null settings.
                if (GameContent* content = w.GetSystem<GameContent>())
                    if (ParkContent* parks = ParkContent::Of(w))
                        rooms = &parks->Park(content->GetPlatform().GameType).Rooms;
                auto& settled = root.AddComponent<game::SettledAnimal>();
                settled.Type = kind.Type;
                settled.RotationInHands = wild.RotationInHands;
                settled.SetFollowOffset(0.3f);
                // Copied from the wild component, so this must stay below the block that measures
                // the model and sets them there.
                settled.SetBodyReach(wild.BodyReach());
                settled.SetBodyRadius(wild.BodyRadius());
                if (model)
                    for (const ModelPart& part : model->Parts)
                        if (part.Role == "Coat")
                            if (Transform* t = body.GetTransform().Find(part.Name))
                                if (auto* r = t->Owner().GetComponent<engine::MeshRenderer>())
                                    settled.AddCoatRenderer(*r);
                game::SettledAnimal::References settledRefs;
                settledRefs.Settings = rooms ? &rooms->SettledAnimal : nullptr;
                // A settled animal strolls at under half its wild pace: a speed of 2.0 becomes
                // 0.9.
                settledRefs.Speed = kind.Speed * 0.45f;
                settledRefs.MoveType = kind.Lead;
                settledRefs.ShinyVfx = healing;
                settledRefs.SeatParent = &body.GetTransform();
                // The rider sits a little below the top of the model, at 0.85 for a height of 1.0.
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

} // namespace content
