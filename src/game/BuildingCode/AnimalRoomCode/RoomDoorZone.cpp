/*
 * Listens to the door's trigger and notifies a visitor on its first entry only.
 */
#include "game/BuildingCode/AnimalRoomCode/RoomDoorZone.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Logic/TriggerListener.h"

namespace game {

void RoomDoorZone::OnEnable() {
    if (!_zone) return;
    _entered = _zone->Entered.Subscribe([](engine::Collider& body) {
        IRoomDoorVisitor* visitor = body.Owner().GetComponent<IRoomDoorVisitor>();
        if (!visitor || visitor->EnteredRoom) return;
        // Set before the callback, so an entry triggered from inside OnRoomEnter() is not reported
        // a second time.
        visitor->EnteredRoom = true;
        visitor->OnRoomEnter();
    });
}

void RoomDoorZone::OnDisable() {
    if (_zone) _zone->Entered.Unsubscribe(_entered);
}

} // namespace game
