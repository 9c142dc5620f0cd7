#pragma once

#include "engine/core/Event.h"

namespace game {

/// Global switch between the units' default models (FirstStyle) and their second models.
struct ModelsStyleSettings {
    bool FirstStyle = true;
    engine::Event<> Changed;

    /// Flips the style, then raises Changed.
    void ChangeModelsStyle() {
        FirstStyle = !FirstStyle;
        Changed.Raise();
    }
};

} // namespace game
