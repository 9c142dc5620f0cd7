#pragma once

#include "engine/core/Math.h"

namespace game {

/// One state of a unit's state machine. A state object lives as long as its unit and is entered and left
/// many times; it subscribes to what it needs in Enter and lets go of it in Exit.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    /// The state's per-frame step while it is active.
    virtual void Update() = 0;
    /// The unit arrived where it was last sent; `reachedPosition` is that target (x, z of the
    /// destination, the unit's height when the move was ordered).
    virtual void OnMoveComplete(const engine::Vector3& reachedPosition) = 0;
    virtual void Exit() = 0;
};

} // namespace game
