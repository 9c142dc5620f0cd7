/*
 * Holds a point's occupancy and facing, and announces releases and moves.
 */
#include "game/Points/Point.h"

#include "engine/core/Transform.h"

namespace game {

engine::Vector3 Point::Position() const {
    return GetTransform().Position();
}

void Point::Take() {
    _available = false;
}

void Point::SetTargetRotation(const engine::Quaternion& rotation) {
    _targetQuaternionRotation = rotation;
}

void Point::Release() {
    _available = true;
    // Raised after the flag is set, so a handler can take the point again at once.
    Released.Raise(*this);
}

void Point::OnPositionChange() {
    PositionChanged.Raise();
}

} // namespace game
