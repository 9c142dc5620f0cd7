#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Animals/Spawner.h"

namespace game {

class AnimalRoom;
class Building;
class CoroutineService;
class DefaultPointsStorage;
class WatcherAI;
struct AISpawnerSettings;
struct AnimalRoomsInteractionData;

/// Sends watchers on foot to the watching rooms that hold animals and have a free place along their
/// fence, one every SpawnDelay. It keeps no count: the free places are the only bound.
class WatcherAISpawner : public Spawner {
public:
    struct References {
        const AISpawnerSettings* Settings = nullptr; ///< SpawnDelay and Template are used
        const AnimalRoomsInteractionData* RoomsInteractionData = nullptr;
        game::Building* Building = nullptr;
        DefaultPointsStorage* SpawnPoints = nullptr;
        DefaultPointsStorage* DestroyPoints = nullptr;
    };
    void SetReferences(const References& refs);

    /// Creates one watcher for `room` (a taker with `taker`).
    WatcherAI* Spawn(AnimalRoom& room, bool taker = false);
    /// The room a spawn attempt would pick now, or nullptr.
    AnimalRoom* PickRoom() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void OnSpawn() override;

private:
    bool IsWatchingRoom(const AnimalRoom& room) const;
    /// Starts the periodic routine once a watching room stands (until then there is nobody to send).
    void TryStartSpawning();

    const AISpawnerSettings* _settings = nullptr;
    const AnimalRoomsInteractionData* _roomsInteractionData = nullptr;
    engine::Ref<game::Building> _building;
    engine::Ref<DefaultPointsStorage> _spawnPoints;
    engine::Ref<DefaultPointsStorage> _destroyPoints;
    engine::Ref<CoroutineService> _coroutineService;
    bool _spawning = false;
    engine::EventToken _initializedToken, _settledToken;
};

} // namespace game
