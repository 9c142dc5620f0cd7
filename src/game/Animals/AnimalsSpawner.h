#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Animals/Spawner.h"
#include "game/Types/AnimalType.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class AnimalFactory;
class AnimalSpawnPoint;
class AnimalSpawnPointsStorage;
class NavMeshService;
class ICatcher;
class TriggerListener;
class WildAnimal;
struct AnimalsSpawnerSettings;
struct ColoredAnimalsData;

/// Fills one wild area with animals once the navigation mesh is ready, then adds one on a free spawn
/// point after every pause. Keeps the area's animals switched on only while a catcher is near, and sends
/// the keeper's led animals of the area's kinds that were caught here back to the wild in its release zone.
class AnimalsSpawner : public Spawner {
public:
    struct References {
        std::vector<AnimalType> AnimalTypes; ///< the kinds the release zone takes back
        AnimalFactory* Factory = nullptr;
        AnimalSpawnPointsStorage* SpawnPoints = nullptr;
        TriggerListener* ActivationZone = nullptr;
        TriggerListener* ReleaseZone = nullptr;
        engine::SceneObject* Spawned = nullptr;
        const AnimalsSpawnerSettings* Settings = nullptr;
        const ColoredAnimalsData* ColoredAnimals = nullptr;
    };
    void SetReferences(const References& references);

    /// Every animal this spawner created, in order (destroyed ones left out).
    std::vector<WildAnimal*> Animals() const;
    /// Every animal it has placed.
    int Placed() const { return _created; }
    int CatchersInZone() const { return static_cast<int>(_catchers.size()); }
    bool Initialized() const { return _initialized; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnSpawn() override;

private:
    void Initialize();
    engine::Routine StartAmountRoutine();
    void SpawnAt(AnimalSpawnPoint& point);
    void RefreshSpawned();

    References _refs;
    engine::Ref<AnimalFactory> _animalFactory;
    engine::Ref<AnimalSpawnPointsStorage> _spawnPointsStorage;
    engine::Ref<TriggerListener> _activationZone;
    engine::Ref<TriggerListener> _releaseZone;
    engine::Ref<engine::SceneObject> _spawned;
    std::vector<engine::Ref<WildAnimal>> _animals;
    std::vector<engine::Ref<ICatcher>> _catchers;
    engine::Ref<NavMeshService> _navMeshService;
    engine::EventToken _navInitialized, _released, _activated, _deactivated;
    bool _initialized = false;
    int _created = 0; ///< every animal ever created, so the start amount counts the dead too
};

} // namespace game
