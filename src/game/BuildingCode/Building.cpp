/*
 * Keeps the list of animal rooms and answers lookups by walking it from the oldest room on.
 * AddRoom takes a room in and relays its settler's event through two events of the building, so
 * listeners need not know the single rooms. Once the rooms progress controller reports that it is
 * done, the navigation mesh is rebuilt first and Initialized goes out after it.
 */
#include "game/BuildingCode/Building.h"

#include "game/Animals/AnimalData.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/RoomsProgressController.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"

#include <algorithm>

namespace game {

void Building::Awake() {
    _navMeshService = ServiceLocator::Get<NavMeshService>();
}

void Building::OnEnable() {
    if (_roomsProgressController)
        _controllerInitialized =
            _roomsProgressController->Initialized.Subscribe([this] { OnRoomsInitialized(); });
}

void Building::OnDisable() {
    if (_roomsProgressController) _roomsProgressController->Initialized.Unsubscribe(_controllerInitialized);
}

// The room is in Rooms before RoomAdded goes out, so a handler that calls FindRoom already gets
// it. A room without a settler is listed and announced but has nothing to relay.
void Building::AddRoom(AnimalRoom& room) {
    Rooms.emplace_back(room);
    RoomAdded.Raise(room);
    if (!room.Settler) return;
    engine::EventToken token = room.Settler->AnimalSettled.Subscribe([this](AnimalRoom& r) {
        AnimalSettled.Raise(r);
        _settledInRoom.Raise(r.RoomType);
    });
    _settlerTokens.emplace_back(engine::Ref<AnimalRoom>(room), token);
}

// The settler subscriptions last from AddRoom until here, so disabling the building does not stop
// the relay. A room or settler may be gone by now, hence the checks.
void Building::OnDestroy() {
    for (auto& [room, token] : _settlerTokens)
        if (room && room->Settler) room->Settler->AnimalSettled.Unsubscribe(token);
    _settlerTokens.clear();
}

void Building::ReBake() {
    if (_navMeshService) _navMeshService->ReBake();
}

AnimalRoom* Building::FindRoom(AnimalRoomType roomType) const {
    for (const auto& r : Rooms)
        if (r && r->RoomType == roomType) return r.Get();
    return nullptr;
}

bool Building::HasWatchingRooms() const {
    return !WatchingRooms().empty();
}

std::vector<AnimalRoom*> Building::WatchingRooms() const {
    std::vector<AnimalRoom*> out;
    if (!_roomsInteractionData) return out;
    for (const auto& r : Rooms)
        if (r && _roomsInteractionData->IsWatchingRoom(r->RoomType)) out.push_back(r.Get());
    return out;
}

std::optional<AnimalRoomType> Building::FindRoomFor(AnimalType type) const {
    for (const auto& r : Rooms)
        if (r && std::find(r->SettleAnimalTypes.begin(), r->SettleAnimalTypes.end(), type) !=
                     r->SettleAnimalTypes.end())
            return r->RoomType;
    return std::nullopt;
}

// A kind without a room gives false, just like a room with space left.
bool Building::IsRoomFull(AnimalRoomType room) const {
    const AnimalRoom* r = FindRoom(room);
    return r && r->IsFull();
}

void Building::OnRoomsInitialized() {
    // The park's first walkable area is built here, with every saved room standing in it.
    ReBake();
    // Set before the event, so a handler that asks IsInitialized gets true.
    _initialized = true;
    Initialized.Raise();
}

} // namespace game
