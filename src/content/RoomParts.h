#pragma once

#include "content/ModelLibrary.h"
#include "content/RoomsContent.h"

#include <string>

namespace engine {
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {
class AnimalRoom;
class RoomSizeBuyPlace;
} // namespace game

namespace content {

/// Heights of a room's ground and fence; the gate is the opening in the middle of the front fence.
namespace RoomShape {
inline constexpr float FloorTop = 0.06f;
inline constexpr float FenceHeight = 1.0f;
inline constexpr float GateWidth = 1.6f; ///< the RoomGate model's posts stand at its ends
} // namespace RoomShape

/// The pieces of one room's look: its models and the colours its "@Accent", "@Fence" and "@Floor" parts
/// take.
struct RoomLook {
    engine::World& World;
    const RoomKindContent& Room;
    const ModelLibrary* Models; ///< none in a bare test world: the room then stands without its looks
    ModelRoles Roles;

    RoomLook(engine::World& world, const RoomKindContent& room, const ModelLibrary* models);
    /// Builds the model `name` into `into`; a missing one (only a test world lacks them) is skipped.
    void Place(engine::Transform& into, const std::string& name, const PartPlacement& at = {}) const;
    engine::SceneObject& Object(const std::string& name, engine::Transform& parent,
                                const engine::Vector3& at = engine::Vector3(0)) const;
};

/// The enclosure at one size: floor, the fence with its gate at the front, the furniture of every size up
/// to this one. Only one size's look is on at a time.
engine::SceneObject& BuildSizeLook(const RoomLook& look, engine::Transform& root, const RoomSizeLook& size);

/// The crate with a question mark that stands in the room until the first animal arrives, and the kind's
/// badge on the sign that replaces it; both handed to the room's unknown-animal visualiser.
void BuildMystery(const RoomLook& look, engine::Transform& root, game::AnimalRoom& room,
                  engine::ISaveStore* store, const RoomSizeLook& largest);

/// The signpost with an up arrow over the next size's buy zone; hidden until the size is offered.
engine::SceneObject& BuildSizeSign(const RoomLook& look, engine::Transform& place);

/// The models a room is built from, checked at start-up: every furniture kind the parks' rooms name and
/// the fixed pieces. Returns "" or one line naming the file and field.
std::string CheckRoomModels(const ModelLibrary& models, const std::vector<ParkRooms>& parks,
                            const std::vector<std::string>& roomFiles);

} // namespace content
