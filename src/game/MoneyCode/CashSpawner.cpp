/*
 * Fills free slots of the storage beside it with cash bundles. Spawn checks for room before each
 * bundle, PlaceOnFreeSlot does the shared work of taking a slot and instantiating under it, and
 * each subclass's SpawnCash then sets the rotation and pairs the bundle with its slot.
 */
#include "game/MoneyCode/CashSpawner.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Storage/ICashStorage.h"

namespace game {

void CashSpawner::Awake() {
    _storage.Reset(GetComponent<ICashStorage>());
}

std::vector<SpawnedCash> CashSpawner::Spawn(int amount) {
    std::vector<SpawnedCash> placed;
    ICashStorage* storage = _storage.Get();
    if (!storage) return placed;
    for (int i = 0; i < amount; ++i) {
        if (!storage->CanStoreNew()) break;
        placed.push_back(SpawnCash());
    }
    return placed;
}

engine::Transform* CashSpawner::PlaceOnFreeSlot(Point*& slot) {
    ICashStorage* storage = _storage.Get();
    slot = storage ? storage->GetAvailablePoint() : nullptr;
    if (!slot) return nullptr;
    ZOO_ASSERT(_template != nullptr, "a cash spawner without a bundle template");
    // Taken at once, so the next bundle of the same Spawn call gets another slot.
    slot->Take();
    engine::SceneObject& bundle = GetWorld().InstantiateUnder(*_template, slot->GetTransform());
    bundle.GetTransform().SetLocalPosition(engine::Vector3(0));
    return &bundle.GetTransform();
}

SpawnedCash DefaultCashSpawner::SpawnCash() {
    Point* slot = nullptr;
    engine::Transform* bundle = PlaceOnFreeSlot(slot);
    if (!bundle) return {};
    // Local rotation, so the bundle also turns with its slot.
    bundle->SetLocalRotation(engine::EulerToQuaternion(_templateRotation));
    return {engine::Ref<engine::Transform>(*bundle), engine::Ref<Point>(*slot)};
}

SpawnedCash CircleCashSpawner::SpawnCash() {
    Point* slot = nullptr;
    engine::Transform* bundle = PlaceOnFreeSlot(slot);
    if (!bundle) return {};
    // World rotation, unlike in DefaultCashSpawner: the slot's value replaces whatever the parent
    // would add.
    bundle->SetRotation(slot->TargetQuaternionRotation());
    return {engine::Ref<engine::Transform>(*bundle), engine::Ref<Point>(*slot)};
}

} // namespace game
