/*
 * Builds the visible enclosure of a room at one size and checks beforehand that the models it
 * needs exist. BuildSizeLook lays the floor, strews tufts, runs the fence round it with Rail and
 * sets out the props with Furniture; RoomLook carries the world, colours and models these steps
 * share. Placing a model that cannot be found does nothing, so CheckRoomModels is the step that
 * turns a missing name into a message. The front of a room is its negative z side.
 */
#include "content/Colliders.h"
#include "content/Parts.h"
#include "content/RoomParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <fmt/format.h>

namespace content {

namespace {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace RoomShape;

// A fence side: posts, two rails, and a solid collider so the keeper walks round the room. It runs the
// room's length, so it stays code.
void Rail(const RoomLook& look, Transform& parent, Vector2 a, Vector2 b) {
    const Vector2 mid = (a + b) * 0.5f, d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A side with no length is dropped. In a room just as wide as the gate, 1.6, both front pieces
    // run from 0.8 to 0.8 and vanish here.
    if (length < 0.05f) return;
    // The boxes are never turned, so a side has to run parallel to x or z; a slanting one would be
    // laid along its longer axis.
    const bool alongX = std::abs(d.x) >= std::abs(d.y);
    SceneObject& o = look.Object("Fence", parent, {mid.x, 0, mid.y});
    const Vector3 size = alongX ? Vector3(length, FenceHeight, 0.2f) : Vector3(0.2f, FenceHeight, length);
    Colliders::SolidBox(o, {0, FenceHeight * 0.5f, 0}, size);
    const Vector3 rail = alongX ? Vector3(length, 0.1f, 0.09f) : Vector3(0.09f, 0.1f, length);
    AddMesh(o, PrimitiveMesh::Box, {0, FenceHeight * 0.4f, 0}, rail, look.Room.Fence);
    AddMesh(o, PrimitiveMesh::Box, {0, FenceHeight * 0.85f, 0}, rail, look.Room.Fence);
    // The end posts stand inside the rail's ends, so no post reaches past what is solid.
    constexpr float Post = 0.16f;
    // Pulling the span in by one post width keeps the end posts flush. With length 4 the span is
    // 3.84, the last post is centred at 1.92 and its outer face lies at 2.0, the end of the
    // collider.
    const float span = std::max(0.0f, length - Post);
    // Counts the gaps, not the posts: length 4 gives round(3.08) = 3 gaps and the loop sets 4
    // posts. The minimum of 1 keeps a short side from dividing by zero.
    const int posts = std::max(1, static_cast<int>(std::round(length / 1.3f)));
    for (int i = 0; i <= posts; ++i) {
        const float s = (-0.5f + static_cast<float>(i) / static_cast<float>(posts)) * span;
        const Vector3 at = alongX ? Vector3(s, FenceHeight * 0.5f, 0) : Vector3(0, FenceHeight * 0.5f, s);
        AddMesh(o, PrimitiveMesh::Box, at, {Post, FenceHeight, Post}, Shaded(look.Room.Accent, 0.9f), true);
    }
}

// The prop's Position lies on the ground plane, so its y becomes the local z. The turn goes on the
// object, while the scale goes through the placement.
void Furniture(const RoomLook& look, Transform& parent, const RoomProp& p) {
    SceneObject& o = look.Object("Prop", parent, {p.Position.x, 0, p.Position.y});
    o.GetTransform().SetLocalEulerAngles({0, p.Rotation, 0});
    PartPlacement at;
    at.Scale = p.Scale;
    look.Place(o.GetTransform(), p.Model(), at);
}

} // namespace

// World, room kind and library are held by reference or pointer and must outlive the RoomLook.
RoomLook::RoomLook(engine::World& world, const RoomKindContent& room, const ModelLibrary* models)
    : World(world), Room(room),
      Models(models), Roles{{"Accent", room.Accent}, {"Fence", room.Fence}, {"Floor", room.Floor}} {}

void RoomLook::Place(Transform& into, const std::string& name, const PartPlacement& at) const {
    // No library and an unknown name end alike: nothing is built and nothing is reported.
    if (const Model* model = Models ? Models->Find(name) : nullptr)
        BuildParts(World, into, *model, Roles, at);
}

SceneObject& RoomLook::Object(const std::string& name, Transform& parent, const Vector3& at) const {
    SceneObject& o = World.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o;
}

SceneObject& BuildSizeLook(const RoomLook& look, Transform& root, const RoomSizeLook& size) {
    const RoomKindContent& room = look.Room;
    SceneObject& o = look.Object("Size" + std::to_string(size.Size), root);
    Transform& t = o.GetTransform();
    const float hx = size.Area.x * 0.5f, hz = size.Area.y * 0.5f;
    // A darker slab reaching 0.15 past the floor on each side as a rim. It sits 0.02 lower, so the
    // two upper faces, at 0.06 and 0.08, never share a plane and flicker.
    AddMesh(o, PrimitiveMesh::Box, {0, FloorTop - 0.02f, 0}, {size.Area.x + 0.3f, 0.04f, size.Area.y + 0.3f},
            Shaded(room.Floor, 0.85f));
    AddMesh(o, PrimitiveMesh::Box, {0, FloorTop, 0}, {size.Area.x, 0.04f, size.Area.y}, room.Floor);
    // Tufts of grass or sand speckles, strewn over the floor by its size, make it read as ground.
    for (int i = 0; i < 6; ++i) {
        PartPlacement at;
        // The remainders scatter the tufts without a random source, so a room looks the same each
        // time. For i = 1 they are 7 and 3, giving 0.2 of the width and -0.12 of the depth; no
        // tuft lies further out than 0.36 of either.
        at.Origin = {(static_cast<float>((i * 37) % 10) / 10.0f - 0.45f) * size.Area.x * 0.8f, 0,
                     (static_cast<float>((i * 53) % 10) / 10.0f - 0.45f) * size.Area.y * 0.8f};
        look.Place(t, "RoomTuft", at);
    }
    Rail(look, t, {-hx, hz}, {hx, hz});
    Rail(look, t, {-hx, -hz}, {-hx, hz});
    Rail(look, t, {hx, -hz}, {hx, hz});
    // The front side comes in two pieces that leave x from -0.8 to 0.8 open, for both the eye and
    // the collider. At width 6 each piece is 2.2 long.
    Rail(look, t, {-hx, -hz}, {-GateWidth * 0.5f, -hz});
    Rail(look, t, {GateWidth * 0.5f, -hz}, {hx, -hz});
    PartPlacement gate;
    gate.Origin = {0, 0, -hz};
    look.Place(t, "RoomGate", gate);
    for (const RoomSizeLook& s : room.Sizes) {
        // Relies on Sizes being in ascending order. With sizes 2, 4 and 6, the look for 4 gets the
        // props of 2 and 4 and stops at 6.
        if (s.Size > size.Size) break;
        for (const RoomProp& p : s.Props)
            Furniture(look, t, p);
    }
    return o;
}

std::string CheckRoomModels(const ModelLibrary& models, const std::vector<ParkRooms>& parks,
                            const std::vector<std::string>& roomFiles) {
    // These must stay the same names that the RoomLook constructor puts into Roles.
    const std::vector<std::string> roles{"Accent", "Fence", "Floor"};
    for (const char* fixed :
         {"RoomTuft", "RoomGate", "RoomPaw", "RoomCrate", "RoomKindBadge", "RoomSizeSign"})
        if (std::string e = CheckModelUse(models, fixed, roles, "every room is built with it"); !e.empty())
            return e;
    // roomFiles runs parallel to parks: entry n names the file park n came from, so it needs at
    // least as many entries. The search ends at the first problem found.
    for (std::size_t park = 0; park < parks.size(); ++park)
        for (std::size_t r = 0; r < parks[park].Rooms.size(); ++r) {
            const RoomKindContent& room = parks[park].Rooms[r];
            for (std::size_t s = 0; s < room.Sizes.size(); ++s)
                for (std::size_t k = 0; k < room.Sizes[s].Props.size(); ++k) {
                    const RoomProp& prop = room.Sizes[s].Props[k];
                    const std::string field = fmt::format("content {}: Rooms[{}].Sizes[{}].Props[{}].Kind",
                                                          roomFiles[park], r, s, k);
                    if (!models.Find(prop.Model()))
                        return fmt::format("{}: no model \"{}\" in Shared/Models for the furniture \"{}\"",
                                           field, prop.Model(), prop.Kind);
                    if (std::string e = CheckModelUse(models, prop.Model(), roles, "a room's furniture");
                        !e.empty())
                        return e;
                }
        }
    return {};
}

} // namespace content
