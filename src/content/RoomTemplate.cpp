/*
 * Turns a room kind into a working room under a template's root object. RoomTemplate returns a
 * function that runs a RoomBuilder on the root it is given. Build puts the room, settler and
 * scaler on the root, makes a look and settle points for each size, then sets out the front: pad,
 * queue, desk, worker's spot, door, counter and size offer. Sizes must run from smallest to
 * largest, since the last one fixes the front line and the settle places are counted upward.
 * Without game content the desk, the size offer and the pad's game target are left out.
 */
#include "content/RoomTemplate.h"

#include "content/CashierDesk.h"
#include "content/Colliders.h"
#include "content/GameContent.h"
#include "content/MoneyTemplates.h"
#include "content/Parts.h"
#include "content/RoomParts.h"
#include "content/TargetPointer.h"
#include "content/VisitorContent.h"
#include "content/WildLife.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/AnimalRoomCode/RoomAnimalsCounterUI.h"
#include "game/BuildingCode/AnimalRoomCode/RoomDoorZone.h"
#include "game/BuildingCode/AnimalRoomCode/RoomZoneFitter.h"
#include "game/BuyCode/RoomSizeBuyPlace.h"
#include "game/GameLoopCode/GameTargets/AnimalRoomGameTarget.h"
#include "game/GameLoopCode/GameTargets/RoomSizeBuyPlaceGameTarget.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/TriggerListener.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"

#include <cmath>
#include <string>

namespace content {

namespace {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

using namespace RoomShape;

// Lives only for the length of one Build call. It keeps references to the root, the room kind and
// the context, and what lasts is the objects and components it leaves under the root.
class RoomBuilder {
public:
    // The context's Rooms must be set, as it is dereferenced at once. Content may be null: the
    // look then has no model library, and the room is built from plain boxes and logic alone.
    RoomBuilder(SceneObject& root, const RoomKindContent& room, const RoomTemplateContext& context)
        : _root(root), _w(root.GetWorld()), _room(room), _rooms(*context.Rooms), _store(context.Store),
          _context(context),
          _look(root.GetWorld(), room, context.Content ? &context.Content->Models() : nullptr) {}

    // The room component comes first because nearly all later parts are given a reference to it or
    // are stored in it. The steps that follow depend on their order in places: the zone before the
    // size looks, the counter before the scaler's link to it, the buy zone before its sign.
    void Build() {
        const std::string kind(game::ToString(_room.RoomType));
        _root.AddComponent<game::NamedPlace>().Name = "Room." + kind;
        auto& room = _root.AddComponent<game::AnimalRoom>();
        room.RoomType = _room.RoomType;
        room.HasCashier = _room.Watching;
        room._store = _store;
        room.SettleAnimalTypes = _room.AnimalTypes;
        auto& settler = _root.AddComponent<game::AnimalRoomSettler>();
        settler._animalRoom = room;
        settler._settings = _context.Settler;
        // Room and settler refer to each other, as do room and scaler below; each pair needs both
        // links.
        room.Settler = settler;
        auto& scaler = _root.AddComponent<game::AnimalRoomScaler>();
        scaler._animalRoom = room;
        scaler._settings = _context.Scaler;
        scaler._store = _store;
        scaler._hasOpeningContent = true;
        room.Scaler = scaler;

        // Takes the last entry as the largest, so Sizes must not be empty and must be in ascending
        // order.
        const RoomSizeLook& largest = _room.Sizes.back();
        SceneObject& zone = Object("RoomZone", _root.GetTransform());
        // The zone keeps 0.3 clear of the fence on each side: a width of 6 gives 5.4. It must be
        // made before the loop below, where each fitter takes the room's RoomZoneCollider.
        Colliders::RoomZone(room, zone, {largest.Area.x - 0.6f, 2.0f, largest.Area.y - 0.6f});
        zone.SetLayer(WildZoneLayer); // nothing needs to enter it: it only bounds the wandering

        SceneObject& settle = Object(RoomNames::SettlePoints, _root.GetTransform());
        room.SettlePoints = settle.AddComponent<game::DefaultPointsStorage>();
        // The number of settle places the smaller sizes have already made. With sizes 2, 4 and 6
        // it is 0, 2 and 4 in turn, so each entry holds just the two points its size adds.
        int previous = 0;
        for (const RoomSizeLook& size : _room.Sizes) {
            // One entry per size: the look to show and the points that size adds. All looks are
            // built now, and the scaler receives them as a list in the order of Sizes.
            game::RoomOpeningContent content;
            content.Size = size.Size;
            SceneObject& look = BuildSizeLook(_look, _root.GetTransform(), size);
            // The wander area follows the fence of whichever size look is on.
            look.AddComponent<game::RoomZoneFitter>().SetReferences(
                {room.RoomZoneCollider.Get(), {size.Area.x - 0.6f, 2.0f, size.Area.y - 0.6f}});
            content.Objects.emplace_back(look);
            for (game::Point* p : SettlePlaces(settle.GetTransform(), size, previous))
                content.Points.emplace_back(p);
            previous = size.Size;
            scaler._openingContent.push_back(std::move(content));
        }

        // In front of the gate: the settle zone pad, the queue of visitors to its side, the worker's spot.
        const float front = -largest.Area.y * 0.5f;
        const engine::Vector2 padSize = _rooms.SettlePadSize;
        // Going outward from the room means a smaller z: for a depth of 6, front is -3 and the
        // pad's centre -4. The worker's spot below repeats this 1.0, so the two must change
        // together for WorkerSpot to stay an offset from the pad's centre.
        SceneObject& pad = Object(RoomNames::SettleZone, _root.GetTransform(), {0, 0, front - 1.0f});
        pad.AddComponent<game::NamedPlace>().Name = "SettleZone." + kind;
        AddMesh(pad, PrimitiveMesh::Box, {0, FloorTop - 0.02f, 0}, {padSize.x, 0.02f, padSize.y},
                _room.Accent);
        // The lighter inner plate is 0.4 smaller and 0.01 higher, which leaves the plain accent
        // colour showing as a border 0.2 wide.
        AddMesh(pad, PrimitiveMesh::Box, {0, FloorTop - 0.01f, 0},
                {padSize.x - 0.4f, 0.02f, padSize.y - 0.4f}, Shaded(_room.Accent, 1.25f));
        _look.Place(pad.GetTransform(), "RoomPaw"); // "bring the animals here"
        // Centred at 1.0 with a height of 2.0, the trigger reaches from the ground to 2.0. The
        // listener added next sits on this same object.
        Colliders::TriggerBox(pad, {0, 1.0f, 0}, {padSize.x, 2.0f, padSize.y});
        settler._settleZone = pad.AddComponent<game::TriggerListener>();
        if (GameContent* content = _context.Content) {
            // The first settling of the tutorial points at the pad of the room it is done in.
            auto& target = pad.AddComponent<game::AnimalRoomGameTarget>();
            target._animalRoom = room;
            target.SetGameLoop(content->RunningLoop());
            target.SetAuthoredTargetType(_context.SettleTarget);
            target.SetPointer(&TargetPointer::Add(pad, 2.2f));
            target.SetCameraTarget(&pad.GetTransform());
        }

        SceneObject& queue = Object(RoomNames::QueuePoints, _root.GetTransform());
        auto& queueStorage = queue.AddComponent<game::DefaultPointsStorage>();
        if (_room.Watching) {
            // Watchers stand along the front fence right of the gate, between the settle pad and the
            // desk (the size buy zone and the worker's spot are on the left), looking in.
            for (float x : {1.65f, 2.3f, 2.95f}) {
                // The first place, at 1.65, is clear of the gate, whose opening ends at 0.8. The
                // places are 0.65 apart and 0.55 outside the fence.
                SceneObject& p = Object("QueuePoint", queue.GetTransform(), {x, 0, front - 0.55f});
                auto& point = p.AddComponent<game::Point>();
                point.TargetRotation = {0, _room.Rotation, 0};
                queueStorage.AddPoint(point);
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                // The line leads straight away from the room near its right corner, the nearest
                // place first. In a room of 6 by 6 the places have x 2.4 and z -4.2, -5.1, -6.0
                // and -6.9.
                SceneObject& p =
                    Object("QueuePoint", queue.GetTransform(),
                           {largest.Area.x * 0.5f - 0.6f, 0, front - 1.2f - 0.9f * static_cast<float>(i)});
                queueStorage.AddPoint(p.AddComponent<game::Point>());
            }
        }
        room.QueuePoints = queueStorage;
        if (_room.Watching) Desk(room, front);
        // On the pad, so a worker that stops a little short of it still stands in the settle zone.
        SceneObject& worker = Object(RoomNames::WorkerSettlePoint, _root.GetTransform(),
                                     {_rooms.WorkerSpot.x, 0, front - 1.0f + _rooms.WorkerSpot.y});
        room.WorkerSettlePoint = worker.AddComponent<game::Point>();

        // Reaches from 0.2 outside the fence line to 0.8 inside it, across the gate's width, so
        // whoever walks through the gate passes it.
        SceneObject& door = Object(RoomNames::DoorZone, _root.GetTransform(), {0, 0, front + 0.3f});
        Colliders::TriggerBox(door, {0, 1.0f, 0}, {GateWidth, 2.0f, 1.0f});
        // The right side of an assignment is evaluated first, so the listener is already on the
        // object when RoomDoorZone is added.
        door.AddComponent<game::RoomDoorZone>()._zone = door.AddComponent<game::TriggerListener>();

        // Counter creates the object that the next line finds by name, so these two calls cannot
        // be swapped.
        engine::Text& counterText = Counter(largest);
        scaler._animalsCounter = _root.GetTransform().Find(RoomNames::Counter);
        auto& counter = _root.AddComponent<game::RoomAnimalsCounterUI>();
        counter._room = room;
        counter._field = counterText;

        BuildMystery(_look, _root.GetTransform(), room, _store, largest);
        SizePlace(room, largest, front);
    }

private:
    // A watching room's own pay desk in front of it, to the right of the gate: its watchers pay there
    // from where they stand, and the keeper takes the cash from the walkway side.
    void Desk(game::AnimalRoom& room, float front) {
        GameContent* content = _context.Content;
        VisitorContent* visitors = VisitorContent::Of(_w);
        // A missing VisitorContent in the world is enough to leave the desk out; room.Cashier is
        // then not assigned.
        if (!content || !visitors) return;
        const std::string kind(game::ToString(_room.RoomType));
        SceneObject& desk = Object("Desk", _root.GetTransform(), {2.6f, 0, front - 2.6f});
        desk.GetTransform().SetLocalEulerAngles({0, 180, 0});
        DeskLook look;
        // Both names are made from the room kind alone, so they tell desks apart only while a kind
        // has one room.
        look.PlaceName = "RoomDesk." + kind;
        look.Id = "cashier_" + kind;
        look.QueueLength = 0; // nobody queues: watchers pay from their places at the fence
        look.PileSlots = 12;
        look.Small = true;
        room.Cashier = BuildCashierDesk(desk, *content, visitors->Park(_context.Park).Cashier, look);
    }

    SceneObject& Object(const std::string& name, Transform& parent, const Vector3& at = Vector3(0)) {
        SceneObject& o = _w.CreateObject(name, &parent);
        o.GetTransform().SetLocalPosition(at);
        return o;
    }

    // The places this size adds: a grid over the room, skipping the ones the smaller sizes already have.
    std::vector<game::Point*> SettlePlaces(Transform& parent, const RoomSizeLook& size, int previous) {
        std::vector<game::Point*> out;
        const int total = size.Size;
        // Chooses columns so that the cells come out roughly square. For 6 places in an area of 6
        // by 4, the root of 6 * 6 / 4 is 3, so 3 columns; the rows, rounded up, are (6 + 2) / 3 =
        // 2.
        const int columns = std::max(
            1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(total) * size.Area.x / size.Area.y))));
        const int rows = (total + columns - 1) / columns;
        // Cells are numbered row by row over this size's own grid. With 3 columns, previous 4 and
        // total 6, the new places are column 1 and column 2 of row 1. If the size adds nothing,
        // the list stays empty.
        for (int i = previous; i < total; ++i) {
            const int cx = i % columns, cz = i / columns;
            // The middle of the cell, with the grid kept 0.7 away from the fence on each side. For
            // 3 columns and a width of 6 the span is 4.6, and x comes out as about -1.53, 0 and
            // 1.53.
            const float x =
                ((static_cast<float>(cx) + 0.5f) / static_cast<float>(columns) - 0.5f) * (size.Area.x - 1.4f);
            const float z =
                ((static_cast<float>(cz) + 0.5f) / static_cast<float>(rows) - 0.5f) * (size.Area.y - 1.4f);
            SceneObject& o = Object("SettlePoint", parent, {x, 0, z});
            auto& point = o.AddComponent<game::Point>();
            point.TargetRotation = {0, 180, 0}; // facing the visitors at the gate
            out.push_back(&point);
        }
        return out;
    }

    // The place that sells the next size: a signpost with an up arrow at the left front corner, its buy
    // zone on the ground before it. Hidden until the size is offered.
    void SizePlace(game::AnimalRoom& room, const RoomSizeLook& largest, float front) {
        GameContent* content = _context.Content;
        // The buy zone, the game loop and the target all come from the game content, so without it
        // the room offers no further size and room.RoomSizeBuyPlace is not assigned.
        if (!content) return;
        const std::string kind(game::ToString(_room.RoomType));
        SceneObject& place = Object(RoomNames::SizeBuyPlace, _root.GetTransform(),
                                    {-largest.Area.x * 0.5f + 0.2f, 0, front - 1.3f});
        auto& seller = place.AddComponent<game::RoomSizeBuyPlace>();
        MoneyTemplates::BuildBuyZone(place, *content, _context.Park,
                                     {"BuyZone." + kind + "Size", 1.9f, false, &seller});
        // Comes after BuildBuyZone, because the sign takes the zone's ring and price label under
        // its own model. The seller keeps that model as the thing to show and hide.
        seller._model = BuildSizeSign(_look, place.GetTransform());
        seller._animalRoom = room;
        seller._showBefore = _context.SizeShowBefore;
        seller._gameLoop = &content->RunningLoop();
        // An address inside the park's rooms content, which therefore has to outlive the seller's
        // use of it.
        seller._roomsSizeData = &_rooms.SizeData;
        seller._store = _store;
        auto& target = place.AddComponent<game::RoomSizeBuyPlaceGameTarget>();
        target._roomSizeBuyPlace = seller;
        target.SetGameLoop(content->RunningLoop());
        target.SetPointer(&TargetPointer::Add(place, 3.6f));
        target.SetCameraTarget(&place.GetTransform());
        // The links run in a ring: target to seller, seller to target, and room to seller. The
        // target and the seller's other fields are complete before the room gets hold of it.
        seller.GameTarget = target;
        room.RoomSizeBuyPlace = seller;
    }

    engine::Text& Counter(const RoomSizeLook& largest) {
        // Hangs above the front fence line of the largest size and belongs to the root, not to a
        // size look, so it stays when the looks change.
        SceneObject& o = Object(RoomNames::Counter, _root.GetTransform(), {0, 2.2f, -largest.Area.y * 0.5f});
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.Mode = engine::CanvasMode::WorldSpace;
        canvas.WorldUnitsPerUnit = 0.012f;
        SceneObject& label = _w.CreateObject("Label", &o.GetTransform());
        auto& rect = label.AddComponent<engine::UIRect>();
        rect.SizeDelta = {220, 80};
        auto& text = label.AddComponent<engine::Text>();
        text.FontSize = 64.0f;
        // The text before any animal has settled, with the smallest size as the limit: a first
        // size of 2 reads "0/2".
        text.SetText("0/" + std::to_string(_room.Sizes.front().Size));
        return text;
    }

    SceneObject& _root;
    engine::World& _w;
    const RoomKindContent& _room;
    const ParkRooms& _rooms;
    engine::ISaveStore* _store;
    const RoomTemplateContext& _context;
    RoomLook _look;
};

} // namespace

// The function keeps references to room and context and reads them only when a root is filled.
// Both must therefore outlive the returned template, and neither may be a temporary.
engine::Template RoomTemplate(const RoomKindContent& room, const RoomTemplateContext& context) {
    return {std::string(game::ToString(room.RoomType)),
            [&room, &context](SceneObject& root) { RoomBuilder(root, room, context).Build(); }};
}

} // namespace content
