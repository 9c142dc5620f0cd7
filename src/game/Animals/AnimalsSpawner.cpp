/*
 * Keeps a wild area stocked and switches its animals on and off with the presence of catchers.
 * Start waits for the navigation mesh, then Initialize launches two flows: a routine that places
 * the starting amount and the base spawner's repeated OnSpawn. Both end in SpawnAt, which takes a
 * point, asks the factory for an animal and counts it. Zone events keep the list of catchers, and
 * RefreshSpawned turns that list into the active state of the object holding the animals. The
 * references must be set before Start, since Initialize does nothing without settings.
 */
#include "game/Animals/AnimalsSpawner.h"

#include "engine/core/SceneObject.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/AnimalFactory.h"
#include "game/Animals/AnimalsSpawnerSettings.h"
#include "game/Animals/IAnimalsReleaser.h"
#include "game/Animals/WildAnimal.h"
#include "game/Extensions/Extensions.h"
#include "game/Logic/ICatcher.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/AnimalSpawnPointsStorage.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"

#include <algorithm>

namespace game {

// Settings and colours are read later through the stored plain pointers, so they must outlive the
// spawner. The scene objects are also kept as references that can be tested before use.
void AnimalsSpawner::SetReferences(const References& references) {
    _refs = references;
    _animalFactory.Reset(references.Factory);
    _spawnPointsStorage.Reset(references.SpawnPoints);
    _activationZone.Reset(references.ActivationZone);
    _releaseZone.Reset(references.ReleaseZone);
    _spawned.Reset(references.Spawned);
}

std::vector<WildAnimal*> AnimalsSpawner::Animals() const {
    std::vector<WildAnimal*> out;
    for (const auto& a : _animals)
        if (a) out.push_back(a.Get());
    return out;
}

void AnimalsSpawner::Awake() {
    _navMeshService.Reset(ServiceLocator::Get<NavMeshService>());
}

void AnimalsSpawner::OnEnable() {
    Spawner::OnEnable();
    // Switched off while the area was still filling: fill the rest.
    if (_initialized && _refs.Settings && _created < _refs.Settings->StartAnimalsAmount)
        StartRoutine(StartAmountRoutine());
    if (_releaseZone)
        _released = _releaseZone->Entered.Subscribe([this](engine::Collider& c) {
            // Only the area's own animals: two areas may share a kind.
            if (auto* leader = c.Owner().GetComponent<IAnimalsReleaser>())
                leader->ReleaseAnimals(_refs.AnimalTypes,
                                       _animalFactory ? _animalFactory->Monitor() : nullptr);
        });
    if (_activationZone) {
        _activated = _activationZone->Entered.Subscribe([this](engine::Collider& c) {
            auto* catcher = c.Owner().GetComponent<ICatcher>();
            if (!catcher) return;
            // A catcher is listed once however often its entry is reported, so a single removal on
            // leaving is enough.
            if (std::none_of(_catchers.begin(), _catchers.end(),
                             [catcher](const engine::Ref<ICatcher>& r) { return r.Get() == catcher; }))
                _catchers.emplace_back(catcher);
            RefreshSpawned();
        });
        _deactivated = _activationZone->Canceled.Subscribe([this](engine::Collider& c) {
            auto* catcher = c.Owner().GetComponent<ICatcher>();
            if (!catcher) return;
            std::erase_if(_catchers,
                          [catcher](const engine::Ref<ICatcher>& r) { return r.Get() == catcher; });
            RefreshSpawned();
        });
    }
}

// Pairs with the subscriptions made on enabling; without it each switch off and on would add
// another set of handlers.
void AnimalsSpawner::OnDisable() {
    if (_releaseZone) _releaseZone->Entered.Unsubscribe(_released);
    if (_activationZone) {
        _activationZone->Entered.Unsubscribe(_activated);
        _activationZone->Canceled.Unsubscribe(_deactivated);
    }
}

void AnimalsSpawner::Start() {
    // With no service to wait for, or with the mesh ready, the event may never come, so the work
    // starts at once.
    if (!_navMeshService || _navMeshService->IsInitialized()) {
        Initialize();
        return;
    }
    _navInitialized = _navMeshService->Initialized.Subscribe([this] {
        if (_navMeshService) _navMeshService->Initialized.Unsubscribe(_navInitialized);
        Initialize();
    });
}

void AnimalsSpawner::OnDestroy() {
    // The handler captures this spawner, so it must not stay subscribed if the spawner goes before
    // the mesh is ready.
    if (_navMeshService) _navMeshService->Initialized.Unsubscribe(_navInitialized);
}

void AnimalsSpawner::Initialize() {
    if (_initialized || !_refs.Settings) return;
    _initialized = true;
    StartRoutine(StartAmountRoutine());
    StartSpawning(_refs.Settings->SpawnDelayRange, false);
    // Entry events may already have filled the list, so it is rebuilt from what stands in the zone
    // now. This also finds catchers that were inside before the subscription.
    _catchers.clear();
    if (_activationZone) {
        // The list of what is inside holds colliders that died without leaving; IsInZone drops them.
        _activationZone->IsInZone(Owner());
        for (const auto& c : _activationZone->CollidersInZone) {
            if (!c) continue;
            auto* catcher = c->Owner().GetComponent<ICatcher>();
            if (catcher && std::none_of(_catchers.begin(), _catchers.end(),
                                        [catcher](const auto& r) { return r.Get() == catcher; }))
                _catchers.emplace_back(catcher);
        }
    }
    RefreshSpawned();
}

void AnimalsSpawner::RefreshSpawned() {
    // A catcher destroyed inside the zone may send no leaving event; dropping empty references
    // here keeps it from holding the area on.
    std::erase_if(_catchers, [](const engine::Ref<ICatcher>& r) { return !r; });
    if (_spawned) _spawned->SetActive(!_catchers.empty());
}

engine::Routine AnimalsSpawner::StartAmountRoutine() {
    // Fixed once when the routine starts: with a start amount of 10 and 4 created, it makes 6
    // attempts. Animals that have since died still count, so switching the area on again does not
    // replace them.
    const int missing = _refs.Settings->StartAnimalsAmount - _created;
    for (int i = 0; i < missing; ++i) {
        // A full area ends the filling early; the repeated spawning goes on adding animals as
        // points come free.
        if (!_spawnPointsStorage || !_spawnPointsStorage->HasAvailable()) co_return;
        // The starting animals prefer points of opened kinds, while later spawns pick any random
        // point.
        AnimalSpawnPoint* point = _spawnPointsStorage->HasOpenedAnimalPoints()
                                      ? _spawnPointsStorage->GetPointWithOpenedAnimal()
                                      : _spawnPointsStorage->GetRandomPoint();
        if (point) SpawnAt(*point);
        co_await engine::WaitForSeconds{Extensions::GetRandomValue(_refs.Settings->StartSpawnDelay)};
    }
}

void AnimalsSpawner::OnSpawn() {
    if (!_spawnPointsStorage || !_spawnPointsStorage->HasAvailable()) return;
    if (AnimalSpawnPoint* point = _spawnPointsStorage->GetRandomPoint()) SpawnAt(*point);
}

void AnimalsSpawner::SpawnAt(AnimalSpawnPoint& point) {
    if (!_animalFactory) return;
    // Taken before the factory runs, since the new animal becomes the owner of a point that is
    // already held.
    point.Take();
    WildAnimal* animal = _animalFactory->Spawn(point);
    if (!animal) {
        point.Release(); // nothing holds it: a kind without a template must not block the point
        return;
    }
    // Animals sold or gone leave no entry behind: a spawner that runs for hours keeps only the living.
    std::erase_if(_animals, [](const engine::Ref<WildAnimal>& a) { return !a; });
    _animals.emplace_back(animal);
    // Counted only after a successful spawn, so a failed attempt leaves the start amount still
    // owed.
    ++_created;
    // The check must come first: a random colour may only be asked for a kind that has variants.
    // Other kinds keep their template's look.
    if (_refs.ColoredAnimals && _refs.ColoredAnimals->HasDifferentColors(animal->Type))
        animal->SetMaterial(_refs.ColoredAnimals->GetRandomColorMaterial(animal->Type));
}

} // namespace game
