#pragma once

#include "game/Extensions/Range.h"

namespace game {

struct ButterflySettings {
    float MinMoveDistance = 2.0f;          ///< least distance of a new destination
    Range ChangePositionDelay{1.0f, 2.0f}; ///< seconds between destinations (Min to Max + 1)
};

/// What drops the reward of a caught butterfly (the money code's dropper implements it).
class IRewardDropper {
public:
    virtual ~IRewardDropper() = default;
    virtual void Drop() = 0;
};

} // namespace game
