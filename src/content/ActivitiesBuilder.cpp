/*
 * Assembles the side activities of a park in a scene that already has its keeper and main camera.
 * It first makes sure the activities content is in the world, then calls the builders for the
 * camera rig, ride stand, tool stand and car, and hangs the broom, cleaning zone and hint arrow on
 * the keeper. Later steps lean on earlier ones: the keeper's movement is given the finished camera
 * rig, and the callback that builds the call button needs the car's queue step. Last come the
 * garbage and the state providers, which look the scene up afresh at each call.
 */
#include "content/ActivitiesBuilder.h"

#include "content/ActivitiesContent.h"
#include "content/ActivitiesParts.h"
#include "content/GameContent.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/TargetPointer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/StateOut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/RoomKindWatcher.h"
#include "game/Cameras/CameraStatesController.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Logic/TriggerListener.h"
#include "game/TransportCode/Car.h"
#include "game/TransportCode/CarCallBtn.h"
#include "game/TransportCode/Transport.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/UI/ScreenArrow.h"
#include "game/Units/HeroCode/HeroCleaner.h"
#include "game/Units/HeroCode/HeroGameLoopHinter.h"
#include "game/Units/HeroCode/HeroMovement.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Fits the keeper with what HeroCleaner and HeroGameLoopHinter need. Each component is set up
// after the children it refers to, because Setup takes them directly.
void KeeperParts(engine::World& w, const ActivitiesContent& a, game::GameLoop& loop, SceneObject& keeper,
                 const ModelLibrary* models) {
    Transform& k = keeper.GetTransform();
    // The broom in his right hand while he carries it.
    SceneObject* toolModel = nullptr;
    // A keeper without a HandRight node gets no broom; toolModel then stays null and is passed on
    // to HeroCleaner that way.
    if (Transform* hand = k.Find("HandRight")) {
        SceneObject& broom = Child(w, *hand, "Broom", {0.05f, 0.1f, 0.12f});
        broom.GetTransform().SetLocalEulerAngles({25, 0, 0});
        Look(w, broom.GetTransform(), models, "Broom");
        toolModel = &broom;
    }
    // As a child of the keeper the zone travels with him. The sphere is centred 0.5 up with radius
    // 0.7, so it spans from 0.2 below his origin to 1.2 above it.
    SceneObject& cleanZone = Child(w, k, "CleanZone");
    auto& c = cleanZone.AddComponent<engine::SphereCollider>();
    c.IsTrigger = true;
    c.Radius = 0.7f;
    c.Center = {0, 0.5f, 0};
    auto& listener = cleanZone.AddComponent<game::TriggerListener>();
    keeper.AddComponent<game::HeroCleaner>().Setup(a.CleanDuration, listener, toolModel);

    // The hint: an arrow a little ahead of his feet that swings round him toward the target.
    SceneObject& pivot = Child(w, k, "HintArrow");
    // The canvas sits 2 units ahead of the pivot, so turning the pivot carries the arrow round the
    // keeper on a circle of that radius.
    SceneObject& canvasObject = Child(w, pivot.GetTransform(), "Canvas", {0, 0.3f, 2.0f});
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // The canvas is 200 units wide, so this scale makes it 1.1 world units across.
    canvas.WorldUnitsPerUnit = 1.1f / 200.0f;
    canvasObject.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& images = canvasObject.AddComponent<game::ImagesVisibilityController>();
    // Both arrow images hang under this one node, so they turn together.
    SceneObject& turn = Child(w, canvasObject.GetTransform(), "Turn");
    turn.AddComponent<engine::UIRect>().Stretch();
    // Each image is also handed to the visibility controller, so outline and fill can be switched
    // as one. The outline fills the 200 unit square; the green arrow is inset by 22 on each side,
    // which leaves it 156 units and a white rim around it.
    auto addArrow = [&](const char* name, float inset, const engine::Color& color) {
        auto& arrow = Child(w, turn.GetTransform(), name);
        arrow.AddComponent<engine::UIRect>().Stretch(inset, inset, inset, inset);
        auto& image = arrow.AddComponent<engine::Image>();
        image.Sprite = engine::Sprites::Arrow;
        image.SetColor(color);
        images.AddImage(image);
    };
    addArrow("Outline", 0.0f, engine::Rgb(0xffffff));
    addArrow("Arrow", 22.0f, engine::Rgb(0x2fd06a));
    canvasObject.AddComponent<game::ScreenArrow>().SetReferences(
        {&pivot.GetTransform(), &turn.GetTransform()});
    keeper.AddComponent<game::HeroGameLoopHinter>().Setup(pivot.GetTransform(), images, loop);
}

} // namespace

// A failed load is logged and ends the build before anything has been created, so the park simply
// goes without its activities. Content already in the world is reused.
void BuildActivities(engine::Scene& scene, GameContent& content, game::GameType park,
                     const ParkLayout& layout, SceneObject& keeper, SceneObject& mainCamera) {
    engine::World& w = scene.GetWorld();
    ActivitiesContent* a = ActivitiesContent::Of(w);
    if (!a) {
        std::string error;
        if (!ActivitiesContent::Load(w, content.GetPlatform().ContentDir, &error)) {
            engine::Log::Error(error);
            return;
        }
        // The earlier lookup gave null, so the pointer has to be fetched again now that Load has
        // added the system.
        a = ActivitiesContent::Of(w);
    }
    const ModelLibrary* models = &content.Models();
    // This refers into the content the world holds and is no copy, which is why the button
    // callback below can keep a reference to it after this function has returned.
    const ParkActivities& p = a->Park(park);
    game::GameLoop& loop = content.RunningLoop();

    game::CameraStatesController& cameras = Cameras(scene, *a, layout, loop, keeper, mainCamera);
    // The rig has to exist by now, since the movement keeps its address. A keeper without
    // HeroMovement is passed over.
    if (auto* movement = keeper.GetComponent<game::HeroMovement>()) movement->SetRideCamera(&cameras);
    RideStand(scene, content, park, *a, p, models);
    ToolStand(scene, *a, p, models);
    KeeperParts(w, *a, loop, keeper, models);
    game::Car& car = BuildCar(scene, content, park, *a, p, models);
    // The car's step lives at the stop until the button exists (its room bought), so a queue that reaches
    // it early still moves on after its time; the button takes it over when it is built.
    SceneObject& stepObject = scene.CreateObject("CarStep");
    // With a stop at x 2 and a road at z -40 the step lies at (2, 0, -38.6), just beside the road.
    stepObject.GetTransform().SetPosition({p.CarStopX, 0, p.CarRoadZ + 1.4f});
    auto& step = stepObject.AddComponent<game::ShowGameTarget>();
    step.SetGameLoop(loop);
    step.SetAuthoredTargetType(game::GameTargetType::ShowBus);
    step.SetShowTime(a->ShowBusTime);
    step.SetWithCamera(true);
    game::Pointer& stepPointer = TargetPointer::Add(stepObject, 3.2f);
    step.SetPointer(&stepPointer);
    step.SetCameraTarget(&stepObject.GetTransform());
    // The call button stands beside the car's room once the building has it (bought now or rebuilt from
    // the saves).
    auto& mount = scene.CreateObject("CarButtonMount").AddComponent<game::RoomKindWatcher>();
    // The callback may run long after this function has ended. The step and its pointer therefore
    // go in as Refs that are resolved when the room arrives, while the content, models and park
    // data are held by address and must outlive the watcher.
    mount.SetReferences({w.Scenes().FindFirstActive<game::Building>(), p.CarRoom,
                         [&content, a, &p, models, stepRef = engine::Ref<game::ShowGameTarget>(step),
                          pointerRef = engine::Ref<game::Pointer>(stepPointer)](game::AnimalRoom& room) {
                             BuildCarButton(engine::Ref<game::AnimalRoom>(room), content, *a, p, models,
                                            stepRef.Get(), pointerRef.Get());
                         }});

    SceneObject& litter = scene.CreateObject("Garbage");
    // One template serves all the places, and the pieces are gathered under a single parent
    // object.
    const engine::Template garbage = GarbageTemplate(*a, models);
    for (std::size_t i = 0; i < p.Garbage.size(); ++i) {
        const engine::Vector2& g = p.Garbage[i];
        SceneObject& piece =
            w.Instantiate(garbage, {g.x, 0, g.y}, engine::IdentityRotation(), &litter.GetTransform());
        // Turning each piece 47 degrees further than the last keeps the litter from looking
        // stamped: 0, 47, 94 and so on, with piece 8 at 376, which is 16 again. Within the 64
        // places the content allows, no heading repeats.
        piece.GetTransform().SetLocalEulerAngles({0, 47.0f * static_cast<float>(i), 0});
    }

    // Snapshots are optional. Remembering the StateOut lets the content's destructor withdraw
    // these providers, so a name added here must be added to the list there too.
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut) {
        a->RegisteredStateOut = stateOut;
        stateOut->RegisterProvider("camera", [w = &w]() -> nlohmann::json {
            const auto* c = w->Scenes().FindFirstActive<game::CameraStatesController>();
            if (!c) return nullptr;
            return {{"state", std::string(c->ActiveState())}, {"showing", c->Showing()}};
        });
        // Either part missing turns the whole entry into a JSON null, so a reader must expect null
        // as well as an object.
        stateOut->RegisterProvider("ride", [w = &w]() -> nlohmann::json {
            const auto* stand = w->Scenes().FindFirstActive<game::Transport>();
            const auto* movement = w->Scenes().FindFirstActive<game::HeroMovement>();
            if (!stand || !movement) return nullptr;
            return {{"riding", movement->WithTransport()},
                    {"secondsLeft", movement->RideSecondsLeft()},
                    {"cooldown", stand->OnCooldown()},
                    {"cooldownLeft", stand->CooldownLeft()}};
        });
        // The car is known now and held by Ref, but the button may not be built until its room is
        // bought, so it is searched for at each call and reported as null until then.
        stateOut->RegisterProvider("car", [w = &w, carRef = engine::Ref<game::Car>(car)]() -> nlohmann::json {
            const game::Car* c = carRef.Get();
            if (!c) return nullptr;
            nlohmann::json out = {{"state", game::Car::ToString(c->GetState())}};
            if (const auto* b = w->Scenes().FindFirstActive<game::CarCallBtn>())
                out["button"] = {{"offered", b->Offered()},
                                 {"cooldown", b->OnCooldown()},
                                 {"cooldownLeft", b->CooldownLeft()}};
            else
                out["button"] = nullptr;
            return out;
        });
        // Pieces that are marked removed but still found in the scene are not counted as lying. A
        // missing stand or cleaner reads as false.
        stateOut->RegisterProvider("garbage", [w = &w]() -> nlohmann::json {
            int lying = 0;
            for (const game::Garbage* g : w->Scenes().FindAll<game::Garbage>())
                lying += g->Removed() ? 0 : 1;
            const auto* tools = w->Scenes().FindFirstActive<game::CleaningTools>();
            const auto* cleaner = w->Scenes().FindFirstActive<game::HeroCleaner>();
            return {{"lying", lying},
                    {"toolOnStand", tools ? tools->HasTool : false},
                    {"keeperHasTool", cleaner ? cleaner->HasTool() : false}};
        });
    }
}

} // namespace content
