#pragma once

#include "content/RoomsContent.h"
#include "engine/core/Template.h"

#include "game/Types/GameTargetType.h"
#include "game/Types/GameType.h"

namespace engine {
class ISaveStore;
}

namespace game {
struct AnimalRoomScalerSettings;
struct AnimalRoomSettlerSettings;
} // namespace game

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
inline constexpr const char* KnownLook = "KindBadge"; ///< the badge on the sign once an animal lives here
inline constexpr const char* SizeBuyPlace = "SizeBuyPlace";
} // namespace RoomNames

/// An animal room of one kind: a fenced enclosure per size (the fence moves out and new furniture comes
/// with each size), the wander area, settle places (each size adds the places it holds more), queue
/// places in front, the settle zone pad by the gate, the door zone, and the "n/size" counter over it.
/// The room's local +Z points into the building; the gate and the settle zone face -Z.
class GameContent;

/// What every room of a park is built with; the pointed-to data lives as long as the park's scene.
struct RoomTemplateContext {
    const ParkRooms* Rooms = nullptr;
    engine::ISaveStore* Store = nullptr;
    GameContent* Content = nullptr; ///< the loop, the wallet and the buy zones' look
    game::GameType Park = game::GameType::Default;
    const game::AnimalRoomSettlerSettings* Settler = nullptr;
    /// The growth motion with the park's size lists.
    const game::AnimalRoomScalerSettings* Scaler = nullptr;
    /// The size buy places are offered from this target on.
    game::GameTargetType SizeShowBefore = game::GameTargetType::None;
    game::GameTargetType SettleTarget = game::GameTargetType::SettleToFoxRoom;
};

engine::Template RoomTemplate(const RoomKindContent& room, const RoomTemplateContext& context);

} // namespace content
