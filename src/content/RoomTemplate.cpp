#include "content/RoomTemplate.h"

#include "content/CashierDesk.h"
#include "content/Colliders.h"
#include "content/GameContent.h"
#include "content/MoneyTemplates.h"
#include "content/Parts.h"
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
#include "game/BuildingCode/AnimalRoomCode/UnknownAnimalRoomVisualizer.h"
#include "game/BuyCode/RoomSizeBuyPlace.h"
#include "game/GameLoopCode/GameTargets/AnimalRoomGameTarget.h"
#include "game/GameLoopCode/GameTargets/RoomSizeBuyPlaceGameTarget.h"
#include "game/Logic/NamedPlace.h"
#include "game/Logic/RotatorToCamera.h"
#include "game/Logic/ScaleEffectPlayer.h"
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

constexpr float FloorTop = 0.06f;
constexpr float FenceHeight = 1.0f;
constexpr float GateWidth = 1.6f;

engine::Color Shade(const engine::Color& c, float f) {
    return engine::Color(std::min(1.0f, c.x * f), std::min(1.0f, c.y * f), std::min(1.0f, c.z * f), c.w);
}

class RoomBuilder {
public:
    RoomBuilder(SceneObject& root, const RoomKindContent& room, const RoomTemplateContext& context)
        : _root(root), _w(root.GetWorld()), _room(room), _rooms(*context.Rooms), _store(context.Store),
          _context(context) {}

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
        room.Settler = settler;
        auto& scaler = _root.AddComponent<game::AnimalRoomScaler>();
        scaler._animalRoom = room;
        scaler._settings = _context.Scaler;
        scaler._store = _store;
        scaler._hasOpeningContent = true;
        room.Scaler = scaler;

        const RoomSizeLook& largest = _room.Sizes.back();
        SceneObject& zone = Object("RoomZone", _root.GetTransform());
        Colliders::RoomZone(room, zone, {largest.Area.x - 0.6f, 2.0f, largest.Area.y - 0.6f});
        zone.SetLayer(WildZoneLayer); // nothing needs to enter it: it only bounds the wandering

        SceneObject& settle = Object(RoomNames::SettlePoints, _root.GetTransform());
        room.SettlePoints = settle.AddComponent<game::DefaultPointsStorage>();
        int previous = 0;
        for (const RoomSizeLook& size : _room.Sizes) {
            game::RoomOpeningContent content;
            content.Size = size.Size;
            SceneObject& look = SizeLook(size);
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
        SceneObject& pad = Object(RoomNames::SettleZone, _root.GetTransform(), {0, 0, front - 1.0f});
        pad.AddComponent<game::NamedPlace>().Name = "SettleZone." + kind;
        AddMesh(pad, PrimitiveMesh::Box, {0, FloorTop - 0.02f, 0}, {padSize.x, 0.02f, padSize.y},
                _room.Accent);
        AddMesh(pad, PrimitiveMesh::Box, {0, FloorTop - 0.01f, 0},
                {padSize.x - 0.4f, 0.02f, padSize.y - 0.4f}, Shade(_room.Accent, 1.25f));
        Paw(pad.GetTransform());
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
                SceneObject& p = Object("QueuePoint", queue.GetTransform(), {x, 0, front - 0.55f});
                auto& point = p.AddComponent<game::Point>();
                point.TargetRotation = {0, _room.Rotation, 0};
                queueStorage.AddPoint(point);
            }
        } else {
            for (int i = 0; i < 4; ++i) {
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

        SceneObject& door = Object(RoomNames::DoorZone, _root.GetTransform(), {0, 0, front + 0.3f});
        Colliders::TriggerBox(door, {0, 1.0f, 0}, {GateWidth, 2.0f, 1.0f});
        door.AddComponent<game::RoomDoorZone>()._zone = door.AddComponent<game::TriggerListener>();

        engine::Text& counterText = Counter(largest);
        scaler._animalsCounter = _root.GetTransform().Find(RoomNames::Counter);
        auto& counter = _root.AddComponent<game::RoomAnimalsCounterUI>();
        counter._room = room;
        counter._field = counterText;

        Mystery(room, largest);
        SizePlace(room, largest, front);
    }

private:
    // A watching room's own pay desk in front of it, to the right of the gate: its watchers pay there
    // from where they stand, and the keeper takes the cash from the walkway side.
    void Desk(game::AnimalRoom& room, float front) {
        GameContent* content = _context.Content;
        VisitorContent* visitors = VisitorContent::Of(_w);
        if (!content || !visitors) return;
        const std::string kind(game::ToString(_room.RoomType));
        SceneObject& desk = Object("Desk", _root.GetTransform(), {2.6f, 0, front - 2.6f});
        desk.GetTransform().SetLocalEulerAngles({0, 180, 0});
        DeskLook look;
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

    // A paw print on the settle pad: "bring the animals here".
    void Paw(Transform& pad) {
        const engine::Color c = engine::Rgb(0xffffff);
        AddPart(pad, "Paw", PrimitiveMesh::Cylinder, {0, FloorTop + 0.01f, -0.1f}, {0.55f, 0.01f, 0.45f}, c);
        for (int i = 0; i < 4; ++i) {
            const float x = -0.36f + 0.24f * static_cast<float>(i);
            const float z = 0.22f + (i == 0 || i == 3 ? 0.0f : 0.1f);
            AddPart(pad, "Toe", PrimitiveMesh::Cylinder, {x, FloorTop + 0.01f, z}, {0.18f, 0.01f, 0.18f}, c);
        }
    }

    // The enclosure at one size: floor, a fence with a gate at the front, the furniture of every size up
    // to this one. Only one size's look is on at a time.
    SceneObject& SizeLook(const RoomSizeLook& size) {
        SceneObject& look = Object("Size" + std::to_string(size.Size), _root.GetTransform());
        Transform& t = look.GetTransform();
        const float hx = size.Area.x * 0.5f, hz = size.Area.y * 0.5f;
        AddMesh(look, PrimitiveMesh::Box, {0, FloorTop - 0.02f, 0},
                {size.Area.x + 0.3f, 0.04f, size.Area.y + 0.3f}, Shade(_room.Floor, 0.85f));
        AddMesh(look, PrimitiveMesh::Box, {0, FloorTop, 0}, {size.Area.x, 0.04f, size.Area.y}, _room.Floor);
        // Tufts of grass or sand speckles make the floor read as ground, not a tile.
        for (int i = 0; i < 6; ++i) {
            const float x = (static_cast<float>((i * 37) % 10) / 10.0f - 0.45f) * size.Area.x * 0.8f;
            const float z = (static_cast<float>((i * 53) % 10) / 10.0f - 0.45f) * size.Area.y * 0.8f;
            AddPart(t, "Tuft", PrimitiveMesh::Sphere, {x, FloorTop + 0.03f, z}, {0.35f, 0.08f, 0.3f},
                    Shade(_room.Floor, 0.8f));
        }
        Rail(t, {-hx, hz}, {hx, hz});
        Rail(t, {-hx, -hz}, {-hx, hz});
        Rail(t, {hx, -hz}, {hx, hz});
        Rail(t, {-hx, -hz}, {-GateWidth * 0.5f, -hz});
        Rail(t, {GateWidth * 0.5f, -hz}, {hx, -hz});
        // The gate posts stand beside the opening on the ends of the front rails, solid, so the gate stays
        // as wide as it is drawn and nobody walks into a post.
        constexpr float GatePost = 0.26f;
        for (float x : {-(GateWidth + GatePost) * 0.5f, (GateWidth + GatePost) * 0.5f}) {
            SceneObject& post = AddPart(t, "GatePost", PrimitiveMesh::Box, {x, FenceHeight * 0.7f, -hz},
                                        {GatePost, FenceHeight * 1.4f, GatePost}, _room.Accent, true);
            Colliders::SolidBox(post, Vector3(0), {GatePost, FenceHeight * 1.4f, GatePost});
            AddPart(t, "GateKnob", PrimitiveMesh::Sphere, {x, FenceHeight * 1.45f, -hz},
                    {0.34f, 0.34f, 0.34f}, _room.Fence);
        }
        AddPart(t, "Sign", PrimitiveMesh::Box, {0, FenceHeight * 1.5f, -hz}, {GateWidth + 0.5f, 0.36f, 0.08f},
                _room.Accent);
        for (const RoomSizeLook& s : _room.Sizes) {
            if (s.Size > size.Size) break;
            for (const RoomProp& p : s.Props)
                Furniture(t, p);
        }
        return look;
    }

    // A fence side: posts, two rails, and a solid collider so the keeper walks round the room.
    void Rail(Transform& parent, Vector2 a, Vector2 b) {
        const Vector2 mid = (a + b) * 0.5f, d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 0.05f) return;
        const bool alongX = std::abs(d.x) >= std::abs(d.y);
        SceneObject& o = Object("Fence", parent, {mid.x, 0, mid.y});
        const Vector3 size = alongX ? Vector3(length, FenceHeight, 0.2f) : Vector3(0.2f, FenceHeight, length);
        Colliders::SolidBox(o, {0, FenceHeight * 0.5f, 0}, size);
        const Vector3 rail = alongX ? Vector3(length, 0.1f, 0.09f) : Vector3(0.09f, 0.1f, length);
        AddMesh(o, PrimitiveMesh::Box, {0, FenceHeight * 0.4f, 0}, rail, _room.Fence);
        AddMesh(o, PrimitiveMesh::Box, {0, FenceHeight * 0.85f, 0}, rail, _room.Fence);
        // The end posts stand inside the rail's ends, so no post reaches past what is solid.
        constexpr float Post = 0.16f;
        const float span = std::max(0.0f, length - Post);
        const int posts = std::max(1, static_cast<int>(std::round(length / 1.3f)));
        for (int i = 0; i <= posts; ++i) {
            const float s = (-0.5f + static_cast<float>(i) / static_cast<float>(posts)) * span;
            const Vector3 at = alongX ? Vector3(s, FenceHeight * 0.5f, 0) : Vector3(0, FenceHeight * 0.5f, s);
            AddMesh(o, PrimitiveMesh::Box, at, {Post, FenceHeight, Post}, Shade(_room.Accent, 0.9f), true);
        }
    }

    void Furniture(Transform& parent, const RoomProp& p) {
        SceneObject& o = Object("Prop", parent, {p.Position.x, 0, p.Position.y});
        o.GetTransform().SetLocalEulerAngles({0, p.Rotation, 0});
        Transform& t = o.GetTransform();
        const float s = p.Scale;
        const engine::Color wood = engine::Rgb(0xa06a40), leaf = engine::Rgb(0x3fbf5a),
                            stone = engine::Rgb(0xc2b8ad);
        switch (p.Type) {
        case RoomProp::Kind::Den:
            AddPart(t, "Hut", PrimitiveMesh::Box, {0, 0.45f * s, 0}, {1.3f * s, 0.9f * s, 1.1f * s}, wood,
                    true);
            AddPart(t, "Roof", PrimitiveMesh::Cone, {0, 1.15f * s, 0}, {1.7f * s, 0.6f * s, 1.5f * s},
                    _room.Accent, true);
            AddPart(t, "Hole", PrimitiveMesh::Sphere, {0, 0.32f * s, -0.56f * s},
                    {0.6f * s, 0.6f * s, 0.08f * s}, engine::Rgb(0x3a2a1c));
            break;
        case RoomProp::Kind::Log: {
            auto& log = AddPart(t, "Log", PrimitiveMesh::Cylinder, {0, 0.2f * s, 0},
                                {0.4f * s, 0.7f * s, 0.4f * s}, wood, true);
            log.GetTransform().SetLocalEulerAngles({0, 0, 90});
            break;
        }
        case RoomProp::Kind::Rock:
            AddPart(t, "Stone", PrimitiveMesh::Sphere, {0, 0.35f * s, 0}, {1.3f * s, 0.8f * s, 1.0f * s},
                    stone, true);
            AddPart(t, "Pebble", PrimitiveMesh::Sphere, {0.6f * s, 0.15f * s, 0.4f * s},
                    {0.45f * s, 0.3f * s, 0.45f * s}, Shade(stone, 1.1f));
            break;
        case RoomProp::Kind::Pond:
            AddPart(t, "Rim", PrimitiveMesh::Cylinder, {0, FloorTop + 0.02f, 0}, {2.0f * s, 0.03f, 1.5f * s},
                    stone);
            AddPart(t, "Water", PrimitiveMesh::Cylinder, {0, FloorTop + 0.04f, 0},
                    {1.7f * s, 0.03f, 1.2f * s}, engine::Rgb(0x52c6f2));
            break;
        case RoomProp::Kind::Tree:
            AddPart(t, "Trunk", PrimitiveMesh::Cylinder, {0, 0.6f * s, 0}, {0.3f * s, 0.6f * s, 0.3f * s},
                    wood);
            AddPart(t, "Crown", PrimitiveMesh::Sphere, {0, 1.8f * s, 0}, {1.8f * s, 1.6f * s, 1.8f * s}, leaf,
                    true);
            break;
        case RoomProp::Kind::Bush:
            AddPart(t, "Leaves", PrimitiveMesh::Sphere, {0, 0.4f * s, 0}, {1.1f * s, 0.8f * s, 1.0f * s},
                    Shade(leaf, 0.9f), true);
            break;
        case RoomProp::Kind::Trough:
            AddPart(t, "Box", PrimitiveMesh::Box, {0, 0.25f * s, 0}, {1.2f * s, 0.5f * s, 0.5f * s}, wood,
                    true);
            AddPart(t, "Hay", PrimitiveMesh::Box, {0, 0.52f * s, 0}, {1.0f * s, 0.1f * s, 0.36f * s},
                    engine::Rgb(0xf2d16b));
            break;
        case RoomProp::Kind::Bamboo:
            for (int i = 0; i < 3; ++i)
                AddPart(t, "Stalk", PrimitiveMesh::Cylinder,
                        {(static_cast<float>(i) - 1.0f) * 0.3f * s, 1.0f * s, (i % 2) * 0.2f * s},
                        {0.14f * s, 1.0f * s, 0.14f * s}, engine::Rgb(0x8cc63f), true);
            AddPart(t, "Leaves", PrimitiveMesh::Sphere, {0, 2.0f * s, 0}, {0.9f * s, 0.4f * s, 0.7f * s},
                    leaf);
            break;
        case RoomProp::Kind::Acacia:
            AddPart(t, "Trunk", PrimitiveMesh::Cylinder, {0, 0.9f * s, 0}, {0.25f * s, 0.9f * s, 0.25f * s},
                    wood);
            AddPart(t, "Crown", PrimitiveMesh::Cylinder, {0, 1.9f * s, 0}, {2.2f * s, 0.25f * s, 2.0f * s},
                    Shade(leaf, 0.85f), true);
            break;
        case RoomProp::Kind::Ball:
            AddPart(t, "Top", PrimitiveMesh::Sphere, {0, 0.45f * s, 0}, {0.9f * s, 0.9f * s, 0.9f * s},
                    engine::Rgb(0xff4d4d), true);
            AddPart(t, "Band", PrimitiveMesh::Cylinder, {0, 0.45f * s, 0}, {0.94f * s, 0.06f * s, 0.94f * s},
                    engine::Rgb(0x2b2b2b));
            AddPart(t, "Button", PrimitiveMesh::Sphere, {0, 0.45f * s, -0.44f * s},
                    {0.24f * s, 0.24f * s, 0.08f * s}, engine::Rgb(0xffffff));
            break;
        case RoomProp::Kind::Fern:
            for (int i = 0; i < 5; ++i) {
                auto& frond = AddPart(t, "Frond", PrimitiveMesh::Box, {0, 0.3f * s, 0},
                                      {0.3f * s, 0.05f * s, 1.1f * s}, Shade(leaf, 1.15f));
                frond.GetTransform().SetLocalEulerAngles({-25, 72.0f * static_cast<float>(i), 0});
            }
            break;
        case RoomProp::Kind::Palm:
            AddPart(t, "Trunk", PrimitiveMesh::Cylinder, {0, 1.2f * s, 0}, {0.26f * s, 1.2f * s, 0.26f * s},
                    wood);
            for (int i = 0; i < 5; ++i) {
                auto& frond = AddPart(t, "Leaf", PrimitiveMesh::Box, {0, 2.4f * s, 0},
                                      {0.45f * s, 0.06f * s, 1.6f * s}, leaf, true);
                frond.GetTransform().SetLocalEulerAngles({18, 72.0f * static_cast<float>(i), 0});
            }
            break;
        case RoomProp::Kind::Eggs:
            AddPart(t, "Nest", PrimitiveMesh::Cylinder, {0, 0.1f * s, 0}, {1.3f * s, 0.1f * s, 1.3f * s},
                    wood, true);
            for (int i = 0; i < 3; ++i) {
                const float a = 2.1f * static_cast<float>(i);
                AddPart(t, "Egg", PrimitiveMesh::Sphere,
                        {std::cos(a) * 0.3f * s, 0.35f * s, std::sin(a) * 0.3f * s},
                        {0.36f * s, 0.48f * s, 0.36f * s}, engine::Rgb(0xfff6e0));
            }
            break;
        }
    }

    // The places this size adds: a grid over the room, skipping the ones the smaller sizes already have.
    std::vector<game::Point*> SettlePlaces(Transform& parent, const RoomSizeLook& size, int previous) {
        std::vector<game::Point*> out;
        const int total = size.Size;
        const int columns = std::max(
            1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(total) * size.Area.x / size.Area.y))));
        const int rows = (total + columns - 1) / columns;
        for (int i = previous; i < total; ++i) {
            const int cx = i % columns, cz = i / columns;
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

    // Until the first animal arrives the room holds a crate with a question mark; then the sign gets
    // the kind's badge.
    void Mystery(game::AnimalRoom& room, const RoomSizeLook& largest) {
        auto& visualizer = _root.AddComponent<game::UnknownAnimalRoomVisualizer>();
        visualizer._animalRoom = room;
        visualizer._store = _store;
        SceneObject& crate = Object(RoomNames::UnknownLook, _root.GetTransform(), {0, 0, 0.4f});
        const engine::Color wood = engine::Rgb(0xc08a4a);
        AddMesh(crate, PrimitiveMesh::Box, {0, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, wood, true);
        for (float y : {0.12f, 0.78f})
            AddPart(crate.GetTransform(), "Slat", PrimitiveMesh::Box, {0, y, -0.46f}, {0.94f, 0.1f, 0.04f},
                    Shade(wood, 0.75f));
        SceneObject& mark = Object("Question", crate.GetTransform(), {0, 1.55f, 0});
        auto& canvas = mark.AddComponent<engine::Canvas>();
        canvas.Mode = engine::CanvasMode::WorldSpace;
        canvas.WorldUnitsPerUnit = 0.012f;
        mark.AddComponent<game::RotatorToCamera>();
        mark.AddComponent<game::ScaleEffectPlayer>().Setup(engine::Vector3(0.9f), engine::Vector3(1.15f),
                                                           0.5f, engine::Ease::InOutSine);
        SceneObject& label = _w.CreateObject("Label", &mark.GetTransform());
        label.AddComponent<engine::UIRect>().SizeDelta = {120, 120};
        auto& text = label.AddComponent<engine::Text>();
        text.FontSize = 96.0f;
        text.SetText("?");
        visualizer._closedUniqObjs.emplace_back(crate);

        SceneObject& badge = Object(RoomNames::KnownLook, _root.GetTransform(),
                                    {0, FenceHeight * 1.5f, -largest.Area.y * 0.5f - 0.08f});
        AddMesh(badge, PrimitiveMesh::Cylinder, Vector3(0), {0.5f, 0.03f, 0.5f}, engine::Rgb(0xffffff));
        badge.GetTransform().SetLocalEulerAngles({90, 0, 0});
        AddPart(badge.GetTransform(), "Dot", PrimitiveMesh::Cylinder, {0, -0.02f, 0}, {0.34f, 0.03f, 0.34f},
                _room.Accent);
        visualizer._openedUniqObjs.emplace_back(badge);
    }

    // The place that sells the next size: a signpost with an up arrow at the left front corner, its buy
    // zone on the ground before it. Hidden until the size is offered.
    void SizePlace(game::AnimalRoom& room, const RoomSizeLook& largest, float front) {
        GameContent* content = _context.Content;
        if (!content) return;
        const std::string kind(game::ToString(_room.RoomType));
        SceneObject& place = Object(RoomNames::SizeBuyPlace, _root.GetTransform(),
                                    {-largest.Area.x * 0.5f + 0.2f, 0, front - 1.3f});
        auto& seller = place.AddComponent<game::RoomSizeBuyPlace>();
        MoneyTemplates::BuildBuyZone(place, *content, _context.Park,
                                     {"BuyZone." + kind + "Size", 1.9f, false, &seller});
        SceneObject& model = Object("Model", place.GetTransform());
        for (const char* part : {"Ring", "PriceLabel"})
            if (Transform* t = place.GetTransform().Find(part)) t->SetParent(&model.GetTransform(), false);
        SceneObject& post = AddPart(model.GetTransform(), "Post", PrimitiveMesh::Box, {-1.05f, 0.6f, 0.3f},
                                    {0.12f, 1.2f, 0.12f}, engine::Rgb(0xa06a40), true);
        Colliders::SolidBox(post, Vector3(0), {0.12f, 1.2f, 0.12f});
        AddPart(model.GetTransform(), "Board", PrimitiveMesh::Box, {-1.05f, 1.25f, 0.3f},
                {0.7f, 0.45f, 0.06f}, _room.Accent, true);
        AddPart(model.GetTransform(), "ArrowShaft", PrimitiveMesh::Box, {-1.05f, 1.2f, 0.26f},
                {0.1f, 0.26f, 0.02f}, engine::Rgb(0xffffff));
        auto& head = AddPart(model.GetTransform(), "ArrowHead", PrimitiveMesh::Cone, {-1.05f, 1.38f, 0.26f},
                             {0.26f, 0.14f, 0.04f}, engine::Rgb(0xffffff));
        (void)head;
        model.SetActive(false);
        seller._model = model;
        seller._animalRoom = room;
        seller._showBefore = _context.SizeShowBefore;
        seller._gameLoop = &content->RunningLoop();
        seller._roomsSizeData = &_rooms.SizeData;
        seller._store = _store;
        auto& target = place.AddComponent<game::RoomSizeBuyPlaceGameTarget>();
        target._roomSizeBuyPlace = seller;
        target.SetGameLoop(content->RunningLoop());
        target.SetPointer(&TargetPointer::Add(place, 3.6f));
        target.SetCameraTarget(&place.GetTransform());
        seller.GameTarget = target;
        room.RoomSizeBuyPlace = seller;
    }

    engine::Text& Counter(const RoomSizeLook& largest) {
        SceneObject& o = Object(RoomNames::Counter, _root.GetTransform(), {0, 2.2f, -largest.Area.y * 0.5f});
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.Mode = engine::CanvasMode::WorldSpace;
        canvas.WorldUnitsPerUnit = 0.012f;
        SceneObject& label = _w.CreateObject("Label", &o.GetTransform());
        auto& rect = label.AddComponent<engine::UIRect>();
        rect.SizeDelta = {220, 80};
        auto& text = label.AddComponent<engine::Text>();
        text.FontSize = 64.0f;
        text.SetText("0/" + std::to_string(_room.Sizes.front().Size));
        return text;
    }

    SceneObject& _root;
    engine::World& _w;
    const RoomKindContent& _room;
    const ParkRooms& _rooms;
    engine::ISaveStore* _store;
    const RoomTemplateContext& _context;
};

} // namespace

engine::Template RoomTemplate(const RoomKindContent& room, const RoomTemplateContext& context) {
    return {std::string(game::ToString(room.RoomType)),
            [&room, &context](SceneObject& root) { RoomBuilder(root, room, context).Build(); }};
}

} // namespace content
