#pragma once

#include "engine/core/Event.h"

namespace game {

/// Capacity and spacing of a stack on a unit's back; shared by every stack that points to it, and
/// raised in capacity by the keeper's upgrade.
struct InventorySettings {
    int Size = 3;      ///< how many items the stack holds
    float Gap = 0.05f; ///< local vertical space between two stacked items

    /// Raised after Size has changed (SetNewSize and capacity upgrades).
    engine::Event<> SizeChanged;

    void SetNewSize(int newSize) {
        Size = newSize;
        SizeChanged.Raise();
    }
};

} // namespace game
