/*
 * Fills a meadow with butterflies, one per spawn tick, up to MaxAmount. Spawning waits until the
 * nav mesh is ready, then the base class calls OnSpawn, which takes a free point, instantiates the
 * template there and hands bounds and point to the butterfly. Each living butterfly is held with
 * its event token, so a catch removes its entry and makes room for the next tick.
 */
#include "game/Animals/ButterfliesSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/Animals/Butterfly.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"

#include <algorithm>

namespace game {

void ButterfliesSpawner::SetReferences(References references) {
    _refs = std::move(references);
    _animalsMoveZone.Reset(_refs.AnimalsMoveZone);
    _spawnPointsStorage.Reset(_refs.SpawnPoints);
}

std::vector<Butterfly*> ButterfliesSpawner::Butterflies() const {
    std::vector<Butterfly*> out;
    for (const auto& [b, token] : _butterflies)
        if (b) out.push_back(b.Get());
    return out;
}

void ButterfliesSpawner::Awake() {
    _navMeshService.Reset(ServiceLocator::Get<NavMeshService>());
}

// Begins at once when there is no nav service or it is already initialized; otherwise it waits for
// the event. The _started flag keeps a repeated event from starting a second spawn loop.
void ButterfliesSpawner::Start() {
    auto begin = [this] {
        if (_started) return;
        _started = true;
        StartSpawning(_refs.SpawnDelay, false);
    };
    if (!_navMeshService || _navMeshService->IsInitialized()) {
        begin();
        return;
    }
    _navInitialized = _navMeshService->Initialized.Subscribe(begin);
}

void ButterfliesSpawner::OnDestroy() {
    if (_navMeshService) _navMeshService->Initialized.Unsubscribe(_navInitialized);
    for (auto& [b, token] : _butterflies)
        if (b) b->Destroyed.Unsubscribe(token);
    _butterflies.clear();
}

void ButterfliesSpawner::OnSpawn() {
    // Butterflies that went without raising Destroyed leave empty refs; dropped here, they no
    // longer count towards MaxAmount.
    std::erase_if(_butterflies, [](const auto& entry) { return !entry.first; });
    if (static_cast<int>(_butterflies.size()) >= _refs.MaxAmount) return;
    if (!_spawnPointsStorage || !_spawnPointsStorage->HasAvailable() || !_refs.ButterflyTemplate) return;
    Point* place = _spawnPointsStorage->GetRandomPoint();
    if (!place) return;
    place->Take();
    engine::SceneObject& object = GetWorld().Instantiate(_refs.ButterflyTemplate, place->Position(),
                                                         engine::IdentityRotation(), &place->GetTransform());
    auto* butterfly = object.GetComponent<Butterfly>();
    // A template without a Butterfly must not keep the place taken, so both steps are undone.
    if (!butterfly) {
        place->Release();
        object.Destroy();
        return;
    }
    const engine::Bounds meadow = _animalsMoveZone ? _animalsMoveZone->Bounds() : engine::Bounds{};
    butterfly->Initialize(meadow, *place);
    ++_placed;
    // The entry is looked up by address because erasing shifts positions. The butterfly frees its
    // own point, so only the bookkeeping is done here.
    engine::EventToken token = butterfly->Destroyed.Subscribe([this](Butterfly& gone) {
        auto it = std::find_if(_butterflies.begin(), _butterflies.end(),
                               [&gone](const auto& entry) { return entry.first.Get() == &gone; });
        if (it == _butterflies.end()) return;
        gone.Destroyed.Unsubscribe(it->second);
        _butterflies.erase(it);
    });
    _butterflies.emplace_back(engine::Ref<Butterfly>(butterfly), token);
}

} // namespace game
