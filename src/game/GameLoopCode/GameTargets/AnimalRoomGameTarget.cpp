/*
 * Tries to pass the target when the room's settler reports a settled animal, while the component
 * is enabled.
 */
#include "game/GameLoopCode/GameTargets/AnimalRoomGameTarget.h"

#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"

namespace game {

void AnimalRoomGameTarget::OnEnable() {
    // The base call subscribes to NewTargetSet, through which the target learns that its turn has
    // come.
    GameTarget::OnEnable();
    if (_animalRoom && _animalRoom->Settler)
        _settled = _animalRoom->Settler->AnimalSettled.Subscribe([this](AnimalRoom&) { SetNextTarget(); });
}

void AnimalRoomGameTarget::OnDisable() {
    GameTarget::OnDisable();
    if (_animalRoom && _animalRoom->Settler) _animalRoom->Settler->AnimalSettled.Unsubscribe(_settled);
}

} // namespace game
