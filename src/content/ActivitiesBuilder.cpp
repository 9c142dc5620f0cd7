#include "content/ActivitiesBuilder.h"

#include "content/ActivitiesContent.h"
#include "content/GameContent.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/StateOut.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/Cameras/CameraStatesController.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/Interact/Interactable.h"
#include "game/Interact/InteractionFillBuilder.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"
#include "game/TransportCode/ReturnTransport.h"
#include "game/TransportCode/Transport.h"
#include "game/UI/DigitalTimer.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/HeroCode/HeroCleaner.h"
#include "game/Units/HeroCode/HeroGameLoopHinter.h"
#include "game/Units/HeroCode/HeroMovement.h"

#include <cmath>
#include <memory>

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

constexpr float kZoneRadius = 1.6f;

// Turns a camera-facing arrow image so that it points, on screen, from the keeper toward where its
// pivot points in the world (the pivot is turned toward the target by the hinter).
class ScreenArrow : public engine::Component {
public:
    engine::Ref<Transform> Pivot;
    engine::Ref<Transform> Image;
    void LateUpdate() override {
        Transform* pivot = Pivot.Get();
        Transform* image = Image.Get();
        const engine::Camera* camera = engine::Camera::Main(GetWorld());
        if (!pivot || !image || !camera) return;
        const Vector3 a = camera->WorldToViewportPoint(pivot->Position());
        const Vector3 b = camera->WorldToViewportPoint(pivot->Position() + pivot->Forward());
        const float aspect = camera->Aspect();
        const float dx = (b.x - a.x) * aspect, dy = b.y - a.y;
        if (dx * dx + dy * dy < 1e-10f) return;
        // The arrow sprite points up; a positive turn about z turns it to the left.
        image->SetLocalEulerAngles({0, 0, std::atan2(-dx, dy) * engine::Rad2Deg});
    }
};

SceneObject& Child(engine::World& w, Transform& parent, const char* name, const Vector3& local = Vector3(0)) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(local);
    return o;
}

game::TriggerListener& Zone(SceneObject& o, float radius) {
    auto& c = o.AddComponent<engine::SphereCollider>();
    c.IsTrigger = true;
    c.Radius = radius;
    c.Center = {0, 0.8f, 0};
    return o.AddComponent<game::TriggerListener>();
}

void Look(engine::World& w, Transform& parent, const ModelLibrary* models, const std::string& name) {
    const content::Model* m = models ? models->Find(name) : nullptr;
    if (!m) {
        engine::Log::Warning("park: no model \"" + name + "\"");
        return;
    }
    BuildModel(w, parent, *m);
}

std::shared_ptr<const engine::AnimatorController> CameraController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Cameras");
        c->AddBool(game::CameraStatesController::TutorialCameraActive)
            .AddBool(game::CameraStatesController::SecondTutorialCameraActive)
            .AddBool(game::CameraStatesController::Ride);
        c->AddState("idle");
        return c;
    }();
    return controller;
}

game::CameraStatesController& Cameras(engine::Scene& scene, const ActivitiesContent& a, const ParkLayout& layout,
                                      game::GameLoop& loop, SceneObject& keeper, SceneObject& mainCamera) {
    engine::World& w = scene.GetWorld();
    auto& rig = mainCamera.AddComponent<engine::CameraRig>();
    rig.DefaultBlend = a.DefaultBlend;
    rig.BlendEase = engine::Ease::InOutSine;

    SceneObject& root = scene.CreateObject("Cameras");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(CameraController());
    auto virtualCamera = [&](const char* name, const Vector3& offset) -> engine::VirtualCamera& {
        auto& v = Child(w, root.GetTransform(), name).AddComponent<engine::VirtualCamera>();
        v.Follow.Reset(&keeper.GetTransform());
        v.LookAt.Reset(&keeper.GetTransform());
        v.FollowOffset = offset;
        v.AimOffset = {0, 1, 0};
        v.FieldOfView = layout.CameraFieldOfView;
        return v;
    };
    auto& main = virtualCamera("KeeperCamera", layout.CameraOffset);
    auto& tutorial = virtualCamera("TutorialCamera", layout.CameraOffset);
    auto& second = virtualCamera("SecondTutorialCamera", layout.CameraOffset);
    auto& ride = virtualCamera("RideCamera", a.RideCameraOffset);
    ride.FieldOfView = layout.CameraFieldOfView + 5.0f;

    auto& stateDriven = root.AddComponent<engine::StateDrivenCamera>();
    stateDriven.AnimatedTarget.Reset(&animator);
    stateDriven.Rig.Reset(&rig);
    stateDriven.Instructions = {{game::CameraStatesController::SecondTutorialCameraActive, &second},
                                {game::CameraStatesController::TutorialCameraActive, &tutorial},
                                {game::CameraStatesController::Ride, &ride}};
    stateDriven.DefaultCamera.Reset(&main);
    stateDriven.Apply();

    auto& controller = root.AddComponent<game::CameraStatesController>();
    game::CameraStatesController::References refs;
    refs.Animator = &animator;
    refs.StateDrivenCamera = &stateDriven;
    refs.MainCamera = &main;
    refs.TutorialCamera = &tutorial;
    refs.SecondTutorialCamera = &second;
    refs.Loop = &loop;
    refs.Caller = const_cast<game::CameraCaller*>(&a.CameraCaller);
    refs.Settings = &a.Cameras;
    controller.SetReferences(refs);
    return controller;
}

// A "M:SS" label over a stand, facing the camera.
game::DigitalTimer& Countdown(engine::World& w, Transform& parent, float height) {
    SceneObject& o = Child(w, parent, "Countdown", {0, height, 0});
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.WorldUnitsPerUnit = 1.0f / 100.0f;
    o.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {220, 90});
    SceneObject& back = Child(w, o.GetTransform(), "Back");
    back.AddComponent<engine::UIRect>().Stretch();
    auto& image = back.AddComponent<engine::Image>();
    image.Sprite = engine::Sprites::RoundedRect;
    image.SetColor(engine::Rgb(0x26262e, 0.8f));
    SceneObject& label = Child(w, o.GetTransform(), "Label");
    label.AddComponent<engine::UIRect>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.FontSize = 64;
    text.SetColor(engine::Rgb(0xffd23f));
    auto& timer = o.AddComponent<game::DigitalTimer>();
    timer.SetTextField(text);
    return timer;
}

void RideStand(engine::Scene& scene, const ActivitiesContent& a, const ParkActivities& park,
               const ModelLibrary* models) {
    SceneObject* stand = scene.Find(ParkNames::TransportStand);
    if (!stand) return;
    engine::World& w = scene.GetWorld();
    Transform& t = stand->GetTransform();
    Look(w, Child(w, t, "Decor").GetTransform(), models, "RideStand");
    SceneObject& parked = Child(w, t, "ParkedRide");
    Look(w, parked.GetTransform(), models, park.RideModel);
    SceneObject& jump = Child(w, t, "JumpTarget", {0, 0, 0.2f});

    SceneObject& zoneObject = Child(w, t, "Zone");
    game::TriggerListener& zone = Zone(zoneObject, kZoneRadius + 0.4f);
    game::InteractionFillBuilder::Look look;
    look.Diameter = 2.4f;
    look.Offset = {0, 2.9f, 0};
    look.ShowVisualOnStart = false;
    game::Interactable& interactable = game::InteractionFillBuilder::Build(zoneObject, look);

    auto& transport = stand->AddComponent<game::Transport>();
    game::Transport::References refs;
    refs.CooldownTime = a.TransportCooldown;
    refs.InteractionTime = a.TransportInteraction;
    refs.Timer = &Countdown(w, t, 3.3f);
    refs.TransportModel = &parked.GetTransform();
    refs.Interaction = &interactable;
    refs.InteractionZone = &zone;
    refs.JumpTargetPoint = &jump.GetTransform();
    refs.Jump = &a.MountJump;
    transport.SetReferences(refs);
}

// The garbage of a park: a bag with litter round it that pops in, and the ring that fills while it is
// being cleaned.
engine::Template GarbageTemplate(const ActivitiesContent& a, const ModelLibrary* models) {
    return {"Garbage", [&a, models](SceneObject& root) {
                engine::World& w = root.GetWorld();
                engine::World::BuildScope scope(w);
                SceneObject& model = Child(w, root.GetTransform(), "Look");
                model.GetTransform().SetLocalScale(Vector3(1.7f));
                Look(w, model.GetTransform(), models, "Garbage");
                auto& c = root.AddComponent<engine::SphereCollider>();
                c.IsTrigger = true;
                c.Radius = 0.5f;
                c.Center = {0, 0.4f, 0};
                game::InteractionFillBuilder::Look look;
                look.Diameter = 1.2f;
                look.Offset = {0, 1.6f, 0};
                look.ShowVisualOnStart = false;
                game::InteractionFillBuilder::Build(root, look);
                root.AddComponent<game::Garbage>().Setup(a.GarbageMinScale, model.GetTransform(), &a.GarbageSpawn);
            }};
}

void ToolStand(engine::Scene& scene, const ActivitiesContent& a, const ParkActivities& park,
               const ModelLibrary* models) {
    engine::World& w = scene.GetWorld();
    SceneObject& stand = scene.CreateObject("ToolStand");
    stand.GetTransform().SetPosition({park.ToolStand.x, 0, park.ToolStand.y});
    stand.AddComponent<game::NamedPlace>().Name = "ToolStand";
    Look(w, stand.GetTransform(), models, "ToolStand");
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

void KeeperParts(engine::World& w, const ActivitiesContent& a, game::GameLoop& loop, SceneObject& keeper,
                 const ModelLibrary* models) {
    Transform& k = keeper.GetTransform();
    // The broom in his right hand while he carries it.
    SceneObject* toolModel = nullptr;
    if (Transform* hand = k.Find("HandRight")) {
        SceneObject& broom = Child(w, *hand, "Broom", {0.05f, 0.1f, 0.12f});
        broom.GetTransform().SetLocalEulerAngles({25, 0, 0});
        Look(w, broom.GetTransform(), models, "Broom");
        toolModel = &broom;
    }
    SceneObject& cleanZone = Child(w, k, "CleanZone");
    auto& c = cleanZone.AddComponent<engine::SphereCollider>();
    c.IsTrigger = true;
    c.Radius = 0.7f;
    c.Center = {0, 0.5f, 0};
    auto& listener = cleanZone.AddComponent<game::TriggerListener>();
    keeper.AddComponent<game::HeroCleaner>().Setup(a.CleanDuration, listener, toolModel);

    // The hint: an arrow a little ahead of his feet that swings round him toward the target.
    SceneObject& pivot = Child(w, k, "HintArrow");
    SceneObject& canvasObject = Child(w, pivot.GetTransform(), "Canvas", {0, 0.3f, 2.0f});
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.WorldUnitsPerUnit = 1.1f / 200.0f;
    canvasObject.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& images = canvasObject.AddComponent<game::ImagesVisibilityController>();
    SceneObject& turn = Child(w, canvasObject.GetTransform(), "Turn");
    turn.AddComponent<engine::UIRect>().Stretch();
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
    auto& screen = canvasObject.AddComponent<ScreenArrow>();
    screen.Pivot.Reset(&pivot.GetTransform());
    screen.Image.Reset(&turn.GetTransform());
    keeper.AddComponent<game::HeroGameLoopHinter>().Setup(pivot.GetTransform(), images, loop);
}

} // namespace

void BuildActivities(engine::Scene& scene, GameContent& content, game::GameType park, const ParkLayout& layout,
                     SceneObject& keeper, SceneObject& mainCamera) {
    engine::World& w = scene.GetWorld();
    ActivitiesContent* a = ActivitiesContent::Of(w);
    if (!a) {
        std::string error;
        if (!ActivitiesContent::Load(w, content.GetPlatform().ContentDir, &error)) {
            engine::Log::Error(error);
            return;
        }
        a = ActivitiesContent::Of(w);
    }
    const ModelLibrary* models = &content.Models();
    const ParkActivities& p = a->Park(park);
    game::GameLoop& loop = content.RunningLoop();

    game::CameraStatesController& cameras = Cameras(scene, *a, layout, loop, keeper, mainCamera);
    if (auto* movement = keeper.GetComponent<game::HeroMovement>()) movement->SetRideCamera(&cameras);
    RideStand(scene, *a, p, models);
    ToolStand(scene, *a, p, models);
    KeeperParts(w, *a, loop, keeper, models);

    SceneObject& litter = scene.CreateObject("Garbage");
    const engine::Template garbage = GarbageTemplate(*a, models);
    for (std::size_t i = 0; i < p.Garbage.size(); ++i) {
        const engine::Vector2& g = p.Garbage[i];
        SceneObject& piece = w.Instantiate(garbage, {g.x, 0, g.y}, engine::IdentityRotation(), &litter.GetTransform());
        piece.GetTransform().SetLocalEulerAngles({0, 47.0f * static_cast<float>(i), 0});
    }

    if (engine::StateOut* stateOut = content.GetPlatform().StateOut) {
        a->RegisteredStateOut = stateOut;
        stateOut->RegisterProvider("camera", [w = &w]() -> nlohmann::json {
            const auto* c = w->Scenes().FindFirstActive<game::CameraStatesController>();
            if (!c) return nullptr;
            return {{"state", std::string(c->ActiveState())}, {"showing", c->Showing()}};
        });
        stateOut->RegisterProvider("ride", [w = &w]() -> nlohmann::json {
            const auto* stand = w->Scenes().FindFirstActive<game::Transport>();
            const auto* movement = w->Scenes().FindFirstActive<game::HeroMovement>();
            if (!stand || !movement) return nullptr;
            return {{"riding", movement->WithTransport()},
                    {"secondsLeft", movement->RideSecondsLeft()},
                    {"cooldown", stand->OnCooldown()},
                    {"cooldownLeft", stand->CooldownLeft()}};
        });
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
