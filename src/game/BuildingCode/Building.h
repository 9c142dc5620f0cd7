#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class AnimalRoom;
class BuildingRoom;
class NavMeshService;

/// The zoo building: its animal rooms in order of creation, its wings and (later) its cashier desk.
/// Rooms are added by the rooms progress controller; the building rebuilds the walkable area when a room
/// has appeared or grown, and announces when all saved rooms are up.
class Building : public engine::Component {
public:
    std::vector<engine::Ref<AnimalRoom>> Rooms;
    std::vector<engine::Ref<BuildingRoom>> BuildingRooms;

    /// Raised once the saved rooms are up and the navigation mesh has been rebuilt.
    engine::Event<> Initialized;
    /// Raised whenever a room's settler settles an animal from a leader.
    engine::Event<AnimalRoom&> AnimalSettled;

    void AddRoom(AnimalRoom& room);
    /// Rebuilds the navigation mesh.
    void ReBake();
    /// The first room of that kind, or nullptr.
    AnimalRoom* FindRoom(int roomType) const;
    /// Called by the rooms progress controller once its saved rooms have started.
    void OnRoomsInitialized();

    void Awake() override;

private:
    NavMeshService* _navMeshService = nullptr;
};

} // namespace game
