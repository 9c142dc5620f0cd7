#pragma once

#include "engine/core/Event.h"
#include "game/Units/InventorySettings.h"

#include <vector>

namespace game {

struct InventorySizeData {
    int Size = 1;
    int Cost = 0;
};

/// The keeper's stack capacity by size and price. Complete, but the menu does not offer it: the stack
/// keeps the capacity its settings are authored with, and nothing of it is saved.
class HeroInventoryCostData {
public:
    static constexpr const char* SaveKey = "HeroInventoryCostData";

    int CurrentSize = 1;
    int StartSize = 1;
    std::vector<InventorySizeData> Data;
    game::InventorySettings* InventorySettings = nullptr;
    engine::Event<> Changed;

    bool IsMaxSize() const { return !Data.empty() && CurrentSize == Data.back().Size; }
    int GetNextSizeCost() const {
        for (const auto& d : Data)
            if (d.Size == CurrentSize + 1) return d.Cost;
        return 0;
    }
    void SetSize(int size) {
        CurrentSize = size;
        if (InventorySettings) InventorySettings->SetNewSize(size);
        Changed.Raise();
    }
    void IncreaseSize() { SetSize(CurrentSize + 1); }
    void ResetProgress() { SetSize(StartSize); }
};

} // namespace game
