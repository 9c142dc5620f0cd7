#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

/// The ride model that runs back to its stand on its own after a ride ends. It raises MoveCompleted when
/// it has arrived (or given up because no path leads back).
class IReturnTransport {
public:
    virtual ~IReturnTransport() = default;
    /// Detaches into the world with `startRotation` and runs to `targetPosition`.
    virtual void SetMoveTarget(const engine::Vector3& targetPosition,
                               const engine::Quaternion& startRotation) = 0;

    engine::Event<> MoveCompleted;
};

} // namespace game
