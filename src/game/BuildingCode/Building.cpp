#include "game/BuildingCode/Building.h"

#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"

namespace game {

void Building::Awake() {
    _navMeshService = ServiceLocator::Get<NavMeshService>();
}

void Building::AddRoom(AnimalRoom& room) {
    Rooms.emplace_back(room);
}

void Building::ReBake() {
    if (_navMeshService) _navMeshService->ReBake();
}

AnimalRoom* Building::FindRoom(int roomType) const {
    for (const auto& r : Rooms)
        if (r && static_cast<int>(r->RoomType) == roomType) return r.Get();
    return nullptr;
}

void Building::OnRoomsInitialized() {
    ReBake();
    Initialized.Raise();
}

} // namespace game
