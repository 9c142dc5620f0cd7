#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Points/Point.h"

#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class ICashStorage;

/// A cash bundle laid on its slot; the pair is what the cashier keeps until the bundle flies away (and
/// releases the slot).
using SpawnedCash = std::pair<engine::Ref<engine::Transform>, engine::Ref<Point>>;

/// Lays cash bundles on the free slots of the cash storage on the same object.
class CashSpawner : public engine::Component {
public:
    /// The bundle template; the caller keeps it alive as long as the spawner.
    void SetTemplate(const engine::Template& bundle) { _template = &bundle; }

    /// Up to `amount` bundles, fewer when the storage runs out of slots (none when it is full).
    std::vector<SpawnedCash> Spawn(int amount);

    void Awake() override;

protected:
    /// One bundle on the first free slot, which it takes.
    virtual SpawnedCash SpawnCash() = 0;
    /// Takes the first free slot and puts a new bundle at its origin; nullptr without a free slot.
    engine::Transform* PlaceOnFreeSlot(Point*& slot);

private:
    const engine::Template* _template = nullptr;
    engine::Ref<ICashStorage> _storage;
};

/// Bundles lie turned by a fixed local rotation on their slots.
class DefaultCashSpawner final : public CashSpawner {
public:
    engine::Vector3 _templateRotation{0}; ///< Euler degrees, relative to the slot

protected:
    SpawnedCash SpawnCash() override;
};

/// Bundles face the way their slot's circle runs.
class CircleCashSpawner final : public CashSpawner {
protected:
    SpawnedCash SpawnCash() override;
};

} // namespace game
