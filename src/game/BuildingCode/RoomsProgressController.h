#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/AnimalType.h"

#include <vector>

namespace game {

class AnimalRoom;
class Building;
class GameLoop;
class OpenedAnimalsData;
class RoomBuyPlace;
class RoomSizeTypeToGameTargetData;
class RoomTypeToGameTargetData;
struct AnimalTypeToRoomTypeData;
struct RoomBuyPlacesData;
struct RoomsData;

/// Creates the animal rooms as the game reaches them: one room per room kind, as soon as one of its
/// animal kinds is opened (at start for every kind the save opened, later whenever a room is bought),
/// and the buy place of the room whose buying target is current. Reports once every room re-created
/// from the save has started.
class RoomsProgressController : public engine::Component {
public:
    // Set up by the park before the object wakes.
    engine::Ref<Building> _building;
    OpenedAnimalsData* _openedAnimalsData = nullptr;
    const RoomsData* _roomsData = nullptr;
    const RoomBuyPlacesData* _roomBuyPlacesData = nullptr;
    const AnimalTypeToRoomTypeData* _animalTypeToRoomTypeData = nullptr;
    const RoomTypeToGameTargetData* _roomTypeToGameTargetData = nullptr;
    const RoomSizeTypeToGameTargetData* _roomSizeTypeToGameTargetData = nullptr;
    GameLoop* _gameLoop = nullptr;

    engine::Event<> Initialized;
    bool IsInitialized() const { return _initialized; }
    /// The buy places it has made that still stand.
    std::vector<RoomBuyPlace*> BuyPlaces() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void TryCreateRoom(AnimalType kind, bool fromSaves);
    bool TryFinishInitialization();
    void TryCreateRoomBuyPlace();

    std::vector<engine::Ref<AnimalRoom>> _rooms;
    std::vector<std::pair<engine::Ref<AnimalRoom>, engine::EventToken>> _waiting;
    std::vector<engine::Ref<RoomBuyPlace>> _buyPlaces;
    engine::EventToken _opened, _newTarget;
    bool _initialized = false;
};

} // namespace game
