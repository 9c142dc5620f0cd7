#include "game/Units/AI/GlobalStates/MoveToDestroyPointState.h"

#include "game/Units/AI/UnitAI.h"

namespace game {

void MoveToDestroyPointState::Enter() {
    _unit.SetDestroyable();
    _unit.MoveTo(_destroyPosition);
}

void MoveToDestroyPointState::OnMoveComplete(const engine::Vector3& reachedPosition) {
    // Through the unit's own removal, so a customer reports it (its spawner's count drops) and takes its
    // led animal along, as it does in a destroyer zone.
    if (SameXZ(reachedPosition, _destroyPosition)) _unit.Destroy();
}

} // namespace game
