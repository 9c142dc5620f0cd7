#pragma once

#include "engine/core/Event.h"

namespace game {

/// The uniform scale of the keeper's catch ring; the ring's scaler follows Changed.
struct HeroCatchZoneSettings {
    float Scale = 1.0f;
    engine::Event<> Changed;

    void SetScale(float scale) {
        Scale = scale;
        Changed.Raise();
    }
};

} // namespace game
