/*
 * Switches a room between two sets of objects: the closed set until an animal is settled, the
 * opened set afterwards. The choice is made once in Start() from the save, then changed by the
 * settler's event.
 */
#include "game/BuildingCode/AnimalRoomCode/UnknownAnimalRoomVisualizer.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/ISaveStore.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"

namespace game {

void UnknownAnimalRoomVisualizer::Start() {
    // Only the key's existence counts; the stored value is not read.
    if (_store && _store->Exists(SaveKey)) {
        ShowNormal();
        return;
    }
    ShowUnknown();
    AnimalRoom* room = _animalRoom.Get();
    if (!room || !room->Settler) return;
    _settled = room->Settler->AnimalSettled.Subscribe([this](AnimalRoom&) {
        if (_store) _store->Save(SaveKey, true);
        ShowNormal();
    });
    _subscribed = true;
}

void UnknownAnimalRoomVisualizer::ShowNormal() {
    // An unset state counts as not normal, so the first call goes through and later settles change
    // nothing.
    if (_isNormalIcon.value_or(false)) return;
    _isNormalIcon = true;
    for (auto& o : _closedUniqObjs)
        if (o) o->SetActive(false);
    for (auto& o : _openedUniqObjs)
        if (o) o->SetActive(true);
}

void UnknownAnimalRoomVisualizer::ShowUnknown() {
    if (_isNormalIcon.value_or(false)) return; // a room never goes back
    _isNormalIcon = false;
    for (auto& o : _openedUniqObjs)
        if (o) o->SetActive(false);
    for (auto& o : _closedUniqObjs)
        if (o) o->SetActive(true);
}

void UnknownAnimalRoomVisualizer::OnDestroy() {
    // Still false when Start() found the save or had no settler to listen to.
    if (!_subscribed) return;
    if (AnimalRoom* room = _animalRoom.Get())
        if (room->Settler) room->Settler->AnimalSettled.Unsubscribe(_settled);
}

} // namespace game
