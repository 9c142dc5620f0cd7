/*
 * Stores a collider and a size, and applies the size whenever the component is enabled.
 */
#include "game/BuildingCode/AnimalRoomCode/RoomZoneFitter.h"

#include "engine/physics/BoxCollider.h"

namespace game {

void RoomZoneFitter::SetReferences(const References& references) {
    _zone.Reset(references.Zone);
    _size = references.Size;
}

void RoomZoneFitter::OnEnable() {
    engine::BoxCollider* zone = _zone.Get();
    if (!zone) return;
    zone->Size = _size;
    // Raised by half its height: a size.y of 3 gives a centre of 1.5, so the box spans 0 to 3.
    zone->Center = {0, _size.y * 0.5f, 0};
}

} // namespace game
