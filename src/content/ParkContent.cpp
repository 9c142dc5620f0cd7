/*
 * Turns the JSON files of the content folder into one ParkContent: the keeper's movement, the
 * tables that map room and worker kinds to game targets, and the layouts of both parks. Read runs
 * the file readers one after another, and each checks its values while it reads them, so a result
 * handed out has passed the checks below. Load puts that result into the World once, where Of
 * finds it. ProvideHeroState later registers three snapshot providers that look at the live
 * scenes, not at the loaded data. The destructor takes those providers away again through the
 * stored StateOut pointer.
 */
#include "content/ParkContent.h"

#include "game/Animals/Animal.h"
#include "game/Units/UnitLeader.h"

#include "content/ContentFile.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/BuildingRoom.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/StateOut.h"
#include "game/GameLoopCode/TypeTranslators/TypeTranslatorsJson.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroInventoryUpgradeVisualizer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace content {

// Tests the point against half the size on either side of each centre, edges included: a wing at
// (10, 0) of size (8, 6) holds x from 6 to 14 and z from -3 to 3. The y of a Vector2 is the
// world's z here. On an edge shared by two wings the earlier one in the list wins, which after
// ReadPark means MainRoom, then LeftRoom, then RightRoom. A wing whose Type does not parse is
// passed over and the search goes on.
game::BuildingRoomType WingAt(const std::vector<ParkWing>& wings, engine::Vector2 at) {
    for (const ParkWing& wing : wings) {
        const engine::Vector2 c = wing.Area.Center, h = wing.Area.Size * 0.5f;
        if (std::abs(at.x - c.x) <= h.x && std::abs(at.y - c.y) <= h.y)
            if (auto type = game::ParseEnum<game::BuildingRoomType>(wing.Type)) return *type;
    }
    return game::BuildingRoomType::MainRoom;
}

namespace {

using nlohmann::json;

using File = ContentFile;

// Builds the path of a list entry for error messages, counted from zero: At("Paths", 3) gives
// "Paths[3]", the fourth entry.
std::string At(const std::string& list, std::size_t i) {
    return fmt::format("{}[{}]", list, i);
}

// The limits of a park, from what the parks are designed for (a park is about 70 units across): they keep
// a mistyped number from building a world that eats the memory or stalls every frame.
constexpr float kMaxGround = 400.0f; ///< sides of the ground slab
constexpr float kMinArea = 4.0f;     ///< smallest side of a wing or a wild area
constexpr std::size_t kMaxPaths = 128;
constexpr std::size_t kMaxWildAreas = 16;
constexpr std::size_t kMaxProps = 1000;
constexpr float kMaxPropSize = 40.0f;   ///< sides of a pond
constexpr float kMaxFlowerBed = 12.0f;  ///< sides of a flower bed
constexpr int kMaxFlowers = 10000;      ///< every flower of every bed of a park
constexpr float kMaxSpawnHeight = 5.0f; ///< the keeper drops onto the ground from there
constexpr float kMaxCameraOffset = 60.0f;

// A rectangle (Center, Size) lying wholly inside `area` round the origin.
GroundRect Rect(const File& f, const json& o, const std::string& path, float minSide,
                const engine::Vector2& area, const char* areaName) {
    if (!o.is_object()) f.Fail(path, "must be an object with Center and Size");
    GroundRect r;
    r.Center = f.Vec2(f.Field(o, "Center", path + ".Center"), path + ".Center");
    r.Size = f.Size2(f.Field(o, "Size", path + ".Size"), path + ".Size", minSide, area, areaName);
    // Size alone is not enough, as the centre shifts the rectangle: in a 70 wide area a width of
    // 12 is fine, but centred at x = 30 it would reach 36, past the edge at 35.
    f.CheckInside(r.Center, r.Size, path, area, areaName);
    return r;
}

// Whether two rectangles share more than an edge.
bool Overlap(const GroundRect& a, const GroundRect& b) {
    // Wings may stand wall to wall, so a shared edge must pass in spite of float rounding. Widths
    // 10 and 6 with centres 8 apart give 8 - 8 = 0, no overlap; with centres 7 apart they give 1,
    // which counts if the other axis overlaps too.
    const float eps = 1e-2f;
    const float dx = (a.Size.x + b.Size.x) * 0.5f - std::abs(a.Center.x - b.Center.x);
    const float dz = (a.Size.y + b.Size.y) * 0.5f - std::abs(a.Center.y - b.Center.y);
    // Both axes must overlap: rectangles that share only a range of x lie one behind the other.
    return dx > eps && dz > eps;
}

void ReadHero(const std::filesystem::path& dir, game::HeroMovementSettings& out) {
    File f(dir, "Shared/Hero.json");
    const json& r = f.Root();
    // Filled aside and copied to `out` at the end, so a field that fails leaves `out` as it was.
    game::HeroMovementSettings s;
    s.MoveSpeed = f.Number(r, "MoveSpeed", "MoveSpeed", 0.1f, 100.0f);
    s.TransportSpeedMultiplier =
        f.Number(r, "TransportSpeedMultiplier", "TransportSpeedMultiplier", 0.1f, 10.0f);
    s.TransportUseTime = f.Number(r, "TransportUseTime", "TransportUseTime", 0.1f, 3600.0f);
    s.RotationSpeed = f.Number(r, "RotationSpeed", "RotationSpeed", 0.001f, 1.0f);
    s.MoveThreshold = f.Number(r, "MoveThreshold", "MoveThreshold", 0.0f, 1.0f);
    out = s;
}

void ReadTranslators(const std::filesystem::path& dir, ParkContent& out) {
    File f(dir, "Shared/TypeTranslators.json");
    const json& r = f.Root();
    // The row count is limited before the rows are parsed, which also bounds the pairwise
    // comparisons further down. A list that is absent or not an array is let through here and left
    // to the Field and Read calls that follow.
    for (const char* list : {"Rooms", "RoomSizes", "Workers"})
        if (const json* rows = f.Optional(r, list); rows && rows->is_array()) f.CheckCount(*rows, list, 64);
    f.Check(game::TypeTranslatorsJson::Read(f.Field(r, "Rooms", "Rooms"), f.Name() + ": Rooms",
                                            out.RoomTypeToGameTarget));
    f.Check(game::TypeTranslatorsJson::Read(f.Field(r, "RoomSizes", "RoomSizes"), f.Name() + ": RoomSizes",
                                            out.RoomSizeTypeToGameTarget));
    f.Check(game::TypeTranslatorsJson::Read(f.Field(r, "Workers", "Workers"), f.Name() + ": Workers",
                                            out.WorkerTypeToGameTarget));
    // A kind or a target on two rows would make the second row dead: the first one always wins.
    auto unique = [&f](const std::vector<game::RoomTypeToGameTarget>& rows, const char* field) {
        // Compares each row with the ones before it, so the message names the later row of a pair.
        // Kind and target are checked separately: two different rooms may not share one target
        // either.
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t k = 0; k < i; ++k) {
                if (rows[k].RoomType == rows[i].RoomType)
                    f.Fail(At(field, i),
                           fmt::format("\"{}\" has a row already", game::ToString(rows[i].RoomType)));
                if (rows[k].GameTargetType == rows[i].GameTargetType)
                    f.Fail(At(field, i),
                           fmt::format("\"{}\" has a row already", game::ToString(rows[i].GameTargetType)));
            }
    };
    unique(out.RoomTypeToGameTarget.Data, "Rooms");
    unique(out.RoomSizeTypeToGameTarget.Data, "RoomSizes");
    const auto& workers = out.WorkerTypeToGameTarget.Data;
    // Workers are unique by kind and Upgrade together, so one kind may have two rows, a plain one
    // and one for its upgrade. Unlike for rooms, a target that appears twice is not rejected here.
    for (std::size_t i = 0; i < workers.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (workers[k].WorkerType == workers[i].WorkerType && workers[k].Upgrade == workers[i].Upgrade)
                f.Fail(At("Workers", i),
                       fmt::format("\"{}\" has a row {}already", game::ToString(workers[i].WorkerType),
                                   workers[i].Upgrade ? "for its upgrade " : ""));
    // Every room kind needs its buying target: the rooms' code looks them up without a fallback.
    for (int i = 0; i < game::AnimalRoomTypeCount; ++i) {
        const auto room = static_cast<game::AnimalRoomType>(i);
        auto has = [room](const std::vector<game::RoomTypeToGameTarget>& rows) {
            for (const auto& row : rows)
                if (row.RoomType == room) return true;
            return false;
        };
        if (!has(out.RoomTypeToGameTarget.Data))
            f.Fail("Rooms", fmt::format("has no row for \"{}\"", game::ToString(room)));
        if (!has(out.RoomSizeTypeToGameTarget.Data))
            f.Fail("RoomSizes", fmt::format("has no row for \"{}\"", game::ToString(room)));
    }
}

Side ReadSide(const File& f, const json& v, const std::string& path) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s == "North") return Side::North;
        if (s == "South") return Side::South;
        if (s == "East") return Side::East;
        if (s == "West") return Side::West;
    }
    // Reached both by a value that is not a string and by an unknown word. There is no side to
    // return after it, so this function relies on Fail not coming back.
    f.Fail(path, "must be \"North\", \"South\", \"East\" or \"West\"");
}

Prop::Kind ReadKind(const File& f, const json& v, const std::string& path) {
    // Built once, on the first call. A new Prop::Kind needs an entry here before park.json can
    // name it, and the message below repeats the names by hand, so the two must be changed
    // together.
    static const std::map<std::string, Prop::Kind> kinds{
        {"Tree", Prop::Kind::Tree},       {"Palm", Prop::Kind::Palm},
        {"Bush", Prop::Kind::Bush},       {"Rock", Prop::Kind::Rock},
        {"Pond", Prop::Kind::Pond},       {"Bench", Prop::Kind::Bench},
        {"Lamp", Prop::Kind::Lamp},       {"FlowerBed", Prop::Kind::FlowerBed},
        {"Volcano", Prop::Kind::Volcano}, {"Fern", Prop::Kind::Fern},
        {"Eggs", Prop::Kind::Eggs}};
    if (v.is_string())
        if (auto it = kinds.find(v.get<std::string>()); it != kinds.end()) return it->second;
    f.Fail(path, "must be one of Tree, Palm, Bush, Fern, Rock, Pond, Bench, Lamp, FlowerBed, Volcano, Eggs");
}

void ReadPalette(const File& f, const json& p, ParkPalette& out) {
    // Uses one name for both the JSON key and the path in messages, so "Sky" is read from the
    // palette and reported as "Palette.Sky". Going through Field is what makes these colours
    // required.
    auto c = [&](const char* name, engine::Color& field) {
        const std::string path = std::string("Palette.") + name;
        field = f.Color(f.Field(p, name, path), path);
    };
    c("Sky", out.Sky);
    c("Grass", out.Grass);
    c("GrassLight", out.GrassLight);
    c("Path", out.Path);
    c("Fence", out.Fence);
    c("FencePost", out.FencePost);
    c("BuildingFloor", out.BuildingFloor);
    c("BuildingWall", out.BuildingWall);
    c("WingClosed", out.WingClosed);
    c("RoomPlace", out.RoomPlace);
    c("Water", out.Water);
    c("TreeTrunk", out.TreeTrunk);
    c("TreeCrown", out.TreeCrown);
    c("Bush", out.Bush);
    c("Rock", out.Rock);
    c("Accent", out.Accent);
    c("Cashier", out.Cashier);
    c("MenuSpot", out.MenuSpot);
    c("TransportStand", out.TransportStand);
    c("WildGround", out.WildGround);
    const json& flowers = f.List(p, "Flowers", "Palette.Flowers");
    if (flowers.empty()) f.Fail("Palette.Flowers", "must hold at least one colour");
    // Appends to what the palette already holds, so `out` must come in with no flowers, as the
    // fresh layout in ReadPark does.
    for (std::size_t i = 0; i < flowers.size(); ++i)
        out.Flowers.push_back(f.Color(flowers[i], At("Palette.Flowers", i)));
}

// Reads one park into a local layout and hands it over only at the end. The order matters: the
// ground size limits the fence, and the two of them limit what is placed afterwards, so a new
// field with a position belongs below both.
void ReadPark(const std::filesystem::path& dir, const std::string& park, ParkLayout& out) {
    File f(dir, park + "/park.json");
    const json& r = f.Root();
    ParkLayout l;
    l.File = f.Name();
    ReadPalette(f, f.Object(r, "Palette", "Palette"), l.Palette);
    ReadParkRooms(dir, park, l.Rooms);

    l.GroundSize = f.Vec2(f.Field(r, "GroundSize", "GroundSize"), "GroundSize", 10.0f, kMaxGround);
    const json& boundary = f.Object(r, "Boundary", "Boundary");
    l.BoundarySize = f.Vec2(f.Field(boundary, "Size", "Boundary.Size"), "Boundary.Size", 10.0f, kMaxGround);
    // With the fence no larger than the ground, and both centred on the origin, whatever is
    // checked against the fence is on the ground as well.
    if (l.BoundarySize.x > l.GroundSize.x || l.BoundarySize.y > l.GroundSize.y)
        f.Fail("Boundary.Size", "must fit on the ground (GroundSize)");
    const char* kFence = "the park's fence (Boundary.Size)";
    const char* kGround = "the ground (GroundSize)";
    // The fallback is the value the layout already holds, so the default for a file without this
    // field is set in ParkLayout, not here. The same goes for the other optional sizes of fence
    // and walls.
    l.FenceHeight = f.NumberOr(boundary, "FenceHeight", "Boundary.FenceHeight", l.FenceHeight, 0.3f, 10.0f);
    l.FenceThickness =
        f.NumberOr(boundary, "FenceThickness", "Boundary.FenceThickness", l.FenceThickness, 0.1f, 3.0f);
    // Reads BoundarySize through the reference at each call, so it must not be used before that
    // size has been read.
    auto position = [&](const json& v, const std::string& path) {
        return f.Position2(v, path, l.BoundarySize, kFence);
    };

    const json& paths = f.List(r, "Paths", "Paths", kMaxPaths);
    for (std::size_t i = 0; i < paths.size(); ++i)
        l.Paths.push_back(Rect(f, paths[i], At("Paths", i), 0.1f, l.GroundSize, kGround));

    const json& building = f.Object(r, "Building", "Building");
    l.WallHeight = f.NumberOr(building, "WallHeight", "Building.WallHeight", l.WallHeight, 0.5f, 20.0f);
    l.WallThickness =
        f.NumberOr(building, "WallThickness", "Building.WallThickness", l.WallThickness, 0.1f, 3.0f);
    const json& wings = f.List(building, "Wings", "Building.Wings", 3);
    // Goes by type first and through the file's list second, so Wings ends up as MainRoom,
    // LeftRoom, RightRoom whatever the order in the file. A file that lists Right, Main, Left
    // gives the same vector, and the tie on a shared edge in WingAt stays the same too.
    for (const char* type : {"MainRoom", "LeftRoom", "RightRoom"}) {
        bool found = false;
        for (std::size_t i = 0; i < wings.size(); ++i) {
            const std::string path = At("Building.Wings", i);
            if (!wings[i].is_object()) f.Fail(path, "must be an object with Type, Center and Size");
            if (f.Text(wings[i], "Type", path + ".Type") != type) continue;
            // The inner loop does not stop at the first match, precisely so that a second wing of
            // the same type is noticed.
            if (found) f.Fail(path + ".Type", fmt::format("\"{}\" is listed twice", type));
            found = true;
            l.Wings.push_back({type, Rect(f, wings[i], path, kMinArea, l.BoundarySize, kFence)});
            // The new wing is already at the back, so the loop ends one short of it; otherwise it
            // would be compared with itself and always overlap.
            for (std::size_t k = 0; k + 1 < l.Wings.size(); ++k)
                if (Overlap(l.Wings[k].Area, l.Wings.back().Area))
                    f.Fail(path, fmt::format("overlaps the wing \"{}\"", l.Wings[k].Type));
        }
        if (!found) f.Fail("Building.Wings", fmt::format("has no wing of Type \"{}\"", type));
    }
    for (std::size_t i = 0; i < wings.size(); ++i) {
        const std::string type = f.Text(wings[i], "Type", At("Building.Wings", i) + ".Type");
        if (type != "MainRoom" && type != "LeftRoom" && type != "RightRoom")
            f.Fail(At("Building.Wings", i) + ".Type", "must be \"MainRoom\", \"LeftRoom\" or \"RightRoom\"");
    }

    // One place per room kind is the most there can be, hence the limit. A kind without a place is
    // accepted here.
    const json& rooms = f.List(r, "RoomPlaces", "RoomPlaces", game::AnimalRoomTypeCount);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const std::string path = At("RoomPlaces", i);
        if (!rooms[i].is_object()) f.Fail(path, "must be an object with Room and Position");
        const std::string name = f.Text(rooms[i], "Room", path + ".Room");
        const auto room = game::ParseEnum<game::AnimalRoomType>(name);
        if (!room) f.Fail(path + ".Room", fmt::format("unknown room kind {}", File::Quote(name)));
        for (const RoomPlace& p : l.RoomPlaces)
            if (p.Room == *room) f.Fail(path + ".Room", fmt::format("\"{}\" has a place already", name));
        RoomPlace place{*room,
                        position(f.Field(rooms[i], "Position", path + ".Position"), path + ".Position")};
        l.RoomPlaces.push_back(place);
    }

    auto spot = [&](const char* name) { return position(f.Field(r, name, name), name); };
    l.Cashier = spot("Cashier");
    l.MenuSpot = spot("MenuSpot");
    l.TransportStand = spot("TransportStand");

    const json& wild = f.List(r, "WildAreas", "WildAreas", kMaxWildAreas);
    if (wild.empty()) f.Fail("WildAreas", "must hold at least one area (the animals roam there)");
    for (std::size_t i = 0; i < wild.size(); ++i) {
        const std::string path = At("WildAreas", i);
        WildArea a;
        a.Area = Rect(f, wild[i], path, kMinArea, l.BoundarySize, kFence);
        a.Name = f.Text(wild[i], "Name", path + ".Name");
        // Later code finds an area by its name.
        for (const WildArea& other : l.WildAreas)
            if (other.Name == a.Name)
                f.Fail(path + ".Name", fmt::format("{} is the name of another area", File::Quote(a.Name)));
        a.Gate = ReadSide(f, f.Field(wild[i], "Gate", path + ".Gate"), path + ".Gate");
        // The gate lies in one side of the fence, so its width is limited by the length of that
        // side: North and South run along x, East and West along z. An area of 20 by 8 with its
        // gate to the East has a side of 8, so the gate may be at most 7.5 wide.
        const float side = (a.Gate == Side::North || a.Gate == Side::South) ? a.Area.Size.x : a.Area.Size.y;
        a.GateWidth = f.NumberOr(wild[i], "GateWidth", path + ".GateWidth", a.GateWidth, 1.0f, side - 0.5f);
        l.WildAreas.push_back(a);
    }

    const json& props = f.List(r, "Props", "Props", kMaxProps);
    int flowers = 0;
    for (std::size_t i = 0; i < props.size(); ++i) {
        const std::string path = At("Props", i);
        if (!props[i].is_object()) f.Fail(path, "must be an object with Kind and Position");
        Prop p;
        p.Type = ReadKind(f, f.Field(props[i], "Kind", path + ".Kind"), path + ".Kind");
        // Props are held to the ground, not to the fence, so scenery may stand outside the park.
        // Only the position is checked: a large prop near the edge can reach over it.
        p.Position = f.Position2(f.Field(props[i], "Position", path + ".Position"), path + ".Position",
                                 l.GroundSize, kGround);
        p.Scale = f.NumberOr(props[i], "Scale", path + ".Scale", 1.0f, 0.1f, 20.0f);
        p.Rotation = f.NumberOr(props[i], "Rotation", path + ".Rotation", 0.0f, -360.0f, 360.0f);
        const float maxSize = p.Type == Prop::Kind::FlowerBed ? kMaxFlowerBed : kMaxPropSize;
        // Size is read for whichever kind gives it; without one the prop keeps the default of 3 by
        // 3 from Prop, which also enters the flower count below.
        if (const json* size = f.Optional(props[i], "Size"))
            p.Size = f.Vec2(*size, path + ".Size", 0.2f, maxSize);
        if (p.Type == Prop::Kind::FlowerBed) {
            // Counts one flower per 0.6 units along each side, rounded down but at least one: a
            // bed of 2 by 1 gives 3 * 1 = 3. The total runs over the whole park. It is compared
            // after each bed, and a bed adds about 400 at most, so the sum stays far from
            // overflowing.
            flowers += std::max(1, static_cast<int>(p.Size.x / 0.6f)) *
                       std::max(1, static_cast<int>(p.Size.y / 0.6f));
            if (flowers > kMaxFlowers)
                f.Fail(path + ".Size", fmt::format("the flower beds hold more than {} flowers", kMaxFlowers));
        }
        l.Props.push_back(p);
    }

    const json& hero = f.Object(r, "Hero", "Hero");
    l.HeroSpawn = f.Vec3(f.Field(hero, "Spawn", "Hero.Spawn"), "Hero.Spawn");
    // The fence is a rectangle in x and z, so the height is left out here and has its own limits
    // below. The zero size makes this a test of a single point.
    f.CheckInside({l.HeroSpawn.x, l.HeroSpawn.z}, {0, 0}, "Hero.Spawn", l.BoundarySize, kFence);
    if (l.HeroSpawn.y < 0.0f || l.HeroSpawn.y > kMaxSpawnHeight)
        f.Fail("Hero.Spawn", fmt::format("height (y) must be from 0 to {}", kMaxSpawnHeight));
    l.HeroFacing = f.NumberOr(hero, "Facing", "Hero.Facing", 0.0f, -360.0f, 360.0f);

    const json& camera = f.Object(r, "Camera", "Camera");
    l.CameraOffset = f.Vec3(f.Field(camera, "Offset", "Camera.Offset"), "Camera.Offset", -kMaxCameraOffset,
                            kMaxCameraOffset);
    if (l.CameraOffset.y <= 0.5f) f.Fail("Camera.Offset", "must look from above (y above 0.5)");
    l.CameraFieldOfView = f.NumberOr(camera, "FieldOfView", "Camera.FieldOfView", 45.0f, 10.0f, 120.0f);
    // The only write to `out`, after the last check, so a park that fails halfway leaves it
    // untouched.
    out = std::move(l);
}

} // namespace

// Both parks go through the same ReadPark and differ only in the folder name, so a rule added
// there binds both files. Each reader fills its own part of `c`.
std::unique_ptr<ParkContent> ParkContent::Read(const std::filesystem::path& contentDir, std::string* error) {
    return ReadAll<ParkContent>(error, [&](ParkContent& c) {
        ReadHero(contentDir, c.HeroMovement);
        ReadTranslators(contentDir, c);
        ReadPark(contentDir, "Game", c.Game);
        ReadPark(contentDir, "GameDinosaurs", c.GameDinosaurs);
    });
}

bool ParkContent::Load(engine::World& world, const std::filesystem::path& contentDir, std::string* error) {
    // When the world has its content already, nothing is read: `contentDir` and `error` are
    // ignored, and changed files are not picked up.
    if (Of(world)) return true;
    std::unique_ptr<ParkContent> read = Read(contentDir, error);
    if (!read) return false;
    // This copies in spite of the move, because the declared copy constructor and destructor leave
    // the class without a move constructor. It does no harm to the providers: `_stateOut` is still
    // null in both objects, so the destructor of `read` unregisters nothing. A copy made after
    // ProvideHeroState would carry the pointer and remove the providers when it dies.
    world.AddSystem<ParkContent>(std::move(*read));
    return true;
}

ParkContent::~ParkContent() {
    // Null unless ProvideHeroState was called. The providers hold a raw pointer to the world, so
    // they must not stay registered once it is gone. The StateOut has to outlive this object, and
    // the names must match the ones registered below.
    if (_stateOut) {
        _stateOut->UnregisterProvider("hero");
        _stateOut->UnregisterProvider("wings");
        _stateOut->UnregisterProvider("rooms");
    }
}

void ParkContent::ProvideHeroState(engine::StateOut& stateOut, engine::World& world) {
    _stateOut = &stateOut;
    // Looked up on every snapshot: the keeper is rebuilt with every load of a park.
    stateOut.RegisterProvider("hero", [w = &world]() -> nlohmann::json {
        // The world pointer is captured, never the keeper, so a reload between two snapshots
        // leaves no dangling pointer here.
        const game::Hero* hero = w->Scenes().FindFirstActive<game::Hero>();
        if (!hero) return nullptr;
        const engine::Vector3 p = hero->GetTransform().Position();
        nlohmann::json followers = nlohmann::json::array();
        // A keeper without a UnitLeader is reported with an empty list of followers, not with a
        // missing field.
        if (const auto* leader = hero->GetComponent<game::UnitLeader>())
            for (const game::Animal* a : leader->Animals())
                followers.push_back(std::string(game::ToString(a->Type)));
        // The stand-ins of the stack preview are not carried animals (they are never saved either).
        nlohmann::json carried = nlohmann::json::array();
        int standIns = 0;
        if (const auto* stack = hero->GetComponent<game::HeroAnimalsInventory>())
            for (const auto& a : stack->Animals()) {
                if (!a) continue;
                if (dynamic_cast<const game::InventoryPreviewAnimal*>(a.Get()))
                    ++standIns;
                else
                    carried.push_back(std::string(game::ToString(a->Type)));
            }
        const auto* preview = hero->GetComponent<game::HeroInventoryUpgradeVisualizer>();
        const nlohmann::json stackPreview = {{"running", preview && preview->IsRunning()},
                                             {"standIns", standIns}};
        return {{"position", {p.x, p.y, p.z}},
                {"state", std::string(game::ToString(hero->State))},
                {"followers", followers},
                {"carried", carried},
                {"stackPreview", stackPreview}};
    });
    // Wing name -> open.
    stateOut.RegisterProvider("wings", [w = &world]() -> nlohmann::json {
        // Starts as an object so that a world without wings gives {} and not null. Wings are keyed
        // by type, so a second wing of one type would replace the first.
        nlohmann::json out = nlohmann::json::object();
        for (const game::BuildingRoom* wing : w->Scenes().FindAll<game::BuildingRoom>(true))
            out[std::string(game::ToString(wing->Type))] = wing->IsOpen();
        return out;
    });
    // Room kind -> {"size": N, "animals": {kind: count}}.
    stateOut.RegisterProvider("rooms", [w = &world]() -> nlohmann::json {
        nlohmann::json out = nlohmann::json::object();
        for (const game::AnimalRoom* room : w->Scenes().FindAll<game::AnimalRoom>()) {
            // A room without a scaler is still listed, with size 0.
            const int size = room->Scaler ? room->Scaler->Size : 0;
            out[std::string(game::ToString(room->RoomType))] = {{"size", size},
                                                                {"animals", room->CountsByKind()}};
        }
        return out;
    });
}

} // namespace content
