/*
 * Turns the layout data of one park into scene objects and then adds the pieces that make it
 * playable. BuildPark drives everything: it loads the data, lets ParkBuilder put up the static
 * park, and then reads the builder's list of wings to attach the building's components. Next come
 * the keeper, wildlife, visitors and workers, and after them the camera, the activities and the
 * HUD. Later steps rely on earlier ones, either through references such as the keeper or by
 * finding objects under their ParkNames. Model pieces are looked up by name and coloured through
 * the palette's roles, while fences, walls, ground tiles and colliders are made in code from the
 * layout's sizes.
 */
#include "content/ParkLayout.h"

#include "content/ActivitiesBuilder.h"
#include "content/ActivitiesContent.h"
#include "content/BuildingContent.h"
#include "content/CashierDesk.h"
#include "content/Colliders.h"
#include "content/GameContent.h"
#include "content/HeroTemplate.h"
#include "content/HudBuilder.h"
#include "content/MenuBuilder.h"
#include "content/ModelLibrary.h"
#include "content/MoneyTemplates.h"
#include "content/ParkContent.h"
#include "content/Parts.h"
#include "content/TargetPointer.h"
#include "content/WildLife.h"
#include "content/WorkersBuilder.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/Audio/MusicData.h"
#include "game/Audio/MusicPlayer.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/BuildingRoom.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Infrastructure/ProgressEraser.h"
#include "game/Infrastructure/Settings.h"
#include "game/Logic/NamedPlace.h"
#include "game/UI/Hud/EdgePointer.h"
#include "game/UI/SettingsMenu.h"
#include "game/UI/SettingsMenuBuilder.h"

#include <cmath>
#include <string>

namespace content {

namespace {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Heights of the flat layers, so none of them fight for the same pixels.
constexpr float OuterGrassTop = 0.0f;
constexpr float LawnTop = 0.01f;
// Only 0.004 above the lawn. Flat takes these values as the top face of a tile, so a new layer
// needs a height of its own between its neighbours.
constexpr float StripeTop = 0.014f;
constexpr float WildGroundTop = 0.02f;
// The paths' darker border lies 0.004 below this, at 0.026. That must stay above WildGroundTop, or
// the border would sink into a meadow that a path touches.
constexpr float PathTop = 0.03f;
constexpr float ParkFloorTop = 0.04f;
// The places' pads (their models) lie at 0.05.

} // namespace

// CheckParkModels takes its list of known role names from this table and ParkBuilder its colours,
// so a role added here reaches both. The palette's Flowers are left out because they are a list,
// which the flower beds read directly.
ModelRoles PaletteRoles(const ParkPalette& c) {
    return {{"Sky", c.Sky},
            {"Grass", c.Grass},
            {"GrassLight", c.GrassLight},
            {"Path", c.Path},
            {"Fence", c.Fence},
            {"FencePost", c.FencePost},
            {"BuildingFloor", c.BuildingFloor},
            {"BuildingWall", c.BuildingWall},
            {"WingClosed", c.WingClosed},
            {"RoomPlace", c.RoomPlace},
            {"Water", c.Water},
            {"TreeTrunk", c.TreeTrunk},
            {"TreeCrown", c.TreeCrown},
            {"Bush", c.Bush},
            {"Rock", c.Rock},
            {"Accent", c.Accent},
            {"Cashier", c.Cashier},
            {"MenuSpot", c.MenuSpot},
            {"TransportStand", c.TransportStand},
            {"WildGround", c.WildGround}};
}

// Stops at the first problem and returns its text, so several bad models show up one at a time. An
// empty string means that every name listed here passed.
std::string CheckParkModels(const ModelLibrary& models) {
    std::vector<std::string> roles;
    // A default palette is enough here, as only the role names are kept and the colours are
    // ignored.
    for (const auto& [role, colour] : PaletteRoles({}))
        roles.push_back(role);
    // The scenery names must equal "Park" plus what PropName returns for each kind drawn from a
    // model. Place skips a model it can't find without a word, so a new piece has to be listed
    // here for its absence to be reported.
    for (const char* name : {"RoomPlacePad", "WingWindow", "WingDoor", "CashierPad", "MenuPad", "RidePad",
                             "ParkTree", "ParkPalm", "ParkBush", "ParkFern", "ParkRock", "ParkBench",
                             "ParkLamp", "ParkEggs", "ParkVolcano", "WingSign"})
        if (std::string e = CheckModelUse(models, name, roles, "the park's palette"); !e.empty()) return e;
    // These pieces are checked against a single role, "Stripe", and not against the park's
    // palette, so a park role such as "Path" is not in the list they are given.
    for (const char* name : {"RoadDash", "BusStop"})
        if (std::string e = CheckModelUse(models, name, {"Stripe"}, "the bus's road"); !e.empty()) return e;
    return {};
}

namespace {

class ParkBuilder {
public:
    ParkBuilder(engine::Scene& scene, const ParkLayout& layout, const ModelLibrary& models)
        : _scene(scene), _w(scene.GetWorld()), _l(layout), _c(layout.Palette), _models(models),
          _roles(PaletteRoles(layout.Palette)) {}

    // Meant to run once per builder: a second run would create every object again and append the
    // wings to the list a second time. Wings() is empty until Building() has run.
    void Build() {
        Sun();
        Grounds();
        Boundary();
        Paths();
        Building();
        Spots();
        WildAreas();
        Props();
    }

    // Without a parent the object is created through the scene, otherwise under the parent through
    // the world. The position is local, so it equals a park position only while the parent sits
    // unrotated at the origin.
    SceneObject& Object(const std::string& name, Transform* parent, const Vector3& position = Vector3(0)) {
        SceneObject& o = parent ? _w.CreateObject(name, parent) : _scene.CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        return o;
    }
    // A flat tile lying on the ground with its top at `top`.
    SceneObject& Flat(Transform* parent, const std::string& name, const GroundRect& r, float top,
                      const engine::Color& color) {
        SceneObject& o = Object(name, parent, {r.Center.x, 0, r.Center.y});
        // The rectangle is in park coordinates, but the line above sets a local position. Under a
        // wing whose root is at (20, 10), a floor centred on (20, 10) would land at (40, 20), so
        // the world position is set as well.
        if (parent) o.GetTransform().SetPosition({r.Center.x, 0, r.Center.y});
        // The box is 0.02 thick and centred 0.01 below `top`, which puts its upper face exactly
        // there. For the lawn, with a top of 0.01, it spans -0.01 to 0.01. No collider is added.
        AddMesh(o, PrimitiveMesh::Box, {0, top - 0.01f, 0}, {r.Size.x, 0.02f, r.Size.y}, color);
        return o;
    }

    // A straight fence from `a` to `b` (along x or z) with posts and two rails; solid to its full height.
    SceneObject& Fence(Transform& parent, const std::string& name, Vector2 a, Vector2 b) {
        // The y of these 2D points is the park's z. The fence is never rotated, only sized along
        // its longer axis, so both ends must share their x or their z.
        const Vector2 mid = (a + b) * 0.5f;
        const Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const bool alongX = std::abs(d.x) >= std::abs(d.y);
        const float h = _l.FenceHeight;
        const float t = _l.FenceThickness;
        SceneObject& o = Object(name, &parent);
        o.GetTransform().SetPosition({mid.x, 0, mid.y});
        const Vector3 size = alongX ? Vector3(length, h, t) : Vector3(t, h, length);
        Colliders::SolidBox(o, {0, h * 0.5f, 0}, size);
        const Vector3 rail = alongX ? Vector3(length, 0.12f, 0.1f) : Vector3(0.1f, 0.12f, length);
        AddMesh(o, PrimitiveMesh::Box, {0, h * 0.45f, 0}, rail, _c.Fence);
        AddMesh(o, PrimitiveMesh::Box, {0, h * 0.85f, 0}, rail, _c.Fence);
        // The end posts stand inside the fence's ends, so no post reaches past what is solid.
        constexpr float Post = 0.22f;
        // A fence shorter than one post gets a span of zero here instead of a negative one, which
        // would swap the ends.
        const float span = std::max(0.0f, length - Post);
        // Aims at one gap per 2.5 units, and the minimum of one keeps the division below from
        // dividing by zero. A fence of 10 units gets 4 gaps and 5 posts over a span of 9.78: the
        // first post is centred at -4.89, so its outer face is at -5, the fence's end.
        const int posts = std::max(1, static_cast<int>(std::round(length / 2.5f)));
        for (int i = 0; i <= posts; ++i) {
            const float s = (-0.5f + static_cast<float>(i) / static_cast<float>(posts)) * span;
            const Vector3 at = alongX ? Vector3(s, h * 0.5f, 0) : Vector3(0, h * 0.5f, s);
            AddMesh(o, PrimitiveMesh::Box, at, {Post, h, Post}, _c.FencePost, true);
        }
        return o;
    }

    // A building wall from `a` to `b`, solid, with a trim along its top.
    SceneObject& Wall(Transform& parent, const std::string& name, Vector2 a, Vector2 b) {
        const Vector2 mid = (a + b) * 0.5f;
        const Vector2 d = b - a;
        const bool alongX = std::abs(d.x) >= std::abs(d.y);
        // The ends are given on the walls' centre lines, so half a thickness is added at each end
        // to fill the corner where two walls meet. With a thickness of 0.4, a run of 9.6 becomes a
        // wall of 10.
        const float length = std::abs(alongX ? d.x : d.y) + _l.WallThickness;
        const float h = _l.WallHeight;
        const float t = _l.WallThickness;
        SceneObject& o = Object(name, &parent);
        o.GetTransform().SetPosition({mid.x, 0, mid.y});
        const Vector3 size = alongX ? Vector3(length, h, t) : Vector3(t, h, length);
        Colliders::SolidBox(o, {0, h * 0.5f, 0}, size);
        AddMesh(o, PrimitiveMesh::Box, {0, h * 0.5f, 0}, size, _c.BuildingWall);
        // Multiplying by (1, 0, 1) drops the wall's height, and the addition then makes the trim
        // 0.12 high and 0.06 wider on each side. Its centre at h + 0.06 rests it on the top of the
        // wall.
        AddMesh(o, PrimitiveMesh::Box, {0, h + 0.06f, 0},
                size * Vector3(1, 0, 1) + Vector3(0.12f, 0.12f, 0.12f), Shaded(_c.BuildingWall, 0.85f));
        return o;
    }

private:
    void Sun() {
        SceneObject& sun = Object("Sun", nullptr);
        sun.GetTransform().SetLocalEulerAngles({52, -38, 0});
        sun.AddComponent<engine::Light>();
    }

    void Grounds() {
        SceneObject& ground = Object("Ground", nullptr);
        // The solid slab the keeper stands on (and the navigation mesh is built from).
        Colliders::SolidBox(ground, {0, -0.5f, 0}, {_l.GroundSize.x, 1.0f, _l.GroundSize.y});
        // The upper face is at height 0, level with the top of the solid slab. The tiles laid over
        // it have no colliders, so the walking surface stays flat at 0 although the paths are
        // drawn slightly higher.
        AddMesh(ground, PrimitiveMesh::Box, {0, OuterGrassTop - 0.05f, 0},
                {_l.GroundSize.x, 0.1f, _l.GroundSize.y}, _c.GrassLight);
        Flat(&ground.GetTransform(), "Lawn", {{0, 0}, _l.BoundarySize}, LawnTop, _c.Grass);
        // Mowing stripes: the eye reads distance and speed from them.
        const float stripe = 4.0f;
        // Rounded down, so a strip narrower than one stripe can be left plain at the east edge. A
        // lawn 40 wide counts 10 stripes and lays those with odd numbers: the first is centred at
        // x = -14 and covers -16 to -12.
        const int count = static_cast<int>(_l.BoundarySize.x / stripe);
        const engine::Color striped = engine::LerpColor(_c.Grass, _c.GrassLight, 0.45f);
        for (int i = 1; i < count; i += 2) {
            const float x = -_l.BoundarySize.x * 0.5f + (static_cast<float>(i) + 0.5f) * stripe;
            Flat(&ground.GetTransform(), "Stripe", {{x, 0}, {stripe, _l.BoundarySize.y}}, StripeTop, striped);
        }
    }

    // North is +z and east is +x, as everywhere in this builder. The four runs share their corner
    // points and leave no opening, so the solid fence closes the park all round.
    void Boundary() {
        SceneObject& fence = Object("ParkFence", nullptr);
        const float hx = _l.BoundarySize.x * 0.5f, hz = _l.BoundarySize.y * 0.5f;
        Fence(fence.GetTransform(), "North", {-hx, hz}, {hx, hz});
        Fence(fence.GetTransform(), "South", {-hx, -hz}, {hx, -hz});
        Fence(fence.GetTransform(), "East", {hx, -hz}, {hx, hz});
        Fence(fence.GetTransform(), "West", {-hx, -hz}, {-hx, hz});
    }

    void Paths() {
        SceneObject& paths = Object("Paths", nullptr);
        for (const GroundRect& r : _l.Paths) {
            // The border is a larger tile under the path, showing 0.25 on each side. As it lies
            // lower than the path surface, the border of one path is hidden where another path
            // crosses it.
            Flat(&paths.GetTransform(), "Path", r, PathTop, _c.Path);
            // A slightly darker border makes the paths read as paved.
            Flat(&paths.GetTransform(), "PathEdge", {r.Center, r.Size + Vector2(0.5f)}, PathTop - 0.004f,
                 Shaded(_c.Path, 0.86f));
        }
    }

    void Building() {
        SceneObject& building = Object(ParkNames::Building, nullptr);
        // The room places hang under an object of their own and not under the wings, so switching
        // a wing between its two looks leaves them alone.
        SceneObject& places = Object(ParkNames::RoomPlaces, nullptr);
        for (const RoomPlace& p : _l.RoomPlaces) {
            SceneObject& place = Object(std::string(game::ToString(p.Room)), &places.GetTransform(),
                                        {p.Position.x, 0, p.Position.y});
            Place(place.GetTransform(), "RoomPlacePad");
            // Named before the room stands: scripts and tests find where a room will be built.
            place.AddComponent<game::NamedPlace>().Name = "RoomPlace." + std::string(game::ToString(p.Room));
        }
        for (const ParkWing& wing : _l.Wings) {
            const GroundRect& a = wing.Area;
            SceneObject& root = Object(wing.Type, &building.GetTransform(), {a.Center.x, 0, a.Center.y});
            Flat(&root.GetTransform(), "Floor", a, ParkFloorTop, _c.BuildingFloor);
            // Half the wall's thickness, to set the centre lines inside the area so that the outer
            // faces lie on its edge. For an area 10 wide centred on 0, with walls 0.4 thick, x0 is
            // -4.8 and x1 is 4.8.
            const float t = _l.WallThickness * 0.5f;
            const float x0 = a.Center.x - a.Size.x * 0.5f + t, x1 = a.Center.x + a.Size.x * 0.5f - t;
            const float z0 = a.Center.y - a.Size.y * 0.5f + t, z1 = a.Center.y + a.Size.y * 0.5f - t;
            // The front faces the middle of the park; it is the side the wing opens on.
            const bool frontSouth = a.Center.y > 0.0f;
            // A wing centred at z = 20 and 10 deep, with walls 0.4 thick, has its front at 15.2
            // and its back at 24.8. One centred exactly on z = 0 counts as facing north.
            const float front = frontSouth ? z0 : z1, back = frontSouth ? z1 : z0;
            SceneObject& walls = Object("Walls", &root.GetTransform());
            // These three walls belong to both looks of the wing, so they hang beside "Closed" and
            // "Opened" and are not touched when one is swapped for the other.
            Wall(walls.GetTransform(), "Back", {x0, back}, {x1, back});
            Wall(walls.GetTransform(), "West", {x0, z0}, {x0, z1});
            Wall(walls.GetTransform(), "East", {x1, z0}, {x1, z1});

            // Closed: the front wall with a boarded-up door and a lock, and a roof over the whole wing.
            SceneObject& closed = Object(ParkNames::WingClosed, &root.GetTransform());
            // The front wall and its collider live under "Closed", so what bars the way into the
            // wing belongs to that look alone.
            SceneObject& frontWall = Wall(closed.GetTransform(), "Front", {x0, front}, {x1, front});
            Facade(frontWall, a.Size.x, frontSouth ? -1.0f : 1.0f);
            SceneObject& roof = Object("Roof", &closed.GetTransform());
            roof.GetTransform().SetPosition({a.Center.x, 0, a.Center.y});
            const float h = _l.WallHeight;
            AddMesh(roof, PrimitiveMesh::Box, {0, h + 0.2f, 0}, {a.Size.x + 0.6f, 0.3f, a.Size.y + 0.6f},
                    _c.WingClosed, true);
            // Tiles: stripes across the roof, and a ridge along its middle.
            const int stripes = static_cast<int>(a.Size.x / 1.5f);
            for (int i = 0; i < stripes; i += 2) {
                const float x = -a.Size.x * 0.5f + (static_cast<float>(i) + 0.5f) * (a.Size.x / stripes);
                AddMesh(roof, PrimitiveMesh::Box, {x, h + 0.37f, 0},
                        {a.Size.x / stripes, 0.04f, a.Size.y + 0.6f}, Shaded(_c.WingClosed, 0.9f));
            }
            AddMesh(roof, PrimitiveMesh::Box, {0, h + 0.5f, 0}, {a.Size.x + 0.8f, 0.25f, 1.2f},
                    Shaded(_c.WingClosed, 0.8f));

            // Open: no roof and no front wall, so the camera sees into every room; corner pillars with
            // flags and a striped awning along the back wall say "come in".
            SceneObject& opened = Object(ParkNames::WingOpened, &root.GetTransform());
            for (float x : {x0, x1}) {
                SceneObject& pillar = Object("Pillar", &opened.GetTransform());
                pillar.GetTransform().SetPosition({x, 0, front});
                Colliders::SolidBox(pillar, {0, h * 0.5f, 0}, {0.7f, h, 0.7f});
                AddMesh(pillar, PrimitiveMesh::Box, {0, h * 0.5f, 0}, {0.7f, h, 0.7f}, _c.BuildingWall, true);
                AddMesh(pillar, PrimitiveMesh::Cylinder, {0, h + 0.9f, 0}, {0.08f, 0.9f, 0.08f},
                        engine::Rgb(0xffffff));
                SceneObject& flag = AddPart(pillar.GetTransform(), "Flag", PrimitiveMesh::Box,
                                            {0.35f, h + 1.5f, 0}, {0.7f, 0.45f, 0.04f}, _c.Accent);
                flag.GetTransform().SetLocalEulerAngles({0, 0, -6});
            }
            // At least two strips, so both colours appear. A wing 10 wide gets 8, which share the
            // distance between the side walls' centre lines evenly: with 9.6 between them, each is
            // 1.2 wide.
            const int awnings = std::max(2, static_cast<int>(a.Size.x / 1.2f));
            for (int i = 0; i < awnings; ++i) {
                const float x = x0 + (static_cast<float>(i) + 0.5f) * (x1 - x0) / static_cast<float>(awnings);
                SceneObject& stripe = Object("Awning", &opened.GetTransform());
                stripe.GetTransform().SetPosition({x, 0, back + (frontSouth ? -0.55f : 0.55f)});
                stripe.GetTransform().SetLocalEulerAngles({frontSouth ? -28.0f : 28.0f, 0, 0});
                AddMesh(stripe, PrimitiveMesh::Box, {0, h - 0.1f, 0},
                        {(x1 - x0) / static_cast<float>(awnings), 0.06f, 1.2f},
                        i % 2 ? engine::Rgb(0xffffff) : _c.Accent);
            }
            // Both looks are built up front, and each wing starts with the closed one showing, the
            // main wing included. BuildPark hands both objects to the wing's BuildingRoom.
            opened.SetActive(false);
            _wings.push_back({&root, &opened, &closed, wing.Type});
        }
    }

public:
    // What BuildPark needs to attach components to a wing. The pointers own nothing, as the
    // objects belong to the world. The list keeps the layout's order, which becomes the order of
    // the building's rooms.
    struct BuiltWing {
        SceneObject* Root;
        SceneObject* Opened;
        SceneObject* Closed;
        std::string Type;
    };
    const std::vector<BuiltWing>& Wings() const { return _wings; }

private:
    // Windows, and a boarded-up door with a lock badge, on the outer face of a closed wing's front wall.
    void Facade(SceneObject& wall, float width, float outward) {
        Transform& t = wall.GetTransform();
        // Local to the wall, whose object stands on its centre line. For a wall 0.4 thick facing
        // south this is -0.23, just 0.03 in front of the outer face, so the pieces don't flicker
        // against it.
        const float face = outward * (_l.WallThickness * 0.5f + 0.03f);
        // Windows along the wall, leaving room for the door in the middle.
        const float door = 3.0f;
        // For a wall 14 wide, x takes the values -4.8, -1.6, 1.6 and 4.8. The two middle ones are
        // nearer than 2.4 to the centre and are skipped for the door, which leaves a window on
        // either side.
        for (float x = -width * 0.5f + 2.2f; x < width * 0.5f - 1.5f; x += 3.2f) {
            if (std::abs(x) < door * 0.5f + 0.9f) continue;
            Place(t, "WingWindow", {{x, 0, face}, {1, 1, outward}});
        }
        Place(t, "WingDoor", {{0, 0, face}, {1, 1, outward}});
    }

    // Each spot can be found in two ways, by its object's name and by its NamedPlace, and the two
    // can differ: the cashier's object is "CashierPlace" but its place is "Cashier". BuildPark
    // later finds the menu spot by the object's name.
    void Spots() {
        SceneObject& cashier = Object(ParkNames::Cashier, nullptr, {_l.Cashier.x, 0, _l.Cashier.y});
        cashier.AddComponent<game::NamedPlace>().Name = "Cashier";
        Place(cashier.GetTransform(), "CashierPad");

        SceneObject& menu = Object(ParkNames::MenuSpot, nullptr, {_l.MenuSpot.x, 0, _l.MenuSpot.y});
        menu.AddComponent<game::NamedPlace>().Name = "MenuSpot";
        Place(menu.GetTransform(), "MenuPad");

        SceneObject& stand =
            Object(ParkNames::TransportStand, nullptr, {_l.TransportStand.x, 0, _l.TransportStand.y});
        stand.AddComponent<game::NamedPlace>().Name = "TransportStand";
        Place(stand.GetTransform(), "RidePad");
    }

    void WildAreas() {
        SceneObject& areas = Object(ParkNames::WildAreas, nullptr);
        for (const WildArea& area : _l.WildAreas) {
            const GroundRect& r = area.Area;
            SceneObject& root = Object(area.Name, &areas.GetTransform(), {r.Center.x, 0, r.Center.y});
            Flat(&root.GetTransform(), "Meadow", r, WildGroundTop, _c.WildGround);
            const float x0 = r.Center.x - r.Size.x * 0.5f, x1 = r.Center.x + r.Size.x * 0.5f;
            const float z0 = r.Center.y - r.Size.y * 0.5f, z1 = r.Center.y + r.Size.y * 0.5f;
            struct SideLine {
                Side side;
                const char* name;
                Vector2 a, b;
            };
            // Each side runs from its lower to its higher coordinate. On the side with the gate,
            // the part ending in "1" is therefore the western or southern one, and "2" is the
            // other.
            const SideLine sides[] = {{Side::North, "FenceNorth", {x0, z1}, {x1, z1}},
                                      {Side::South, "FenceSouth", {x0, z0}, {x1, z0}},
                                      {Side::East, "FenceEast", {x1, z0}, {x1, z1}},
                                      {Side::West, "FenceWest", {x0, z0}, {x0, z1}}};
            for (const SideLine& s : sides) {
                if (s.side != area.Gate) {
                    Fence(root.GetTransform(), s.name, s.a, s.b);
                    continue;
                }
                // The gate: an opening in the middle of the side, marked by two taller posts.
                const Vector2 mid = (s.a + s.b) * 0.5f;
                // Needs a side of some length, since a zero vector has no direction.
                const Vector2 dir = glm::normalize(s.b - s.a);
                // On a side from x = -10 to 10 with a gate 4 wide, the fences end at -2 and 2. The
                // posts are centred at -2.2 and 2.2, which keeps the full 4 units free. The gate
                // has to be narrower than its side, or the two fences would overlap.
                const Vector2 ga = mid - dir * (area.GateWidth * 0.5f),
                              gb = mid + dir * (area.GateWidth * 0.5f);
                Fence(root.GetTransform(), std::string(s.name) + "1", s.a, ga);
                Fence(root.GetTransform(), std::string(s.name) + "2", gb, s.b);
                // Each post stands beside the opening, on the end of its fence, and is solid itself: the
                // keeper and the walkers pass between the posts, never into them.
                constexpr float GatePost = 0.4f;
                for (const Vector2& p : {ga - dir * (GatePost * 0.5f), gb + dir * (GatePost * 0.5f)}) {
                    SceneObject& post = Object("GatePost", &root.GetTransform());
                    post.GetTransform().SetPosition({p.x, 0, p.y});
                    Colliders::SolidBox(post, {0, _l.FenceHeight * 0.75f, 0},
                                        {GatePost, _l.FenceHeight * 1.5f, GatePost});
                    AddMesh(post, PrimitiveMesh::Box, {0, _l.FenceHeight * 0.75f, 0},
                            {GatePost, _l.FenceHeight * 1.5f, GatePost}, _c.FencePost, true);
                    AddMesh(post, PrimitiveMesh::Sphere, {0, _l.FenceHeight * 1.55f, 0}, {0.5f, 0.5f, 0.5f},
                            _c.Accent);
                }
            }
        }
    }

    void Props() {
        SceneObject& scenery = Object("Scenery", nullptr);
        // Counts the flower beds built so far, so that beds of the same size don't all show the
        // same pattern.
        int flowerSeed = 0;
        for (const Prop& p : _l.Props) {
            SceneObject& o =
                Object(PropName(p.Type), &scenery.GetTransform(), {p.Position.x, 0, p.Position.y});
            o.GetTransform().SetLocalEulerAngles({0, p.Rotation, 0});
            Transform& t = o.GetTransform();
            const float s = p.Scale;
            // The look is the model Park<Kind>; ponds and flower beds are sized by the park, so they stay
            // code, and so do the colliders the keeper walks round.
            if (p.Type != Prop::Kind::Pond && p.Type != Prop::Kind::FlowerBed) {
                PartPlacement at;
                at.Scale = s;
                Place(t, std::string("Park") + PropName(p.Type), at);
            }
            // Tree, palm, rock and volcano colliders are centred at half their height, which
            // stands them on the ground. A tree with scale 1.5 gets a capsule 3.6 tall centred at
            // 1.8.
            switch (p.Type) {
            case Prop::Kind::Tree:
                Colliders::SolidCapsule(o, {0, 1.2f * s, 0}, 0.3f * s, 2.4f * s);
                break;
            case Prop::Kind::Palm:
                Colliders::SolidCapsule(o, {0, 1.4f * s, 0}, 0.25f * s, 2.8f * s);
                break;
            // No collider, so the keeper can walk through the low plants.
            case Prop::Kind::Bush:
            case Prop::Kind::Fern:
                break;
            case Prop::Kind::Rock:
                Colliders::SolidBox(o, {0, 0.5f * s, 0}, {1.5f * s, 1.0f * s, 1.1f * s});
                break;
            case Prop::Kind::Pond:
                // The rim is a slab from 0 to 0.04 that reaches 0.4 past the water on each side.
                // The water lies on it, from 0.04 to 0.06, and hides its middle.
                AddMesh(o, PrimitiveMesh::Box, {0, PathTop - 0.01f, 0},
                        {p.Size.x + 0.8f, 0.04f, p.Size.y + 0.8f}, _c.Rock);
                AddMesh(o, PrimitiveMesh::Box, {0, PathTop + 0.02f, 0}, {p.Size.x, 0.02f, p.Size.y},
                        _c.Water);
                // The pads are placed by shares of the pond's size, so they stay on the water
                // whatever its proportions. On a pond of 8 by 4 they lie at (-2, -1), (0, 0.8) and
                // (2, -1).
                for (int i = 0; i < 3; ++i)
                    AddPart(t, "LilyPad", PrimitiveMesh::Cylinder,
                            {(static_cast<float>(i) - 1.0f) * p.Size.x * 0.25f, PathTop + 0.04f,
                             (i % 2 ? 0.2f : -0.25f) * p.Size.y},
                            {0.6f, 0.01f, 0.6f}, Shaded(_c.Bush, 1.2f));
                // The water is fenced off by its rim: the keeper walks round it.
                Colliders::SolidBox(o, {0, 0.4f, 0}, {p.Size.x, 0.8f, p.Size.y});
                break;
            case Prop::Kind::Bench:
                Colliders::SolidBox(o, {0, 0.5f, 0}, {1.8f, 1.0f, 0.6f});
                break;
            case Prop::Kind::Lamp:
                Colliders::SolidCapsule(o, {0, 1.3f, 0}, 0.15f, 2.6f);
                break;
            case Prop::Kind::FlowerBed: {
                AddMesh(o, PrimitiveMesh::Box, {0, PathTop, 0}, {p.Size.x, 0.06f, p.Size.y},
                        engine::Rgb(0x8a5a3c));
                // One flower for each full 0.6 units, and at least one in each direction. A bed of
                // 3.1 by 1.3 gets 5 by 2 flowers, each in the middle of its cell, the first at x =
                // -1.24.
                const int nx = std::max(1, static_cast<int>(p.Size.x / 0.6f));
                const int nz = std::max(1, static_cast<int>(p.Size.y / 0.6f));
                for (int ix = 0; ix < nx; ++ix)
                    for (int iz = 0; iz < nz; ++iz) {
                        // A fixed formula instead of chance, so a bed looks the same on each run.
                        // With 4 colours, the first cells of the first bed along z take colours 0,
                        // 3 and 2. The palette needs at least one flower colour as soon as there
                        // is a bed, because the index is taken modulo their number.
                        const engine::Color& color = _l.Palette.Flowers[static_cast<std::size_t>(
                            (flowerSeed + ix * 7 + iz * 3) % static_cast<int>(_l.Palette.Flowers.size()))];
                        const float x = (static_cast<float>(ix) + 0.5f) / static_cast<float>(nx) - 0.5f;
                        const float z = (static_cast<float>(iz) + 0.5f) / static_cast<float>(nz) - 0.5f;
                        AddPart(t, "Flower", PrimitiveMesh::Sphere, {x * p.Size.x, 0.18f, z * p.Size.y},
                                {0.32f, 0.24f, 0.32f}, color);
                    }
                ++flowerSeed;
                break;
            }
            // The capsule is twice as tall as its radius, which makes it a ball. Its centre is
            // lower than its radius, so the bottom of the ball is sunk in the ground.
            case Prop::Kind::Eggs:
                // A nest of spotted eggs; the keeper steps round it.
                Colliders::SolidCapsule(o, {0, 0.4f * s, 0}, 0.75f * s, 1.5f * s);
                break;
            case Prop::Kind::Volcano:
                Colliders::SolidBox(o, {0, 1.5f * s, 0}, {5.6f * s, 3.0f * s, 5.6f * s});
                break;
            }
        }
    }

    // The result is both the object's name in the scene and, after "Park", the name of its model.
    // Changing a string here changes which model is looked up.
    static const char* PropName(Prop::Kind k) {
        switch (k) {
        case Prop::Kind::Tree:
            return "Tree";
        case Prop::Kind::Palm:
            return "Palm";
        case Prop::Kind::Bush:
            return "Bush";
        case Prop::Kind::Fern:
            return "Fern";
        case Prop::Kind::Rock:
            return "Rock";
        case Prop::Kind::Pond:
            return "Pond";
        case Prop::Kind::Bench:
            return "Bench";
        case Prop::Kind::Lamp:
            return "Lamp";
        case Prop::Kind::FlowerBed:
            return "FlowerBed";
        case Prop::Kind::Volcano:
            return "Volcano";
        case Prop::Kind::Eggs:
            return "Eggs";
        }
        return "Prop";
    }

    // A model that isn't in the library is skipped silently. The object it was meant for still
    // exists, with whatever colliders and NamedPlace it was given.
    void Place(Transform& into, const std::string& model, const PartPlacement& at = {}) {
        if (const Model* m = _models.Find(model)) BuildParts(_w, into, *m, _roles, at);
    }

    // The builder only refers to the scene, the layout and the models, so they must outlive it.
    // BuildPark keeps it as a local variable, and the layout comes from the content loaded just
    // before.
    engine::Scene& _scene;
    engine::World& _w;
    const ParkLayout& _l;
    const ParkPalette& _c;
    const ModelLibrary& _models;
    // Worked out once from the palette, because each piece that Place builds needs it.
    ModelRoles _roles;
    std::vector<BuiltWing> _wings;
};

} // namespace

// The order matters: the static park comes first, then the keeper, then what is attached to the
// keeper, and the camera before the activities that take it. If the park content fails to load,
// the function returns before creating a single object.
void BuildPark(engine::Scene& scene, GameContent& content, game::GameType park) {
    engine::World& world = scene.GetWorld();
    std::string error;
    if (!ParkContent::Load(world, content.GetPlatform().ContentDir, &error)) {
        engine::Log::Error(error);
        return;
    }
    ParkContent& data = *ParkContent::Of(world);
    const ParkLayout& layout = data.Park(park);
    // This lives until the function returns, so everything below happens inside it, including the
    // fields that are filled in after a component has been added.
    engine::World::BuildScope scope(world);
    ParkBuilder builder(scene, layout, content.Models());
    builder.Build();

    // The building and its wings: the main wing is open from the start, the others until bought.
    SceneObject& buildingObject = *scene.Find(ParkNames::Building);
    auto& building = buildingObject.AddComponent<game::Building>();
    for (const auto& built : builder.Wings()) {
        auto& wing = built.Root->AddComponent<game::BuildingRoom>();
        // A type name that matches no room type becomes MainRoom, and the wing is then not for
        // sale and gets no confetti. The spelling in the layout therefore has to match the enum.
        wing.Type =
            game::ParseEnum<game::BuildingRoomType>(built.Type).value_or(game::BuildingRoomType::MainRoom);
        wing._openable = wing.Type != game::BuildingRoomType::MainRoom;
        wing._store = content.GetPlatform().SaveStore;
        wing._openedRoom = *built.Opened;
        wing._closedRoom = *built.Closed;
        if (wing._openable) {
            // The purchase is celebrated: paper shoots up over the wing and the building gives a wobble.
            // It rises from the open front, where the keeper who paid stands and looks.
            float depth = 0.0f;
            // BuiltWing carries no size, so the depth is looked up in the layout by type name. If
            // two wings shared a type, the later one's depth would be used for both.
            for (const ParkWing& w : layout.Wings)
                if (w.Type == built.Type) depth = w.Area.Size.y;
            SceneObject& fx = world.CreateObject("OpenConfetti", &built.Root->GetTransform());
            fx.GetTransform().SetLocalPosition({0, layout.WallHeight, -depth * 0.5f + 2.5f});
            auto& p = fx.AddComponent<engine::ParticleEffect>();
            p.Duration = 0.6f;
            p.Burst = 220;
            p.Lifetime = 1.8f;
            p.Speed = 7.0f;
            p.SpreadAngle = 60.0f;
            p.EmitRadius = 4.0f;
            p.Gravity = 7.0f;
            p.Drag = 1.0f;
            p.StartSize = 0.45f;
            p.EndSize = 0.3f;
            p.StartColor = layout.Palette.Accent;
            p.EndColor = engine::Rgb(0xffd166, 0.7f);
            wing._openVfx = p;
            wing._punchScaleSettings = {{0.03f, 0.08f, 0.03f}, 0.6f, 6, 0.5f, engine::Ease::OutQuad};
        }
        // The "Wing." prefix keeps these names apart from those of the room places, which begin
        // with "RoomPlace.".
        built.Root->AddComponent<game::NamedPlace>().Name = "Wing." + built.Type;
        building.BuildingRooms.emplace_back(wing);
    }

    // Loaded only if the world doesn't hold it yet. Unlike the park's own content, a failure here
    // is logged and the build goes on, so `activities` can be null below and the keeper's template
    // is then given no ride model.
    if (!ActivitiesContent::Of(world) &&
        !ActivitiesContent::Load(world, content.GetPlatform().ContentDir, &error))
        engine::Log::Error(error);
    const ActivitiesContent* activities = ActivitiesContent::Of(world);
    const Model* rideModel = activities ? content.Models().Find(activities->Park(park).RideModel) : nullptr;
    SceneObject& keeper = world.Instantiate(HeroTemplate(data.HeroMovement, rideModel), layout.HeroSpawn);
    keeper.SetName(ParkNames::Keeper);
    // Only the "Model" child is turned to the starting direction. The keeper's root keeps its
    // rotation, and with it whatever hangs directly under the root.
    if (Transform* model = keeper.GetTransform().Find("Model"))
        model->SetLocalEulerAngles({0, layout.HeroFacing, 0});
    MoneyTemplates::AddMoneyZones(keeper, content.RunningWallet(), content.Settings().MoneyObjects.Collector);
    AddHeroCatching(keeper, content, park);
    // By now the wings, the spots and the keeper exist and can be found by their names. The camera
    // and the HUD are created further down, so these builders can't look them up yet.
    BuildWildLife(scene, content, park);
    BuildBuilding(scene, content, park);
    BuildVisitors(scene, content, park);
    BuildWorkers(scene, content, park);
    if (SceneObject* spot = scene.Find(ParkNames::MenuSpot)) {
        MenuBuilder::BuildMenuSpot(*spot, content.Settings().Park(park), data.WorkerTypeToGameTarget);
        AddInventoryPreview(keeper, *spot, content, park);
    }

    SceneObject& cameraObject = scene.CreateObject(ParkNames::MainCamera);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.FieldOfView = layout.CameraFieldOfView;
    // Framed for a landscape window; held upright, the view keeps that width of the park.
    camera.ReferenceAspect = 16.0f / 9.0f;
    camera.BackgroundColor = layout.Palette.Sky;
    // The camera aims at a point one unit above the keeper's spawn. An offset of (0, 14, -10)
    // gives the direction (0, -13, 10). The offset must not be (0, 1, 0), which would leave no
    // direction to look in.
    cameraObject.GetTransform().SetPositionAndRotation(
        layout.HeroSpawn + layout.CameraOffset,
        engine::LookRotation(-layout.CameraOffset + engine::Vector3(0, 1, 0)));
    BuildActivities(scene, content, park, layout, keeper, cameraObject);

    // The screen overlay: the wallet, the goal line, the edge arrow and (drawn over them) the settings
    // corner.
    SceneObject& hud = scene.CreateObject(ParkNames::Hud);
    hud.AddComponent<engine::Canvas>();
    MoneyTemplates::BuildMoneyCounters(hud.GetTransform(), content.RunningWallet());
    HudBuilder::BuildGoalLine(hud.GetTransform(), content.Settings().Park(park));
    // Kept by reference because the settings button, which the arrow has to stay clear of, is only
    // created by the next step.
    game::EdgePointer& edgePointer =
        HudBuilder::BuildEdgePointer(hud.GetTransform(), content.Settings().Park(park));
    game::SettingsMenu& settingsMenu =
        game::SettingsMenuBuilder::Build(hud.GetTransform(), content.GetPlatform().Audio);
    // If there is no such button, the arrow simply has nothing extra to avoid.
    if (engine::Button* gear = game::SettingsMenuBuilder::OpenButton(settingsMenu))
        edgePointer.KeepClear.emplace_back(gear->GetTransform());
    {
        game::ParkSettings& p = content.Settings().Park(park);
        auto& eraser = hud.AddComponent<game::ProgressEraser>();
        eraser._store = content.GetPlatform().SaveStore;
        // Points into the settings of this park alone, so a reset leaves the progress of other
        // parks as it is. These are addresses, not copies, so the settings must outlive the
        // eraser. A new kind of saved progress has to be added here to be included in the reset.
        eraser._progressEraserSo = {&p.MoneyCounter,    &p.OpenedWorkers, &p.OpenedAnimals,
                                    &p.WorkersProgress, &p.HeroUpgrades,  &p.GameLoop};
        // The button's callback can outlive the component, so it holds a Ref and tests it before
        // each use. A press after the eraser is gone then does nothing.
        engine::Ref<game::ProgressEraser> eraserRef(eraser);
        game::SettingsMenuBuilder::AddResetButton(settingsMenu, [eraserRef] {
            if (eraserRef) eraserRef->Erase();
        });
    }
    // Music only where it can be heard: headless runs compose nothing.
    if (engine::IAudioBackend* audio = content.GetPlatform().Audio)
        hud.AddComponent<game::MusicPlayer>().Setup(audio, game::MusicData::For(park),
                                                    game::MusicData::Volume);
    settingsMenu.SetPrefs(content.GetPlatform().Prefs);

    // Optional like the audio: without a StateOut on the platform, the keeper's state isn't
    // provided and the park is built just the same.
    if (engine::StateOut* stateOut = content.GetPlatform().StateOut) data.ProvideHeroState(*stateOut, world);
}

} // namespace content
