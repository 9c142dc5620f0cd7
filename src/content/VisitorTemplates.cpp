/*
 * Visitors are put together here as object trees: templates hold a lambda that fills an empty root
 * object when it is run. Customers and watchers share one route: BuildVisitorBody gives the root
 * its walking body and a random look, the template hangs its extras on that, and the AI component
 * comes last, because it is handed pointers to everything built before it. The content systems are
 * looked up in the world at build time, not when the template is made, so the world has to be set
 * up before the first build and must outlive the template.
 */
#include "content/VisitorTemplates.h"

#include "content/AnimalContent.h"
#include "content/GameContent.h"
#include "content/ModelLibrary.h"
#include "content/ParkContent.h"
#include "content/TargetPointer.h"
#include "content/VisitorContent.h"
#include "content/WalkerBody.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/AnimatorCode/AnimatorOverrider.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Infrastructure/Settings.h"
#include "game/Logic/MoveEffectPlayer.h"
#include "game/Logic/RotatorToCamera.h"
#include "game/Logic/ScaleEffectPlayer.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/AI/Customer/CustomerAI.h"
#include "game/Units/AI/Customer/CustomerTargetAnimalVisualizer.h"
#include "game/Units/AI/UnitModel.h"
#include "game/Units/AI/Watcher/WatcherAI.h"
#include "game/Units/EmojiPlayer.h"
#include "game/Units/UnitLeader.h"
#include "game/Units/UnitPoseAnimator.h"

namespace content {

namespace {

constexpr float kVisitorScale = 1.15f; // a touch larger than life, like the keeper, to read from above

// BuildLook returns with both pointers set whatever the look contains, so its callers dereference
// them without a check.
struct BuiltModel {
    engine::Transform* Root = nullptr;
    engine::Transform* Hold = nullptr;
};

// The look's parts under a "Model" child; missing looks leave an empty model (content is checked at
// start-up, so that only happens in bare test worlds).
BuiltModel BuildLook(engine::World& world, engine::Transform& parent, const ModelLibrary& models,
                     const std::string& look) {
    BuiltModel out;
    if (const Model* m = models.Find(look)) {
        out.Root = &BuildModel(world, parent, *m);
    } else {
        out.Root = &world.CreateObject("Model", &parent).GetTransform();
    }
    // The scale sits on the model root, so everything below it is scaled too: the fallback hold
    // point at height 0.85 ends up about 0.98 above the visitor's root. Anything placed under the
    // model in real units has to be divided by this factor first.
    out.Root->SetLocalScale(engine::Vector3(kVisitorScale));
    // A hold point authored inside the body wins over one directly under the model root. Only when
    // neither exists is one created, which also covers the empty model of a missing look.
    out.Hold = out.Root->Find("Body/HoldPoint");
    if (!out.Hold) out.Hold = out.Root->Find("HoldPoint");
    if (!out.Hold) {
        auto& hold = world.CreateObject("HoldPoint", out.Root);
        hold.GetTransform().SetLocalPosition({0, 0.85f, 0.45f});
        out.Hold = &hold.GetTransform();
    }
    return out;
}

} // namespace

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Each name is looked up in the model library as it stands; one that is not there gives a
// visitor with an empty model.
const std::vector<std::string>& VisitorLooks() {
    static const std::vector<std::string> looks{"VisitorDad",     "VisitorMum",     "VisitorBoy",
                                                "VisitorGirl",    "VisitorGrandpa", "VisitorGrandma",
                                                "VisitorStudent", "VisitorHiker",   "VisitorArtist",
                                                "VisitorRunner",  "VisitorTourist", "VisitorBusiness"};
    return looks;
}

// The order matters: the animator has to exist before the pose animator is set up, and the look
// has to be built before its root and hold point can be passed on. No BuildScope is opened here;
// the templates that call this open their own first.
VisitorBody BuildVisitorBody(engine::SceneObject& root, const ModelLibrary& models,
                             game::ModelsStyleSettings* style, const game::UnitModelsData* secondModels) {
    engine::World& w = root.GetWorld();
    engine::Animator& animator = WalkerBody(root, WalkerPace{2.4f, 540.0f, 12.0f});

    const auto& looks = VisitorLooks();
    // The index has to stay below the list's size, 0 to 11 for twelve looks, so this relies on
    // Range leaving out its upper bound. Adding a look to the list needs no change here.
    const std::string& look =
        looks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(looks.size())))];
    BuiltModel model = BuildLook(w, root.GetTransform(), models, look);
    root.AddComponent<game::UnitPoseAnimator>().Setup(animator, *model.Root);

    // The emoji point hangs on the visitor's root and not on the model, so its height of 2.6 is
    // not enlarged by the visitor scale and it does not move with the pose animator.
    auto& emoji = w.CreateObject("EmojiPoint", &root.GetTransform());
    emoji.GetTransform().SetLocalPosition({0, 2.6f, 0});

    VisitorBody out;
    // The body starts out with its default look only. The style settings and the second models are
    // passed on as plain pointers: the caller keeps ownership and must keep them alive as long as
    // the visitor.
    out.Refs.DefaultModel = model.Root;
    out.Refs.HasSecondModel = false;
    out.Refs.ModelsStyleSettings = style;
    out.Refs.UnitModelsData = secondModels;
    out.Model = model.Root;
    out.HoldPoint = model.Hold;
    out.EmojiPoint = &emoji.GetTransform();
    return out;
}

// The look's name is copied into the lambda but the library is captured by reference, so the
// library must outlive the template and its copies.
engine::Template VisitorModelTemplate(const ModelLibrary& models, const std::string& look) {
    return {look, [&models, look](engine::SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                auto& animator = root.AddComponent<engine::Animator>();
                animator.SetController(game::UnitAnimatorControllers::Unit());
                auto& driver = root.AddComponent<game::UnitAnimator>();
                driver.SetAnimator(&animator);
                BuiltModel model = BuildLook(w, root.GetTransform(), models, look);
                root.AddComponent<game::UnitPoseAnimator>().Setup(animator, *model.Root);
                auto& unitModel = root.AddComponent<game::UnitModel>();
                unitModel.Animator = driver;
                // Both holding points are the same transform, so whatever is carried sits in the
                // same place in either role.
                unitModel.CustomerHoldingPoint = *model.Hold;
                unitModel.BringerHoldingPoint = *model.Hold;
            }};
}

} // namespace content

namespace content {

namespace {

// The wish bubble: a white disc with a tail that faces the camera and bobs, with a small model of the
// wanted animal in it.
engine::Transform& WishBubble(engine::World& w, engine::Transform& parent) {
    auto& bubble = w.CreateObject("WishBubble", &parent);
    bubble.GetTransform().SetLocalPosition({0, 2.75f, 0});
    bubble.AddComponent<game::RotatorToCamera>();
    // The bob runs between heights 2.75 and 2.9. Its lower end repeats the position set above, so
    // the bubble does not jump when the effect starts; change both together.
    bubble.AddComponent<game::MoveEffectPlayer>().Setup({0, 2.75f, 0}, {0, 2.9f, 0}, 0.8f,
                                                        engine::Ease::InOutSine);
    auto part = [&](const char* name, engine::PrimitiveMesh mesh, const engine::Vector3& at,
                    const engine::Vector3& size, const engine::Vector3& euler, const engine::Color& color) {
        auto& o = w.CreateObject(name, &bubble.GetTransform());
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalEulerAngles(euler);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.Mesh = mesh;
        r.Size = size;
        r.SetColor(color);
    };
    // The cylinder is tipped by 90 degrees so that its flat side faces the viewer, which makes the
    // middle size value, 0.03, the disc's thickness. The viewer's side is negative z.
    part("Disc", engine::PrimitiveMesh::Cylinder, {0, 0, 0.05f}, {0.95f, 0.03f, 0.95f}, {90, 0, 0},
         engine::Rgb(0xffffff));
    // Wider than the disc (1.02 against 0.95) and set slightly further back, so only a thin ring
    // of it shows round the edge.
    part("Rim", engine::PrimitiveMesh::Cylinder, {0, 0, 0.07f}, {1.02f, 0.02f, 1.02f}, {90, 0, 0},
         engine::Rgb(0xff8fb1));
    part("Tail", engine::PrimitiveMesh::Cone, {0, -0.52f, 0.05f}, {0.22f, 0.25f, 0.06f}, {180, 0, 0},
         engine::Rgb(0xffffff));
    // An empty holder in front of the disc. BuildAnimalIcon finds it by this name and puts the
    // animal's model under it, so the name must match there.
    auto& icon = w.CreateObject("Icon", &bubble.GetTransform());
    icon.GetTransform().SetLocalPosition({0, -0.2f, -0.05f});
    return bubble.GetTransform();
}

// Replaces the animal in the bubble. If the holder, the animal content or the model library is
// missing, it returns before touching anything and the old icon stays. Past that point the old
// icon is removed first, so an animal without a known kind or model leaves the bubble empty
// instead of showing the previous wish.
void BuildAnimalIcon(engine::World& w, engine::Transform& bubble, game::AnimalType type) {
    engine::Transform* icon = bubble.Find("Icon");
    const AnimalContent* animals = AnimalContent::Of(w);
    const ModelLibrary* models = Models(w);
    if (!icon || !animals || !models) return;
    for (engine::Transform* child : icon->Children())
        w.Destroy(child->Owner());
    const AnimalKind* kind = animals->Kind(type);
    const Model* model = kind ? models->Find(kind->Model) : nullptr;
    if (!model) return;
    engine::World::BuildScope scope(w);
    // The kind's own coat is passed for the model's "Coat" role, so kinds that share a model can
    // still differ in their icons.
    const ModelRoles roles{{"Coat", kind->Coat}};
    engine::Transform& m = BuildModel(w, *icon, *model, roles);
    // Big kinds are drawn smaller so every icon fits its bubble; turned three-quarters to the camera.
    m.SetLocalScale(engine::Vector3(kind->Big ? 0.22f : 0.36f));
    m.SetLocalEulerAngles({0, 200, 0});
}

} // namespace

engine::Template TalkBubble() {
    return {"TalkBubble", [](engine::SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                // The offset is measured from the parent the bubble is spawned under and moves it
                // to the side, clear of the parent's centre.
                root.GetTransform().SetLocalPosition({0.45f, 0.2f, 0});
                root.AddComponent<game::RotatorToCamera>();
                root.AddComponent<game::ScaleEffectPlayer>().Setup(
                    engine::Vector3(0.9f), engine::Vector3(1.08f), 0.45f, engine::Ease::InOutSine);
                // Each ball is flattened to half its size in depth. The white bubble of 0.62 is
                // therefore 0.31 deep and its front lies near z -0.155, which is why the three
                // dots sit at -0.17: further back they would sink into it.
                auto dot = [&](const char* name, const engine::Vector3& at, float size,
                               const engine::Color& c) {
                    auto& o = w.CreateObject(name, &root.GetTransform());
                    o.GetTransform().SetLocalPosition(at);
                    auto& r = o.AddComponent<engine::MeshRenderer>();
                    r.Mesh = engine::PrimitiveMesh::Sphere;
                    r.Size = engine::Vector3(size, size, size * 0.5f);
                    r.SetColor(c);
                };
                dot("Bubble", {0, 0, 0}, 0.62f, engine::Rgb(0xffffff));
                dot("Dot1", {-0.16f, 0, -0.17f}, 0.1f, engine::Rgb(0x5b5f7a));
                dot("Dot2", {0, 0, -0.17f}, 0.1f, engine::Rgb(0x5b5f7a));
                dot("Dot3", {0.16f, 0, -0.17f}, 0.1f, engine::Rgb(0x5b5f7a));
                dot("Tail", {-0.26f, -0.26f, 0}, 0.16f, engine::Rgb(0xffffff));
            }};
}

// The park is captured by value and picks the game loop for the show target. References to
// components are kept across later AddComponent calls and finally stored as pointers in the AI's
// parts, so components must not move in memory once added.
engine::Template CustomerTemplate(engine::World& world, game::GameType park) {
    return {
        "Customer", [w = &world, park](engine::SceneObject& root) {
            engine::World& world = *w;
            engine::World::BuildScope scope(world);
            VisitorContent* visitors = VisitorContent::Of(world);
            const ModelLibrary* models = Models(world);
            GameContent* content = world.GetSystem<GameContent>();
            ZOO_ASSERT(visitors && models && content, "customers are built in a set-up world");
            VisitorBody body =
                BuildVisitorBody(root, *models, visitors->ModelsStyle.get(), visitors->SecondModels.get());

            auto& emojis = root.AddComponent<game::EmojiPlayer>();
            emojis.Setup({0.0f, 0.2f}, 8, body.EmojiPoint);
            auto& overrider = root.AddComponent<game::AnimatorOverrider>();
            // This dereferences the Animator found on the root, so it has to come after
            // BuildVisitorBody, which puts it there.
            overrider.Setup(*root.GetComponent<engine::Animator>(), {game::UnitAnimatorControllers::Unit()});

            // Chatting: others within a couple of metres.
            auto& talk = world.CreateObject("TalkZone", &root.GetTransform());
            // The sphere and its listener get a child object of their own, apart from the root's
            // capsule. Its centre is 0.9 up, so the radius of 1.8 applies at that height; at
            // ground level the zone reaches only about 1.56.
            auto& sphere = talk.AddComponent<engine::SphereCollider>();
            sphere.IsTrigger = true;
            sphere.Radius = 1.8f;
            sphere.Center = {0, 0.9f, 0};
            auto& talkZone = talk.AddComponent<game::TriggerListener>();

            // One follow place behind the customer, for an animal on a lead.
            auto& followObject =
                world.CreateObject("FollowPoints", body.Model ? body.Model : &root.GetTransform());
            auto& follow = followObject.AddComponent<game::DefaultPointsStorage>();
            auto& place = world.CreateObject("FollowPoint", &followObject.GetTransform());
            // The follow place lies under the scaled model, so the offset is divided by the
            // visitor scale to cancel it: -1.2 becomes about -1.04 here and is 1.2 behind the
            // customer again once scaled. The divisor must equal kVisitorScale.
            place.GetTransform().SetLocalPosition(engine::Vector3(0.5f, 0, -1.2f) / 1.15f);
            follow.AddPoint(place.AddComponent<game::Point>());
            auto& leader = root.AddComponent<game::UnitLeader>();
            leader.Setup(*visitors->CustomerLeader, follow, false);

            engine::Transform& bubble = WishBubble(world, root.GetTransform());
            auto& icon = root.AddComponent<game::CustomerTargetAnimalVisualizer>();
            // The visualizer gets two callbacks: the first turns a room into the animal to show,
            // the second builds that animal's icon in the bubble. Both capture only the world
            // pointer and look the content up when they are called.
            icon.Setup(
                bubble,
                [w](game::AnimalRoomType room) -> std::optional<game::AnimalType> {
                    const ParkContent* parks = ParkContent::Of(*w);
                    GameContent* c = w->GetSystem<GameContent>();
                    if (!parks || !c) return std::nullopt;
                    // The room is looked up in the park named by the platform's game type at the
                    // time of the call, not in the template's `park`.
                    const RoomKindContent* kind = parks->Park(c->GetPlatform().GameType).Rooms.Find(room);
                    if (!kind || kind->Animals.empty()) return std::nullopt;
                    // The first animal listed for the room stands for the whole room: a room
                    // listing two kinds shows the first. A room that is unknown or has no animals
                    // gives no value.
                    return game::ParseEnum<game::AnimalType>(kind->Animals.front());
                },
                [w](engine::Transform& b, game::AnimalType type) { BuildAnimalIcon(*w, b, type); });

            // The pointer and the camera target are both tied to the customer's root, so they
            // follow it as it walks.
            auto& target = root.AddComponent<game::ShowGameTarget>();
            target.SetGameLoop(content->Settings().Park(park).GameLoop);
            target.SetShowTime(180.0f);
            target.StopByEvent = true;
            target.SetPointer(&TargetPointer::Add(root, 3.6f));
            target.SetCameraTarget(&root.GetTransform());

            auto& customer = root.AddComponent<game::CustomerAI>();
            customer.SetReferences(body.Refs);
            // Parts holds plain pointers to components on this same customer or to the shared
            // settings in VisitorContent; nothing is handed over for the AI to own.
            game::CustomerAI::Parts parts;
            parts.TargetAnimalVisualizer = &icon;
            parts.AnimatorOverrider = &overrider;
            parts.EmojiPlayer = &emojis;
            parts.TalkEmojiSpawnPoint = body.EmojiPoint;
            parts.Leader = &leader;
            parts.AnimalHoldingPoint = body.HoldPoint;
            parts.TalkZone = &talkZone;
            parts.Settings = &visitors->Customer;
            parts.GameTarget = &target;
            customer.SetParts(parts);
        }};
}

namespace {

// A compact camera held up in front of the chest, its lens toward the animals and a flash that blinks.
void CameraProp(engine::World& w, engine::Transform& parent) {
    // Returns the new object so that the lens can be turned and the flash can get its effect
    // afterwards.
    auto part = [&](const char* name, engine::Transform& under, engine::PrimitiveMesh mesh,
                    const engine::Vector3& at, const engine::Vector3& size,
                    const engine::Color& color) -> engine::SceneObject& {
        auto& o = w.CreateObject(name, &under);
        o.GetTransform().SetLocalPosition(at);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.Mesh = mesh;
        r.Size = size;
        r.SetColor(color);
        return o;
    };
    // WatcherTemplate finds the prop again by this name under the hold point, so the two must stay
    // the same.
    auto& camera = w.CreateObject("Camera", &parent);
    camera.GetTransform().SetLocalPosition({0, 0.05f, 0.05f});
    engine::Transform& c = camera.GetTransform();
    part("Body", c, engine::PrimitiveMesh::Box, {0, 0, 0}, {0.34f, 0.22f, 0.14f}, engine::Rgb(0x2f3342));
    auto& lens = part("Lens", c, engine::PrimitiveMesh::Cylinder, {0, 0, 0.11f}, {0.14f, 0.1f, 0.14f},
                      engine::Rgb(0x11131a));
    // Tipped so that the cylinder's length of 0.1 runs along z. Centred at 0.11 it spans 0.06 to
    // 0.16: it starts just inside the body, whose front is at 0.07, and ends where the glass sits
    // at 0.165.
    lens.GetTransform().SetLocalEulerAngles({90, 0, 0});
    part("Glass", c, engine::PrimitiveMesh::Sphere, {0, 0, 0.165f}, {0.1f, 0.1f, 0.03f},
         engine::Rgb(0x7fd3ff));
    part("Strap", c, engine::PrimitiveMesh::Box, {0, 0.13f, -0.02f}, {0.26f, 0.03f, 0.04f},
         engine::Rgb(0xff5d8f));
    auto& flash = part("Flash", c, engine::PrimitiveMesh::Sphere, {0.11f, 0.14f, 0.04f},
                       {0.07f, 0.07f, 0.07f}, engine::Rgb(0xfff6a8));
    // The flash pops now and then: a snapshot.
    flash.AddComponent<game::ScaleEffectPlayer>().Setup(engine::Vector3(0.6f), engine::Vector3(1.7f), 0.35f,
                                                        engine::Ease::InOutSine);
}

} // namespace

// Follows the same steps as CustomerTemplate, with a camera in place of the bubble, talk zone and
// lead. The park decides which money template the watcher's AI receives.
engine::Template WatcherTemplate(engine::World& world, game::GameType park) {
    return {"Watcher", [w = &world, park](engine::SceneObject& root) {
                engine::World& world = *w;
                engine::World::BuildScope scope(world);
                VisitorContent* visitors = VisitorContent::Of(world);
                const ModelLibrary* models = Models(world);
                GameContent* content = world.GetSystem<GameContent>();
                ZOO_ASSERT(visitors && models && content, "watchers are built in a set-up world");
                VisitorBody body = BuildVisitorBody(root, *models, visitors->ModelsStyle.get(),
                                                    visitors->SecondModels.get());

                auto& emojis = root.AddComponent<game::EmojiPlayer>();
                emojis.Setup({0.0f, 0.2f}, 8, body.EmojiPoint);
                // The camera must be built before the parts are filled in below, because the AI's
                // prop is found by searching the hold point's children.
                if (body.HoldPoint) CameraProp(world, *body.HoldPoint);

                auto& watcher = root.AddComponent<game::WatcherAI>();
                watcher.SetReferences(body.Refs);
                game::WatcherAI::Parts parts;
                parts.MoneyTemplate = content->Settings().Park(park).MoneyDrop.Template;
                parts.HoldingPoint = body.HoldPoint;
                parts.EmojiPlayer = &emojis;
                parts.Settings = &visitors->Watcher;
                // The camera shares the hold point with a carried animal, so the AI needs its own
                // handle on the prop to clear the place.
                parts.Prop = body.HoldPoint ? body.HoldPoint->Find("Camera") : nullptr;
                watcher.SetParts(parts);
            }};
}

} // namespace content
