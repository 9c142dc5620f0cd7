#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Animals/IAnimalRooms.h"
#include "game/BuildingCode/AnimalRoomCode/IRoomHost.h"

#include <vector>

namespace game {

class AnimalRoom;
class BuildingRoom;
class Cashier;
class NavMeshService;
class RoomsProgressController;
struct AnimalRoomsInteractionData;

/// The zoo building: its animal rooms in order of creation, its wings and its cashier desk. Rooms are
/// added by the rooms progress controller; the building rebuilds the walkable area when a room has
/// appeared or grown, and announces when all saved rooms are up.
class Building : public engine::Component, public IAnimalRooms, public IRoomHost {
public:
    std::vector<engine::Ref<AnimalRoom>> Rooms;
    std::vector<engine::Ref<BuildingRoom>> BuildingRooms;
    /// The park's main pay desk, where customers and room-less watchers pay.
    engine::Ref<game::Cashier> Cashier;

    // Set up by the park before the object wakes.
    engine::Ref<RoomsProgressController> _roomsProgressController;
    const AnimalRoomsInteractionData* _roomsInteractionData = nullptr;

    /// Raised once the saved rooms are up and the navigation mesh has been rebuilt.
    engine::Event<> Initialized;
    /// Raised when a room has joined the building (bought now, or rebuilt from the saves).
    engine::Event<AnimalRoom&> RoomAdded;
    /// Raised whenever a room's settler settles an animal from a leader.
    engine::Event<AnimalRoom&> AnimalSettled;

    bool IsInitialized() const { return _initialized; }

    /// Appends the room and passes on the animals its settler settles. Called by the controller only.
    void AddRoom(AnimalRoom& room);
    /// Rebuilds the navigation mesh.
    void ReBake() override;
    /// The first room of that kind, or nullptr.
    AnimalRoom* FindRoom(AnimalRoomType roomType) const;
    bool HasWatchingRooms() const;
    std::vector<AnimalRoom*> WatchingRooms() const;

    // What the animal spawners ask of the rooms.
    engine::Event<>& RoomsInitialized() override { return Initialized; }
    engine::Event<AnimalRoomType>& AnimalSettledInRoom() override { return _settledInRoom; }
    std::optional<AnimalRoomType> FindRoomFor(AnimalType type) const override;
    bool IsRoomFull(AnimalRoomType room) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRoomsInitialized();

    NavMeshService* _navMeshService = nullptr;
    engine::Event<AnimalRoomType> _settledInRoom;
    std::vector<std::pair<engine::Ref<AnimalRoom>, engine::EventToken>> _settlerTokens;
    engine::EventToken _controllerInitialized;
    bool _initialized = false;
};

} // namespace game
