#pragma once

#include "game/Storage/ICashStorage.h"
#include "game/Storage/StorageBase.h"

namespace game {

/// The cash pile beside a desk: bundles in rows, columns and floors.
class CashStorage final : public StorageBase, public ICashStorage {
public:
    bool CanStoreNew() const override { return AnyAvailable(); }
    Point* GetAvailablePoint() const override { return FirstAvailable(); }
};

} // namespace game
