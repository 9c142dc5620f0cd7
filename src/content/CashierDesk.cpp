/*
 * Builds cash desks and the visitor traffic of a park. BuildCashierDesk puts the look, the cash
 * pile, the serving zone, the queue and the Cashier on a given object. BuildVisitors uses it for
 * the main desk, then makes the entrance with its arrival and leaving points and starts the
 * customer and watcher spawners on them. Both spawners share those points and the building, and
 * they read settings whose templates are filled in here, so the visitors' data must outlive the
 * scene's objects.
 */
#include "content/CashierDesk.h"

#include "content/Colliders.h"
#include "content/GameContent.h"
#include "content/MoneyTemplates.h"
#include "content/ParkLayout.h"
#include "content/TargetPointer.h"
#include "content/VisitorContent.h"
#include "content/VisitorTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/BuildingCode/Building.h"
#include "game/GameLoopCode/GameLoopCorrector.h"
#include "game/GameLoopCode/GameTargets/CashierGameTarget.h"
#include "game/Interact/InteractionZoneVisualizer.h"
#include "game/Logic/MoveEffectPlayer.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"
#include "game/Logic/UniqueId.h"
#include "game/MoneyCode/CashSpawner.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Storage/CashStorage.h"
#include "game/Units/AI/Customer/CustomerAISpawner.h"
#include "game/Units/AI/UnitsDestroyer.h"
#include "game/Units/AI/Watcher/WatcherAISpawner.h"

#include <fmt/format.h>

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

// Static, so that the reference passed to the zone's visualizer stays valid after the build.
const game::UniformScaleSettings& DeskZoneSwell() {
    static const game::UniformScaleSettings s{1.12f, 0.18f, engine::Ease::OutBack};
    return s;
}

// The cash bundle the piles are made of, shared by every desk of the run.
const engine::Template& BundleTemplate(GameContent& content) {
    // The cache is keyed on the library's address. Repeated calls with one content return the same
    // template, and a call with another library builds it anew, so the bundle doesn't keep using
    // the old models.
    static const ModelLibrary* models = nullptr;
    static engine::Template bundle;
    if (models != &content.Models()) {
        models = &content.Models();
        bundle =
            MoneyTemplates::CashBundle(content.Models(), content.Settings().MoneyObjects.CashBundleModel);
    }
    return bundle;
}

SceneObject& DeskChild(engine::World& w, engine::Transform& parent, const char* name, const Vector3& local) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(local);
    return o;
}

} // namespace

// The cashier keeps a pointer to the settings, so they must live as long as the desk. The object's
// rotation has to be final before the call, because the facing of the queue and of the worker is
// worked out from it here.
game::Cashier& BuildCashierDesk(SceneObject& object, GameContent& content,
                                const game::CashierSettings& settings, const DeskLook& look) {
    engine::World& w = object.GetWorld();
    engine::World::BuildScope scope(w);
    engine::Transform& root = object.GetTransform();
    const float scale = look.Small ? 0.7f : 1.0f;

    // The look: counter, till, awning and the coin sign that bobs over it.
    SceneObject& lookObject = DeskChild(w, root, "Look", Vector3(0));
    if (const Model* model = content.Models().Find("CashierDesk")) {
        engine::Transform& m = BuildModel(w, lookObject.GetTransform(), *model);
        // Only the model is scaled, not the desk object. That is why the offsets and sizes below
        // are multiplied by scale one by one; a new part that skips it would sit wrong at a small
        // desk.
        m.SetLocalScale(Vector3(scale));
        if (engine::Transform* sign = m.Find("Sign")) {
            // The rest position is read before the effect takes over, and the sign bobs from there
            // to 0.18 above. The distance is inside the scaled model, so at a small desk it comes
            // to 0.126.
            const Vector3 at = sign->LocalPosition();
            sign->Owner().AddComponent<game::MoveEffectPlayer>().Setup(at, at + Vector3(0, 0.18f, 0), 1.1f,
                                                                       engine::Ease::InOutSine);
        }
    }
    // The counter and the pile's table block the way; visitors and the keeper walk round them.
    Colliders::SolidBox(lookObject, {-0.6f * scale, 0.5f, 0.05f * scale}, {4.4f * scale, 1.0f, 1.1f * scale});

    // The pile: up to PileSlots bundles in rows on the table, lengthwise.
    SceneObject& pile = DeskChild(w, root, DeskNames::Pile, Vector3(-2.87f, 0.76f, -0.4f) * scale);
    game::StorageBase::Layout layout;
    layout.RowSize = 3;
    layout.MaxRowsNumber = 2;
    // A floor holds 3 times 2 bundles, hence the 6, which must follow RowSize and MaxRowsNumber.
    // 20 slots need 3.33 floors, rounded up to 4, so the pile can hold 24. Zero slots still give
    // one floor.
    layout.MaxFloorsNumber = std::max(1.0f, std::ceil(static_cast<float>(look.PileSlots) / 6.0f));
    layout.RowGap = 0.52f * scale;
    layout.ColumnGap = 1.0f * scale;
    layout.VerticalGap = 0.19f * scale;
    layout.RowsDirection = game::VectorDirection::Right;
    layout.ColumnsDirection = game::VectorDirection::Forward;
    object.AddComponent<game::CashStorage>().Setup(pile.GetTransform(), layout);
    auto& spawner = object.AddComponent<game::DefaultCashSpawner>();
    spawner.SetTemplate(BundleTemplate(content));
    spawner._templateRotation = {0, 90, 0};

    // The transfer zone behind the counter, where the keeper (or the cashier worker) serves.
    SceneObject& zone = DeskChild(w, root, DeskNames::TransferZone, Vector3(0, 0, 1.7f) * scale);
    // At full size the zone runs from z 0.8 to 2.6, and the counter's solid box ends at 0.6. So a
    // server can stand in the zone without being pushed out by the counter.
    Colliders::TriggerBox(zone, {0, 1.0f, 0}, {2.4f * scale, 2.0f, 1.8f * scale});
    auto& listener = zone.AddComponent<game::TriggerListener>();
    if (!look.PlaceName.empty()) zone.AddComponent<game::NamedPlace>().Name = look.PlaceName;
    SceneObject& ring = DeskChild(w, zone.GetTransform(), "Ring", {0, 0.065f, 0});
    auto& ringMesh = ring.AddComponent<engine::MeshRenderer>();
    ringMesh.Mesh = engine::PrimitiveMesh::Ring;
    ringMesh.Size = Vector3(2.3f * scale, 1, 2.3f * scale);
    ringMesh.RingInner = 0.86f;
    ringMesh.SetColor(engine::Rgb(0xffffff, 0.95f));
    ringMesh.GetMaterial().Unlit = true;
    // A child of the ring, so it swells with it, as the visualizer below is given only the ring.
    // Its width of 2.0 just reaches under the ring's inner edge at 2.3 times 0.86, about 1.98, and
    // it lies slightly lower so the two don't flicker.
    SceneObject& disc = DeskChild(w, ring.GetTransform(), "Disc", {0, -0.005f, 0});
    auto& discMesh = disc.AddComponent<engine::MeshRenderer>();
    discMesh.Mesh = engine::PrimitiveMesh::Ring;
    discMesh.RingInner = 0.0f;
    discMesh.Size = Vector3(2.0f * scale, 1, 2.0f * scale);
    discMesh.SetColor(engine::Rgb(0x8be35a, 0.55f));
    zone.AddComponent<game::InteractionZoneVisualizer>().Setup(listener, ring.GetTransform(),
                                                               DeskZoneSwell());

    // Half a unit to the side of the zone's middle. The point turns with the desk, but
    // TargetRotation is set from the desk's world yaw: the queue faces along that yaw, and the
    // worker, on the other side of the counter, faces the opposite way.
    SceneObject& worker = DeskChild(w, zone.GetTransform(), DeskNames::WorkerPoint, {0.5f * scale, 0, 0.2f});
    auto& workerPoint = worker.AddComponent<game::Point>();
    workerPoint.TargetRotation = {0, root.EulerAngles().y + 180.0f, 0};

    // The queue: a line straight out from the counter; everyone in it faces the desk.
    SceneObject& queue = DeskChild(w, root, DeskNames::QueuePoints, Vector3(0));
    auto& storage = queue.AddComponent<game::DefaultPointsStorage>();
    for (int i = 0; i < look.QueueLength; ++i) {
        // The first place scales with the desk, but the step of 1.05 doesn't, since visitors are
        // the same size at every desk. At full size the places are at z -1.4, -2.45 and -3.5; at a
        // small desk the first is at -0.98.
        SceneObject& p = DeskChild(w, queue.GetTransform(), "QueuePoint",
                                   Vector3(0, 0, -1.4f * scale - 1.05f * static_cast<float>(i)));
        auto& point = p.AddComponent<game::Point>();
        point.TargetRotation = {0, root.EulerAngles().y, 0};
        storage.AddPoint(point);
    }

    // The id goes to the cashier together with the save store, so it is added before the
    // references are set.
    auto& uid = object.AddComponent<game::UniqueId>(look.Id);
    auto& cashier = object.AddComponent<game::Cashier>();
    game::Cashier::References refs;
    refs.Currency = game::CurrencyType::Dollar;
    refs.TransferZone = &listener;
    refs.UniqueId = &uid;
    refs.Settings = &settings;
    refs.Store = content.GetPlatform().SaveStore;
    cashier.SetReferences(refs);
    cashier.QueuePoints = storage;
    cashier.WorkerPoint = workerPoint;
    return cashier;
}

// Needs the VisitorContent and the park's cashier and building objects; the building object must
// carry a Building. If one of the three is missing it returns before making anything, and then
// BuildCar finds no entrance either.
void BuildVisitors(engine::Scene& scene, GameContent& content, game::GameType park) {
    engine::World& w = scene.GetWorld();
    VisitorContent* visitors = VisitorContent::Of(w);
    SceneObject* place = scene.Find(ParkNames::Cashier);
    SceneObject* buildingObject = scene.Find(ParkNames::Building);
    if (!visitors || !place || !buildingObject) return;
    // Held by reference on purpose: the templates set further down are written into the shared
    // park data, and the spawners and the desk get pointers to it.
    ParkVisitors& data = visitors->Park(park);
    engine::World::BuildScope scope(w);

    DeskLook look;
    look.PlaceName = "Cashier.TransferZone";
    look.Id = data.DeskId;
    look.QueueLength = visitors->CashierQueueLength;
    look.PileSlots = visitors->PileSlots;
    // The keeper serves from the camera's side, so the player sees him at the desk; customers come
    // from the rooms and queue on the far side.
    place->GetTransform().SetLocalEulerAngles({0, 180, 0});
    // Built after the turn above, since the desk reads its yaw while it is being built. With a yaw
    // of 180 the queue faces 180 and the worker 360, which is the same as 0.
    game::Cashier& desk = BuildCashierDesk(*place, content, data.Cashier, look);
    if (auto* building = buildingObject->GetComponent<game::Building>()) building->Cashier = desk;

    // Taking the first cash: the arrow over the desk while that is the current target.
    auto& target = place->AddComponent<game::CashierGameTarget>();
    target.SetGameLoop(content.Settings().Park(park).GameLoop);
    target.SetAuthoredTargetType(game::GameTargetType::FirstTakeCash);
    target.SetPointer(&TargetPointer::Add(*place, 3.8f));
    target.SetCameraTarget(&place->GetTransform());
    target.SetCashier(desk);

    // The corrector is optional. When the scene has one, it gets this desk and the same cost data
    // the desk works with, so both go by the same prices.
    if (SceneObject* corrector = scene.Find("GameLoopCorrector"))
        if (auto* c = corrector->GetComponent<game::GameLoopCorrector>()) {
            c->_cashier = desk;
            c->_openedAnimalsData = &content.Settings().Park(park).OpenedAnimals;
            c->_animalCostData = &data.Cashier.AnimalCostData;
        }

    // The entrance: where visitors appear, and the spots they leave by, each inside a zone that removes
    // them once they are on their way out.
    SceneObject& entrance = scene.CreateObject("Entrance");
    entrance.AddComponent<game::NamedPlace>().Name = "Entrance";
    // The entrance stands at the first leaving point, so the list must have at least one entry;
    // front() on an empty list is undefined.
    const engine::Vector2 first = data.DestroyPoints.front();
    entrance.GetTransform().SetPosition({first.x, 0, first.y});
    SceneObject& spawns = DeskChild(w, entrance.GetTransform(), "SpawnPoints", Vector3(0));
    auto& spawnStorage = spawns.AddComponent<game::DefaultPointsStorage>();
    for (const engine::Vector2& p : data.SpawnPoints) {
        SceneObject& o = w.CreateObject("SpawnPoint", &spawns.GetTransform());
        // World positions, because the parent already sits at the first leaving point. Set as
        // local ones, they would be moved by that offset: a point at x 5 under an entrance at x 5
        // would land at 10.
        o.GetTransform().SetPosition({p.x, 0, p.y});
        spawnStorage.AddPoint(o.AddComponent<game::Point>());
    }
    SceneObject& destroys = DeskChild(w, entrance.GetTransform(), "DestroyPoints", Vector3(0));
    auto& destroyStorage = destroys.AddComponent<game::DefaultPointsStorage>();
    for (const engine::Vector2& p : data.DestroyPoints) {
        SceneObject& o = w.CreateObject("DestroyPoint", &destroys.GetTransform());
        o.GetTransform().SetPosition({p.x, 0, p.y});
        destroyStorage.AddPoint(o.AddComponent<game::Point>());
        // A box on the ground, 2.2 square and 2 high, centred on the point, so a visitor is
        // noticed a little before reaching the exact spot.
        Colliders::TriggerBox(o, {0, 1.0f, 0}, {2.2f, 2.0f, 2.2f});
        o.AddComponent<game::UnitsDestroyer>().SetZone(o.AddComponent<game::TriggerListener>());
    }

    // Customers, once the building is up.
    data.CustomerSpawner.Template = CustomerTemplate(w, park);
    // The list belongs to the visitors' content and outlasts one build. Filling it only when empty
    // keeps a second call from adding every look again.
    if (visitors->SecondModels->Models.empty())
        for (const std::string& look : VisitorLooks())
            visitors->SecondModels->Models.push_back(VisitorModelTemplate(content.Models(), look));
    visitors->Customer.TalkEmoji = TalkBubble();
    auto& building = *buildingObject->GetComponent<game::Building>();
    SceneObject& spawnerObject = scene.CreateObject("CustomerSpawner");
    auto& customers = spawnerObject.AddComponent<game::CustomerAISpawner>();
    // Customers and watchers arrive and leave at the same points.
    game::VisitorSpawner::References refs;
    // Pointers only: the settings, the building and both point storages must stay alive as long as
    // the spawners use them.
    refs.Settings = &data.CustomerSpawner;
    refs.RoomsInteractionData = building._roomsInteractionData;
    refs.Building = &building;
    refs.SpawnPoints = &spawnStorage;
    refs.DestroyPoints = &destroyStorage;
    customers.SetReferences(refs);

    // Watchers on foot, for the watching rooms that hold animals.
    data.WatcherSpawner.Template = WatcherTemplate(w, park);
    // BuildCar hands these same watcher settings to the bus, so the template set above also serves
    // its passengers.
    SceneObject& watcherSpawnerObject = scene.CreateObject("WatcherSpawner");
    auto& watchers = watcherSpawnerObject.AddComponent<game::WatcherAISpawner>();
    // The building and the points are kept from the customers' wiring; only the settings are
    // swapped before the second use.
    refs.Settings = &data.WatcherSpawner;
    watchers.SetReferences(refs);

    // Comes last, when the desk and both spawners exist, and only if the platform offers a state
    // output.
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut) visitors->ProvideState(*stateOut, w);
}

} // namespace content
