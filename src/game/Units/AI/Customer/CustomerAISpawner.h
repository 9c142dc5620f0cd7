#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/GameTargetType.h"
#include "game/Units/AI/VisitorSpawner.h"

#include <vector>

namespace game {

class AnimalRoom;
class CustomerAI;

/// Brings customers into the zoo: a first wave for the sale rooms that hold animals once the building
/// is ready, a trickle toward rooms with free queue places after the tutorial has shown the first
/// customer, and that hurried first customer itself.
class CustomerAISpawner : public VisitorSpawner {
public:
    /// The customers made here that have not reported Destroyed.
    const std::vector<engine::Ref<CustomerAI>>& Customers() const { return _customers; }
    /// Rooms x UnitsPerRoom, clamped to 0 ... MaxUnitsNumber.
    int CustomerLimit() const;

    /// Creates one customer for `room` (the hurried tutorial one with `special`).
    CustomerAI* Spawn(AnimalRoom& room, bool special);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnSpawn() override;

private:
    bool IsSaleRoom(const AnimalRoom& room) const;
    AnimalRoom* FirstSaleRoom() const;
    void SpawnSpecial();
    void OnBuildingInitialized();
    void OnNewTarget(GameTargetType type);
    void OnCustomerDestroyed(CustomerAI& customer);
    engine::Routine FirstWave();

    std::vector<engine::Ref<CustomerAI>> _customers;
    std::vector<std::pair<engine::Ref<CustomerAI>, engine::EventToken>> _subscriptions;
    engine::Ref<CustomerAI> _special;
    bool _started = false;
    engine::EventToken _initializedToken, _targetToken;
};

} // namespace game
