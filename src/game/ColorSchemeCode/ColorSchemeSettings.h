#pragma once

#include "engine/core/Event.h"

namespace game {

/// Global switch between the two colour schemes of materials.
struct ColorSchemeSettings {
    bool FirstColorScheme = true;
    engine::Event<> Changed;

    /// Flips the scheme, then raises Changed.
    void ChangeColorScheme() {
        FirstColorScheme = !FirstColorScheme;
        Changed.Raise();
    }
};

} // namespace game
