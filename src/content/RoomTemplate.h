#pragma once

#include "content/RoomsContent.h"
#include "engine/core/Template.h"

namespace engine {
class ISaveStore;
}

namespace content {

/// Names of the parts of a room that other code finds.
namespace RoomNames {
inline constexpr const char* SettleZone = "SettleZone";
inline constexpr const char* DoorZone = "DoorZone";
inline constexpr const char* Counter = "Counter";
inline constexpr const char* SettlePoints = "SettlePoints";
inline constexpr const char* QueuePoints = "QueuePoints";
inline constexpr const char* WorkerSettlePoint = "WorkerSettlePoint";
inline constexpr const char* UnknownLook = "Unknown"; ///< the crate shown until the first animal arrives
} // namespace RoomNames

/// An animal room of one kind: a fenced enclosure per size (the fence moves out and new furniture comes
/// with each size), the wander area, settle places (each size adds the places it holds more), queue
/// places in front, the settle zone pad by the gate, the door zone, and the "n/size" counter over it.
/// The room's local +Z points into the building; the gate and the settle zone face -Z.
engine::Template RoomTemplate(const RoomKindContent& room, const ParkRooms& rooms, engine::ISaveStore* store);

} // namespace content
