/*
 * Turns opened animal kinds into rooms and the current game target into a buy place. Start first
 * creates the rooms of the kinds already opened, then waits until each of them is initialized
 * before it raises Initialized. Kinds opened later come in through NewAnimalOpened and are not
 * waited for. Rooms are handed to the building, which also serves as the record of the room kinds
 * that already exist.
 */
#include "game/BuildingCode/RoomsProgressController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/BuildingCode/Data/AnimalTypeToRoomTypeData.h"
#include "game/BuildingCode/Data/RoomsData.h"
#include "game/BuyCode/RoomBuyPlace.h"
#include "game/BuyCode/RoomSizeBuyPlace.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/GameLoopCode/TypeTranslators/RoomSizeTypeToGameTargetData.h"
#include "game/GameLoopCode/TypeTranslators/RoomTypeToGameTargetData.h"
#include "game/Types/OpenedAnimalsData.h"

namespace game {

void RoomsProgressController::OnEnable() {
    if (_openedAnimalsData)
        _opened = _openedAnimalsData->NewAnimalOpened.Subscribe(
            [this](AnimalType kind) { TryCreateRoom(kind, false); });
    // The event's argument is ignored: TryCreateRoomBuyPlace reads CurrentTargetType from the game
    // loop itself, so Start can call it too.
    if (_gameLoop)
        _newTarget = _gameLoop->NewTargetSet.Subscribe([this](GameTargetType) { TryCreateRoomBuyPlace(); });
}

void RoomsProgressController::OnDisable() {
    if (_openedAnimalsData) _openedAnimalsData->NewAnimalOpened.Unsubscribe(_opened);
    if (_gameLoop) _gameLoop->NewTargetSet.Unsubscribe(_newTarget);
}

void RoomsProgressController::Start() {
    if (_openedAnimalsData) {
        // Walks a copy, so a change to the opened list while rooms are being created cannot upset
        // the loop.
        const std::vector<AnimalType> opened = _openedAnimalsData->Animals;
        for (AnimalType kind : opened)
            TryCreateRoom(kind, true);
    }
    // With no saved rooms, or with all of them ready, this finishes at once. Otherwise every room
    // still starting gets a handler. With three rooms of which one is ready, two are waited for:
    // the first to report finds the other unready, and the second completes the set.
    if (!TryFinishInitialization()) {
        for (auto& room : _rooms) {
            if (!room || room->IsInitialized) continue;
            AnimalRoom* r = room.Get();
            engine::EventToken token = r->Initialized.Subscribe([this, r](AnimalRoom&) {
                for (auto it = _waiting.begin(); it != _waiting.end(); ++it)
                    if (it->first.Get() == r) {
                        r->Initialized.Unsubscribe(it->second);
                        _waiting.erase(it);
                        // The erase has made the iterator invalid, so the loop must end here.
                        break;
                    }
                TryFinishInitialization();
            });
            _waiting.emplace_back(engine::Ref<AnimalRoom>(r), token);
        }
    }
    // A target that is already current gets its buy place here, without waiting for the next
    // NewTargetSet.
    TryCreateRoomBuyPlace();
}

// Creates the room for an animal kind unless its room kind already stands. If two animal kinds
// share a room kind, the first creates the room and the second returns at the FindRoom check.
// HasRoomData is asked before GetRoomData because the latter asserts on a kind without a record.
void RoomsProgressController::TryCreateRoom(AnimalType kind, bool fromSaves) {
    Building* building = _building.Get();
    if (!building || !_roomsData || !_animalTypeToRoomTypeData) return;
    const std::optional<AnimalRoomType> roomType = _animalTypeToRoomTypeData->GetRoomType(kind);
    if (!roomType || building->FindRoom(*roomType) || !_roomsData->HasRoomData(*roomType)) return;
    const RoomData& data = _roomsData->GetRoomData(*roomType);
    engine::SceneObject& object = Owner().GetWorld().InstantiateUnder(data.Template, GetTransform());
    object.GetTransform().SetLocalPosition(data.SpawnPosition);
    object.GetTransform().SetLocalEulerAngles(data.SpawnRotation);
    AnimalRoom* room = object.GetComponent<AnimalRoom>();
    if (!room) return;
    // The size buy place gets its target type before AddRoom, so RoomAdded handlers already see
    // the right one.
    if (room->RoomSizeBuyPlace && room->RoomSizeBuyPlace->GameTarget && _roomSizeTypeToGameTargetData)
        room->RoomSizeBuyPlace->GameTarget->SetTargetType(
            _roomSizeTypeToGameTargetData->GetGameTargetType(*roomType));
    building->AddRoom(*room);
    // A room opened during play rebuilds the navigation mesh through its callback, which holds a
    // Ref and does nothing if the building is gone. Saved rooms pass no callback: they go into
    // _rooms, and the building rebuilds once for all of them when Initialized is raised.
    if (!fromSaves) {
        engine::Ref<Building> b(building);
        room->Init(false, *building, [b] {
            if (b) b->ReBake();
        });
    } else {
        room->Init(true, *building, {});
        _rooms.emplace_back(*room);
    }
}

// Returns true just for the call that completes the start. An empty list counts as complete, and a
// room that has since been destroyed does not block it.
bool RoomsProgressController::TryFinishInitialization() {
    if (_initialized) return false;
    for (const auto& room : _rooms)
        if (room && !room->IsInitialized) return false;
    _initialized = true;
    Initialized.Raise();
    return true;
}

void RoomsProgressController::TryCreateRoomBuyPlace() {
    if (!_gameLoop || !_roomTypeToGameTargetData || !_roomBuyPlacesData || !_roomsData) return;
    const GameTargetType current = _gameLoop->CurrentTargetType;
    // Many targets may have nothing to do with rooms, and GetRoomType is asked only after this
    // check.
    if (!_roomTypeToGameTargetData->HasRoomWithGameTargetType(current)) return;
    const AnimalRoomType roomType = _roomTypeToGameTargetData->GetRoomType(current);
    const RoomBuyPlaceData* buy = _roomBuyPlacesData->GetBuyPlaceData(roomType);
    if (!buy || !_roomsData->HasRoomData(roomType)) return;
    const RoomData& room = _roomsData->GetRoomData(roomType);
    engine::SceneObject& object = Owner().GetWorld().InstantiateUnder(buy->Template, GetTransform());
    // A unique position replaces the room's own spot, but the rotation is taken from the room's
    // record in both cases.
    object.GetTransform().SetLocalPosition(buy->HasUniqueSpawnPosition ? buy->SpawnPosition
                                                                       : room.SpawnPosition);
    object.GetTransform().SetLocalEulerAngles(room.SpawnRotation);
    RoomBuyPlace* place = object.GetComponent<RoomBuyPlace>();
    if (!place) return;
    place->Init(roomType, buy->Cost);
    if (place->GameTarget)
        place->GameTarget->SetTargetType(_roomTypeToGameTargetData->GetGameTargetType(roomType));
    _buyPlaces.emplace_back(*place);
}

std::vector<RoomBuyPlace*> RoomsProgressController::BuyPlaces() const {
    std::vector<RoomBuyPlace*> out;
    for (const auto& p : _buyPlaces)
        if (p) out.push_back(p.Get());
    return out;
}

} // namespace game
