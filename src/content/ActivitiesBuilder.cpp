#include "content/ActivitiesBuilder.h"

#include "content/ActivitiesContent.h"
#include "content/GameContent.h"
#include "content/MoneyTemplates.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "content/TargetPointer.h"
#include "content/VisitorContent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ISaveStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/StateOut.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/RoomKindWatcher.h"
#include "game/Cameras/CameraStatesController.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/Cleaning/GarbageFactory.h"
#include "game/GameLoopCode/GameTargets/BuyPlaceGameTarget.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Interact/InteractionFillBuilder.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/StartSpin.h"
#include "game/Logic/TriggerListener.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Points/Point.h"
#include "game/TransportCode/Car.h"
#include "game/TransportCode/CarCallBtn.h"
#include "game/TransportCode/CarWatcherAISpawner.h"
#include "game/TransportCode/ReturnTransport.h"
#include "game/TransportCode/Transport.h"
#include "game/TransportCode/TransportBuyPlace.h"
#include "game/TransportCode/WheelSpin.h"
#include "game/UI/DigitalTimer.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/UI/ScreenArrow.h"
#include "game/Units/AI/Watcher/WatcherAI.h"
#include "game/Units/HeroCode/HeroCleaner.h"
#include "game/Units/HeroCode/HeroGameLoopHinter.h"
#include "game/Units/HeroCode/HeroMovement.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

constexpr float kZoneRadius = 1.6f;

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

game::CameraStatesController& Cameras(engine::Scene& scene, const ActivitiesContent& a,
                                      const ParkLayout& layout, game::GameLoop& loop, SceneObject& keeper,
                                      SceneObject& mainCamera) {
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
game::DigitalTimer& Countdown(engine::World& w, Transform& parent, float height,
                              SceneObject* owner = nullptr) {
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
    // The timer sits beside the panel it switches: plate and digits come and go together.
    auto& timer = (owner ? *owner : parent.Owner()).AddComponent<game::DigitalTimer>();
    timer.SetTextField(text);
    timer.SetPanel(o);
    return timer;
}

// The stand's offer while it is the current step: a buy zone on the stand's pad and, beside it, a little
// statue of the mount turning on a plinth, so the player sees what the money buys.
void RideBuyPlace(engine::Scene& scene, GameContent& content, game::GameType parkType,
                  const ParkActivities& park, const ModelLibrary* models, SceneObject& stand) {
    engine::World& w = scene.GetWorld();
    SceneObject& object = scene.CreateObject("TransportBuyPlace");
    object.GetTransform().SetPosition(stand.GetTransform().Position());
    auto& place = object.AddComponent<game::TransportBuyPlace>();
    MoneyTemplates::BuildBuyZone(object, content, parkType, {"BuyZone.Transport", 3.0f, false, &place});
    SceneObject& plinth = Child(w, object.GetTransform(), "Plinth", {2.3f, 0, 0.6f});
    auto& base = plinth.AddComponent<engine::MeshRenderer>();
    base.Mesh = engine::PrimitiveMesh::Cylinder;
    base.Size = {1.3f, 0.5f, 1.3f};
    base.SetColor(engine::Rgb(0xf4e2c4));
    plinth.GetTransform().SetLocalPosition({2.3f, 0.25f, 0.6f});
    SceneObject& statue = Child(w, plinth.GetTransform(), "Statue", {0, 0.25f, 0});
    statue.GetTransform().SetLocalScale(Vector3(0.55f));
    Look(w, statue.GetTransform(), models, park.RideModel);
    statue.AddComponent<game::RotationEffectPlayer>().Setup({0, 360, 0}, 6.0f);
    statue.AddComponent<game::StartSpin>();

    place._buyCost = park.TransportPrice;
    place._visual = object;
    place._buyObj = stand;
    place._gameLoop = &content.RunningLoop();
    place._store = content.GetPlatform().SaveStore;
    auto& target = object.AddComponent<game::BuyPlaceGameTarget>();
    target._roomBuyPlace = place;
    target._moneyCounter = &content.RunningWallet();
    target.SetGameLoop(content.RunningLoop());
    target.SetAuthoredTargetType(game::GameTargetType::Transport);
    target.SetPointer(&TargetPointer::Add(object, 3.8f));
    target.SetCameraTarget(&object.GetTransform());
    place._gameTarget = target;
}

void RideStand(engine::Scene& scene, GameContent& content, game::GameType parkType,
               const ActivitiesContent& a, const ParkActivities& park, const ModelLibrary* models) {
    SceneObject* pad = scene.Find(ParkNames::TransportStand);
    if (!pad) return;
    engine::World& w = scene.GetWorld();
    // The pad stays in the park; the stand on it (ride, zone, countdown) opens when it is bought.
    SceneObject* stand = &Child(w, pad->GetTransform(), "Ride");
    RideBuyPlace(scene, content, parkType, park, models, *stand);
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
                root.AddComponent<game::Garbage>().Setup(a.GarbageMinScale, model.GetTransform(),
                                                         &a.GarbageSpawn);
            }};
}

} // namespace

void AddAnimalGarbage(SceneObject& animal, const ModelLibrary* models) {
    const ActivitiesContent* a = ActivitiesContent::Of(animal.GetWorld());
    if (!a) return;
    auto& factory = animal.AddComponent<game::GarbageFactory>();
    factory.GarbageTemplate = GarbageTemplate(*a, models);
    factory.DropsOverTime = true;
    factory.DropDelay = a->AnimalGarbageDelay;
    // Off the worker's spot beside the gate, a step out in front of the settle pad's left half.
    factory.DropOffset = {0.5f, 0, -1.4f};
    factory.DropSpread = 0.6f;
    factory.SetEnabled(false);
}

namespace {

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

// A dark lane outside the south fence with a dashed middle line, and a bus-stop sign where the car halts.
void CarRoad(engine::Scene& scene, const ParkActivities& park) {
    engine::World& w = scene.GetWorld();
    SceneObject& road = scene.CreateObject("CarRoad");
    auto flat = [&](const char* name, const Vector3& at, const Vector3& size, const engine::Color& color) {
        SceneObject& o = Child(w, road.GetTransform(), name, at);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.Mesh = engine::PrimitiveMesh::Box;
        r.Size = size;
        r.SetColor(color);
        return &o;
    };
    const float length = std::abs(park.CarSpawnX - park.CarFinishX) + 12.0f;
    const float mid = (park.CarSpawnX + park.CarFinishX) * 0.5f;
    flat("Kerb", {mid, 0.015f, park.CarRoadZ}, {length, 0.03f, 3.5f}, engine::Rgb(0xd8d2c4));
    flat("Asphalt", {mid, 0.03f, park.CarRoadZ}, {length, 0.03f, 3.0f}, engine::Rgb(0x4a4e58));
    for (float x = mid - length * 0.5f + 1.0f; x < mid + length * 0.5f; x += 3.0f)
        flat("Dash", {x, 0.05f, park.CarRoadZ - 1.2f}, {1.4f, 0.02f, 0.12f}, engine::Rgb(0xfff1b8));
    // The stop: a yellow box marked on the lane and a sign beside it.
    flat("StopMark", {park.CarStopX, 0.05f, park.CarRoadZ}, {6.8f, 0.02f, 2.6f}, engine::Rgb(0xffd23f, 0.9f));
    flat("StopInner", {park.CarStopX, 0.06f, park.CarRoadZ}, {6.4f, 0.02f, 2.2f}, engine::Rgb(0x4a4e58));
    SceneObject* pole = flat("StopPole", {park.CarStopX + 4.0f, 1.2f, park.CarRoadZ + 1.4f},
                             {0.12f, 2.4f, 0.12f}, engine::Rgb(0xd0d4dc));
    SceneObject& sign = Child(w, pole->GetTransform(), "StopSign", {0, 1.25f, 0});
    auto& board = sign.AddComponent<engine::MeshRenderer>();
    board.Mesh = engine::PrimitiveMesh::Cylinder;
    board.Size = {0.8f, 0.08f, 0.8f};
    board.SetColor(park.CarStripe);
    sign.GetTransform().SetLocalEulerAngles({90, 0, 0});
    SceneObject& rim = Child(w, sign.GetTransform(), "Rim", {0, -0.01f, 0});
    auto& ring = rim.AddComponent<engine::MeshRenderer>();
    ring.Mesh = engine::PrimitiveMesh::Cylinder;
    ring.Size = {0.95f, 0.06f, 0.95f};
    ring.SetColor(engine::Rgb(0xffffff));
}

// The car's passengers are watchers: started like those on foot, with the car's taker decision.
void WirePassengers(game::CarWatcherAISpawner& spawner) {
    spawner.InitPassenger = [](SceneObject& o, const game::CarWatcherAISpawner::Passenger& p) {
        if (auto* watcher = o.GetComponent<game::WatcherAI>(); watcher && p.MainCashier)
            watcher->Init(p.Room, *p.MainCashier, p.DestroyPoints, p.Coroutines, p.Taker);
    };
}

// The visitors' car on its road, with its exit places by the door and its passengers' spawner.
game::Car& BuildCar(engine::Scene& scene, GameContent& content, game::GameType parkType,
                    const ActivitiesContent& a, const ParkActivities& park, const ModelLibrary* models) {
    engine::World& w = scene.GetWorld();
    CarRoad(scene, park);
    const float dir = park.CarFinishX < park.CarSpawnX ? -1.0f : 1.0f; // along x, toward the finish
    auto point = [&](const char* name, float x) -> Transform& {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition({x, 0, park.CarRoadZ});
        return o.GetTransform();
    };
    Transform& spawn = point("CarSpawn", park.CarSpawnX);
    Transform& stop = point("CarStop", park.CarStopX);
    stop.Owner().AddComponent<game::NamedPlace>().Name = "CarStop";
    Transform& finish = point("CarFinish", park.CarFinishX);

    SceneObject& carObject = scene.CreateObject("Car");
    carObject.GetTransform().SetPosition(spawn.Position());
    SceneObject& model = Child(w, carObject.GetTransform(), "Bus");
    const content::Model* bus = models ? models->Find("Bus") : nullptr;
    auto& spin = model.AddComponent<game::WheelSpin>();
    if (bus) {
        Transform& built =
            BuildModel(w, model.GetTransform(), *bus,
                       {{"Body", park.CarBody}, {"Stripe", park.CarStripe}, {"Roof", park.CarRoof}});
        game::WheelSpin::References wheels;
        for (const char* wheel : {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"})
            if (Transform* t = built.Find(wheel)) wheels.Wheels.push_back(t);
        spin.SetReferences(wheels);
    } else {
        engine::Log::Warning("park: no model \"Bus\"");
    }
    model.SetActive(false);

    // The exit places: just inside the fence across from the door, so passengers walk straight in.
    const float doorX = park.CarStopX + dir * 1.95f;
    const float inside = park.CarRoadZ + 3.3f;
    SceneObject& exits = scene.CreateObject("CarExits");
    auto& exitStorage = exits.AddComponent<game::DefaultPointsStorage>();
    for (const Vector3& p : {Vector3(doorX, 0, inside), Vector3(doorX - 0.9f, 0, inside + 0.5f),
                             Vector3(doorX + 0.9f, 0, inside + 0.5f), Vector3(doorX, 0, inside + 1.1f)}) {
        SceneObject& o = Child(w, exits.GetTransform(), "Exit");
        o.GetTransform().SetPosition(p);
        exitStorage.AddPoint(o.AddComponent<game::Point>());
    }
    game::Building* building = w.Scenes().FindFirstActive<game::Building>();
    game::DefaultPointsStorage* leave = nullptr;
    if (SceneObject* entrance = scene.Find("Entrance"))
        if (Transform* d = entrance->GetTransform().Find("DestroyPoints"))
            leave = d->Owner().GetComponent<game::DefaultPointsStorage>();
    VisitorContent* visitors = VisitorContent::Of(w);

    auto& spawner = carObject.AddComponent<game::CarWatcherAISpawner>();
    game::CarWatcherAISpawner::References s;
    s.SpawnDelay = a.CarSpawnDelay;
    s.TakerSpawnDelay = a.CarTakerSpawnDelay;
    s.Settings = visitors ? &visitors->Park(parkType).WatcherSpawner : nullptr;
    s.RoomsInteractionData = building ? building->_roomsInteractionData : nullptr;
    s.ParkBuilding = building;
    s.SpawnPoints = &exitStorage;
    s.DestroyPoints = leave;
    spawner.SetReferences(s);
    WirePassengers(spawner);

    auto& car = carObject.AddComponent<game::Car>();
    game::Car::References c;
    c.TargetType = game::GameTargetType::ShowBus;
    c.CameraTarget = &carObject.GetTransform();
    c.WatcherAISpawner = &spawner;
    c.SpawnPoint = &spawn;
    c.StopPoint = &stop;
    c.FinishPoint = &finish;
    c.Model = &model;
    c.Settings = &a.Car;
    c.Camera = const_cast<game::CameraCaller*>(&a.CameraCaller);
    c.Caller = const_cast<game::CarCaller*>(&a.CarCaller);
    c.Store = content.GetPlatform().SaveStore;
    car.SetReferences(c);
    return car;
}

// The call button beside the car's watching room: a round pad in the car's colours with a bus-stop
// post and a little bus on top, a badge over it, its countdown, and the car's step of the target queue.
void BuildCarButton(engine::Ref<game::AnimalRoom> room, GameContent& content, const ActivitiesContent& a,
                    const ParkActivities& park, const ModelLibrary* models, game::ShowGameTarget* step,
                    game::Pointer* stepPointer) {
    game::AnimalRoom& r = *room;
    engine::World& w = r.GetWorld();
    engine::World::BuildScope scope(w);
    // Out in front of the room, left of its gate: clear of the settle pad, the size place, the watchers
    // at the fence and their desk on the right, and of the litter by the worker's spot.
    Vector3 at = r.GetTransform().Position();
    if (game::Point* worker = r.WorkerSettlePoint.Get())
        at = worker->GetTransform().TransformPoint({-0.9f, 0, -2.4f});
    SceneObject& root = w.CreateObject("CarCallButton", &r.GetTransform());
    root.GetTransform().SetPosition(at);
    root.AddComponent<game::NamedPlace>().Name = "CarCallButton";
    SceneObject& shown = Child(w, root.GetTransform(), "Content");
    auto disc = [&](const char* name, float y, float d, float h, const engine::Color& color) {
        SceneObject& o = Child(w, shown.GetTransform(), name, {0, y, 0});
        auto& m = o.AddComponent<engine::MeshRenderer>();
        m.Mesh = engine::PrimitiveMesh::Cylinder;
        m.Size = {d, h, d};
        m.SetColor(color);
    };
    disc("Base", 0.04f, 2.0f, 0.06f, engine::Rgb(0xffffff));
    disc("Pad", 0.08f, 1.7f, 0.06f, park.CarBody);
    disc("Press", 0.13f, 1.0f, 0.08f, park.CarStripe);
    SceneObject& post = Child(w, shown.GetTransform(), "Post", {-0.95f, 0.8f, 0.4f});
    auto& p = post.AddComponent<engine::MeshRenderer>();
    p.Mesh = engine::PrimitiveMesh::Box;
    p.Size = {0.1f, 1.6f, 0.1f};
    p.SetColor(engine::Rgb(0xd0d4dc));
    SceneObject& mini = Child(w, post.GetTransform(), "MiniBus", {0, 0.85f, 0});
    mini.GetTransform().SetLocalScale(Vector3(0.16f));
    if (const content::Model* bus = models ? models->Find("Bus") : nullptr)
        BuildModel(w, mini.GetTransform(), *bus,
                   {{"Body", park.CarBody}, {"Stripe", park.CarStripe}, {"Roof", park.CarRoof}});
    mini.AddComponent<game::RotationEffectPlayer>().Setup({0, 360, 0}, 5.0f);
    mini.AddComponent<game::StartSpin>();

    // The badge: a bright disc that fades while the button rests.
    SceneObject& badge = Child(w, shown.GetTransform(), "Icon", {0, 2.3f, 0});
    auto& canvas = badge.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.WorldUnitsPerUnit = 1.0f / 100.0f;
    badge.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& icon = badge.AddComponent<game::ImagesVisibilityController>();
    auto addImage = [&](const char* name, float inset, const engine::Color& color) {
        SceneObject& o = Child(w, badge.GetTransform(), name);
        o.AddComponent<engine::UIRect>().Stretch(inset, inset, inset, inset);
        auto& image = o.AddComponent<engine::Image>();
        image.Sprite = engine::Sprites::Circle;
        image.SetColor(color);
        icon.AddImage(image);
    };
    addImage("Ring", 0, engine::Rgb(0xffffff));
    addImage("Disc", 10, park.CarStripe);
    addImage("Window", 38, park.CarBody);

    SceneObject& zoneObject = Child(w, shown.GetTransform(), "Zone");
    game::TriggerListener& zone = Zone(zoneObject, 1.0f);
    game::InteractionFillBuilder::Look look;
    look.Diameter = 1.8f;
    look.Offset = {0, 1.5f, 0};
    look.ShowVisualOnStart = false;
    game::Interactable& interactable = game::InteractionFillBuilder::Build(zoneObject, look);
    game::Pointer& pointer = TargetPointer::Add(shown, 3.4f);

    auto& button = root.AddComponent<game::CarCallBtn>();
    game::CarCallBtn::References b;
    b.CooldownTime = a.CarButtonCooldown;
    b.InteractionDuration = a.CarButtonInteraction;
    b.Content = &shown;
    b.Room = &r;
    b.Icon = &icon;
    b.Timer = &Countdown(w, shown.GetTransform(), 2.3f, &root); // counts on while the room is empty
    b.InteractionZone = &zone;
    b.Interaction = &interactable;
    b.TutorialPointer = &pointer;
    b.Caller = const_cast<game::CarCaller*>(&a.CarCaller);
    b.Store = content.GetPlatform().SaveStore;
    button.SetReferences(b);

    // The car's step now points at the button, which ends it when the keeper calls.
    if (game::ShowGameTarget* target = step) {
        game::Pointer* old = stepPointer;
        target->SetPointer(&pointer);
        target->SetCameraTarget(&root.GetTransform());
        if (target->IsActive()) {
            if (old) old->Hide();
            pointer.Show();
        }
    }
    engine::Ref<game::ShowGameTarget> show(step);
    button.Used.Subscribe([show] {
        if (auto* t = show.Get()) t->Stop();
    });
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
    canvasObject.AddComponent<game::ScreenArrow>().SetReferences(
        {&pivot.GetTransform(), &turn.GetTransform()});
    keeper.AddComponent<game::HeroGameLoopHinter>().Setup(pivot.GetTransform(), images, loop);
}

} // namespace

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
        a = ActivitiesContent::Of(w);
    }
    const ModelLibrary* models = &content.Models();
    const ParkActivities& p = a->Park(park);
    game::GameLoop& loop = content.RunningLoop();

    game::CameraStatesController& cameras = Cameras(scene, *a, layout, loop, keeper, mainCamera);
    if (auto* movement = keeper.GetComponent<game::HeroMovement>()) movement->SetRideCamera(&cameras);
    RideStand(scene, content, park, *a, p, models);
    ToolStand(scene, *a, p, models);
    KeeperParts(w, *a, loop, keeper, models);
    game::Car& car = BuildCar(scene, content, park, *a, p, models);
    // The car's step lives at the stop until the button exists (its room bought), so a queue that reaches
    // it early still moves on after its time; the button takes it over when it is built.
    SceneObject& stepObject = scene.CreateObject("CarStep");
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
    mount.SetReferences({w.Scenes().FindFirstActive<game::Building>(), p.CarRoom,
                         [&content, a, &p, models, stepRef = engine::Ref<game::ShowGameTarget>(step),
                          pointerRef = engine::Ref<game::Pointer>(stepPointer)](game::AnimalRoom& room) {
                             BuildCarButton(engine::Ref<game::AnimalRoom>(room), content, *a, p, models,
                                            stepRef.Get(), pointerRef.Get());
                         }});

    SceneObject& litter = scene.CreateObject("Garbage");
    const engine::Template garbage = GarbageTemplate(*a, models);
    for (std::size_t i = 0; i < p.Garbage.size(); ++i) {
        const engine::Vector2& g = p.Garbage[i];
        SceneObject& piece =
            w.Instantiate(garbage, {g.x, 0, g.y}, engine::IdentityRotation(), &litter.GetTransform());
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
