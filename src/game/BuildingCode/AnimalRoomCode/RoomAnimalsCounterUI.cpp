/*
 * Keeps a room's "animals/size" text current by listening to the room and its scaler while
 * enabled.
 */
#include "game/BuildingCode/AnimalRoomCode/RoomAnimalsCounterUI.h"

#include "engine/ui/Text.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"

#include <fmt/format.h>

namespace game {

void RoomAnimalsCounterUI::OnEnable() {
    AnimalRoom* room = _room.Get();
    if (!room) return;
    _initialized = room->Initialized.Subscribe(
        [this](AnimalRoom& r) { Show(r.Count(), r.Scaler ? r.Scaler->Size : 0); });
    // This event carries only the amount, so the size is read from the scaler when it fires;
    // without a scaler three animals show as "3/0".
    _amountChanged = room->AmountChanged.Subscribe([this](int amount) {
        AnimalRoom* r = _room.Get();
        Show(amount, r && r->Scaler ? r->Scaler->Size : 0);
    });
    if (room->Scaler)
        _sizeChanged =
            room->Scaler->SizeChanged.Subscribe([this](int amount, int size) { Show(amount, size); });
    // A room initialized before this point will not announce it again for this listener, so the
    // text is filled in directly.
    if (room->IsInitialized) Show(room->Count(), room->Scaler ? room->Scaler->Size : 0);
}

void RoomAnimalsCounterUI::OnDisable() {
    AnimalRoom* room = _room.Get();
    if (!room) return;
    room->Initialized.Unsubscribe(_initialized);
    room->AmountChanged.Unsubscribe(_amountChanged);
    if (room->Scaler) room->Scaler->SizeChanged.Unsubscribe(_sizeChanged);
}

void RoomAnimalsCounterUI::Show(int amount, int size) {
    if (_field) _field->SetText(fmt::format("{}/{}", amount, size));
}

} // namespace game
