#pragma once

#include "engine/core/Event.h"

namespace game {

/// How many followers a leader may have and how fast they walk. Shared by the leaders that point to it;
/// the catch-amount upgrade writes AnimalsAmount.
struct LeaderSettings {
    int AnimalsAmount = 3;
    float FollowSpeed = 5.0f; ///< world units per second
    engine::Event<> AmountChanged;

    void SetNewAmount(int amount) {
        AnimalsAmount = amount;
        AmountChanged.Raise();
    }
};

} // namespace game
