/*
 * Builds the visitors' bus and the button that calls it. BuildCar lays the road, places the spawn,
 * stop and finish points, and wires a Car with its passenger spawner; BuildCarButton later adds a
 * pad beside a room. The two meet through the CarCaller in the ActivitiesContent, so both must be
 * given the same one. BuildCar looks up the building, the entrance and the visitors' data by
 * itself, so it belongs after BuildVisitors.
 */
#include "content/ActivitiesParts.h"
#include "content/ModelLibrary.h"

#include "content/ActivitiesContent.h"
#include "content/GameContent.h"
#include "content/TargetPointer.h"
#include "content/VisitorContent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Interact/InteractionFillBuilder.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/StartSpin.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Points/Point.h"
#include "game/TransportCode/Car.h"
#include "game/TransportCode/CarCallBtn.h"
#include "game/TransportCode/CarWatcherAISpawner.h"
#include "game/TransportCode/WheelSpin.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/AI/Watcher/WatcherAI.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// A dark lane outside the south fence with a dashed middle line, and a bus-stop sign where the car halts.
void CarRoad(engine::Scene& scene, const ParkActivities& park, const ModelLibrary* models) {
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
    // Six units of road beyond both the spawn and the finish, whichever of them has the larger x.
    // Spawn 30 and finish -30 give length 72 and middle 0, so the road runs from -36 to 36.
    const float length = std::abs(park.CarSpawnX - park.CarFinishX) + 12.0f;
    const float mid = (park.CarSpawnX + park.CarFinishX) * 0.5f;
    // The kerb is half a unit wider than the asphalt and its top lies lower, at 0.03 against
    // 0.045, so a strip of 0.25 shows along each side and the two surfaces don't flicker.
    flat("Kerb", {mid, 0.015f, park.CarRoadZ}, {length, 0.03f, 3.5f}, engine::Rgb(0xd8d2c4));
    flat("Asphalt", {mid, 0.03f, park.CarRoadZ}, {length, 0.03f, 3.0f}, engine::Rgb(0x4a4e58));
    // The middle line's dashes repeat along the road; the stop is marked where the bus halts.
    const ModelRoles roles{{"Stripe", park.CarStripe}};
    const Model* dash = models ? models->Find("RoadDash") : nullptr;
    // Dashes start one unit in from the low end and come every 3 units. On the 72 unit road that
    // is -35, -32 and so on up to 34, 24 in all. The model pointer is part of the condition, so
    // without a dash model the loop never starts.
    for (float x = mid - length * 0.5f + 1.0f; dash && x < mid + length * 0.5f; x += 3.0f)
        BuildParts(w, road.GetTransform(), *dash, roles, {{x, 0, park.CarRoadZ}});
    if (const Model* stop = models ? models->Find("BusStop") : nullptr)
        BuildParts(w, road.GetTransform(), *stop, roles, {{park.CarStopX, 0, park.CarRoadZ}});
}

// The car's passengers are watchers: started like those on foot, with the car's taker decision.
void WirePassengers(game::CarWatcherAISpawner& spawner) {
    // Passengers come through this callback as plain objects. One without a WatcherAI, or with no
    // main cashier, is left uninitialised, as Init needs a real cashier to refer to.
    spawner.InitPassenger = [](SceneObject& o, const game::CarWatcherAISpawner::Passenger& p) {
        if (auto* watcher = o.GetComponent<game::WatcherAI>(); watcher && p.MainCashier)
            watcher->Init(p.Room, *p.MainCashier, p.DestroyPoints, p.Coroutines, p.Taker);
    };
}

} // namespace

// The visitors' car on its road, with its exit places by the door and its passengers' spawner.
game::Car& BuildCar(engine::Scene& scene, GameContent& content, game::GameType parkType,
                    const ActivitiesContent& a, const ParkActivities& park, const ModelLibrary* models) {
    engine::World& w = scene.GetWorld();
    CarRoad(scene, park, models);
    // The side the bus is heading for: spawn 30 and finish -30 give -1. It is used below to find
    // the door's x, so swapping the two ends moves the exits as well.
    const float dir = park.CarFinishX < park.CarSpawnX ? -1.0f : 1.0f; // along x, toward the finish
    // The points are objects of the scene, not children of the car, so they stay put while the car
    // moves between them.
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
    // Added even without a model, so the component is there in both cases; only its wheel list
    // depends on the bus.
    auto& spin = model.AddComponent<game::WheelSpin>();
    if (bus) {
        Transform& built =
            BuildModel(w, model.GetTransform(), *bus,
                       {{"Body", park.CarBody}, {"Stripe", park.CarStripe}, {"Roof", park.CarRoof}});
        game::WheelSpin::References wheels;
        // Wheels are found by name in the built model. One that is missing is skipped, and the
        // rest still go on the list.
        for (const char* wheel : {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"})
            if (Transform* t = built.Find(wheel)) wheels.Wheels.push_back(t);
        spin.SetReferences(wheels);
    } else {
        engine::Log::Warning("park: no model \"Bus\"");
    }
    // Only the model is switched off. The car object stays active with its spawner and Car, and
    // Car gets the model through its references.
    model.SetActive(false);

    // The exit places: just inside the fence across from the door, so passengers walk straight in.
    const float doorX = park.CarStopX + dir * 1.95f;
    // The road's half width with kerb is 1.75, so 3.3 puts the first exit 1.55 past the kerb. With
    // the stop at x 4 and dir -1 the door is at 2.05, and the exits stand at x 2.05, 1.15, 2.95
    // and again 2.05, a little deeper each row.
    const float inside = park.CarRoadZ + 3.3f;
    SceneObject& exits = scene.CreateObject("CarExits");
    auto& exitStorage = exits.AddComponent<game::DefaultPointsStorage>();
    for (const Vector3& p : {Vector3(doorX, 0, inside), Vector3(doorX - 0.9f, 0, inside + 0.5f),
                             Vector3(doorX + 0.9f, 0, inside + 0.5f), Vector3(doorX, 0, inside + 1.1f)}) {
        SceneObject& o = Child(w, exits.GetTransform(), "Exit");
        o.GetTransform().SetPosition(p);
        exitStorage.AddPoint(o.AddComponent<game::Point>());
    }
    // Finds only a building that is already up and active. Otherwise the spawner gets null for
    // both the building and its rooms data.
    game::Building* building = w.Scenes().FindFirstActive<game::Building>();
    game::DefaultPointsStorage* leave = nullptr;
    // BuildVisitors creates "Entrance" with its "DestroyPoints" child, so passengers leave by the
    // same spots as visitors on foot. If either is missing, the pointer stays null.
    if (SceneObject* entrance = scene.Find("Entrance"))
        if (Transform* d = entrance->GetTransform().Find("DestroyPoints"))
            leave = d->Owner().GetComponent<game::DefaultPointsStorage>();
    VisitorContent* visitors = VisitorContent::Of(w);

    auto& spawner = carObject.AddComponent<game::CarWatcherAISpawner>();
    game::CarWatcherAISpawner::References s;
    s.SpawnDelay = a.CarSpawnDelay;
    s.TakerSpawnDelay = a.CarTakerSpawnDelay;
    // These are the settings of the watchers on foot. BuildVisitors fills in their Template, which
    // is why it has to run before the first passenger is spawned.
    s.Settings = visitors ? &visitors->Park(parkType).WatcherSpawner : nullptr;
    s.RoomsInteractionData = building ? building->_roomsInteractionData : nullptr;
    s.ParkBuilding = building;
    s.SpawnPoints = &exitStorage;
    s.DestroyPoints = leave;
    spawner.SetReferences(s);
    // The callback has to be in place before the first passenger appears, or that one would not be
    // initialised.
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
    // The same CarCaller goes to the button in BuildCarButton, and it is the only link between the
    // two. The cast is needed because the content comes in as const; the object itself must not be
    // a const one.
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
    // The room must be alive: the reference is followed here without a check.
    game::AnimalRoom& r = *room;
    engine::World& w = r.GetWorld();
    engine::World::BuildScope scope(w);
    // Out in front of the room, left of its gate: clear of the settle pad, the size place, the watchers
    // at the fence and their desk on the right, and of the litter by the worker's spot.
    Vector3 at = r.GetTransform().Position();
    // The offset is in the worker point's own frame, so it turns with the room. With an unturned,
    // unscaled point at (10, 0, 5) the button lands at (9.1, 0, 2.6). A room without that point
    // gets the button at its own origin.
    if (game::Point* worker = r.WorkerSettlePoint.Get())
        at = worker->GetTransform().TransformPoint({-0.9f, 0, -2.4f});
    SceneObject& root = w.CreateObject("CarCallButton", &r.GetTransform());
    // A world position, set after parenting, so the button stands at the computed spot and still
    // belongs to the room.
    root.GetTransform().SetPosition(at);
    root.AddComponent<game::NamedPlace>().Name = "CarCallButton";
    // Everything to be seen or stepped on hangs under this child, which the button gets as its
    // Content. The button component is on the root above it, so hiding the child doesn't switch
    // the button off.
    SceneObject& shown = Child(w, root.GetTransform(), "Content");
    auto disc = [&](const char* name, float y, float d, float h, const engine::Color& color) {
        SceneObject& o = Child(w, shown.GetTransform(), name, {0, y, 0});
        auto& m = o.AddComponent<engine::MeshRenderer>();
        m.Mesh = engine::PrimitiveMesh::Cylinder;
        m.Size = {d, h, d};
        m.SetColor(color);
    };
    // Three discs, each narrower and higher than the one below, so a rim of each shows. They
    // overlap in height, 0.01 to 0.07, 0.05 to 0.11 and 0.09 to 0.17, which leaves no gap between
    // them.
    disc("Base", 0.04f, 2.0f, 0.06f, engine::Rgb(0xffffff));
    disc("Pad", 0.08f, 1.7f, 0.06f, park.CarBody);
    disc("Press", 0.13f, 1.0f, 0.08f, park.CarStripe);
    SceneObject& post = Child(w, shown.GetTransform(), "Post", {-0.95f, 0.8f, 0.4f});
    auto& p = post.AddComponent<engine::MeshRenderer>();
    p.Mesh = engine::PrimitiveMesh::Box;
    p.Size = {0.1f, 1.6f, 0.1f};
    p.SetColor(engine::Rgb(0xd0d4dc));
    // The post is 1.6 tall, so 0.85 above its middle puts the little bus just over the top.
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
    // One canvas unit is a hundredth of a world unit, so the 120 unit badge is 1.2 across.
    canvas.WorldUnitsPerUnit = 1.0f / 100.0f;
    badge.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& icon = badge.AddComponent<game::ImagesVisibilityController>();
    // Insets are taken off every side: on the 120 unit badge the ring is 120 across, the disc 100
    // and the window 44. Each image is also registered with the icon controller; one left out
    // would not fade with the others.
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

    // The zone is under Content as well, so it goes away together with the pad.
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
        // A step that is already active may have its old arrow up, and swapping the pointer
        // wouldn't take that one down. So the old arrow is hidden and the new one shown by hand.
        if (target->IsActive()) {
            if (old) old->Hide();
            pointer.Show();
        }
    }
    // The handler may run long after the build, when the step could be gone. It keeps a Ref and
    // asks it again on each use, and does nothing when that gives null, as it also does when no
    // step was passed.
    engine::Ref<game::ShowGameTarget> show(step);
    button.Used.Subscribe([show] {
        if (auto* t = show.Get()) t->Stop();
    });
}

} // namespace content
