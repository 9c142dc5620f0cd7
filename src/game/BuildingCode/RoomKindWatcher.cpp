/*
 * Finds a room whether it came before or after enabling: later ones arrive through RoomAdded,
 * earlier ones by a walk over Rooms, and both pass through Consider.
 */
#include "game/BuildingCode/RoomKindWatcher.h"

#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"

namespace game {

void RoomKindWatcher::SetReferences(References references) {
    _building.Reset(references.Building);
    _roomType = references.RoomType;
    _onFound = std::move(references.Found);
}

void RoomKindWatcher::OnEnable() {
    if (auto* b = _building.Get())
        _added = b->RoomAdded.Subscribe([this](AnimalRoom& room) { Consider(room); });
    if (auto* b = _building.Get())
        for (auto& room : b->Rooms)
            if (room) Consider(*room);
}

void RoomKindWatcher::OnDisable() {
    if (auto* b = _building.Get()) b->RoomAdded.Unsubscribe(_added);
}

void RoomKindWatcher::Consider(AnimalRoom& room) {
    if (_found || room.RoomType != _roomType) return;
    // Set before the callback, so a matching room added from inside it causes no second call.
    _found = true;
    if (_onFound) _onFound(room);
}

} // namespace game
