#pragma once

#include "engine/core/Ref.h"
#include "game/Animals/Spawner.h"

#include <optional>

namespace engine {
class SceneObject;
}

namespace game {

class Building;
class Cashier;
class CoroutineService;
class DefaultPointsStorage;
struct AISpawnerSettings;
struct AnimalRoomsInteractionData;

/// What the customer and watcher spawners share: the park's references and the arrival of a new visitor
/// at a random spawn point.
class VisitorSpawner : public Spawner {
public:
    struct References {
        const AISpawnerSettings* Settings = nullptr;
        const AnimalRoomsInteractionData* RoomsInteractionData = nullptr;
        game::Building* Building = nullptr;
        DefaultPointsStorage* SpawnPoints = nullptr;
        DefaultPointsStorage* DestroyPoints = nullptr;
    };
    /// Re-subscribes when the spawner is already listening, so the new building is the one heard.
    void SetReferences(const References& refs);

    void Awake() override;

protected:
    /// A visitor just made from the template, and what its Init is handed.
    struct Arrival {
        engine::SceneObject& Object;
        Cashier& DeskCashier;
        DefaultPointsStorage& DestroyPoints;
        CoroutineService& Coroutines;
    };
    /// Makes one visitor at a random spawn point (at the spawner without one); nothing while a reference
    /// is missing.
    std::optional<Arrival> Arrive();

    const AISpawnerSettings* _settings = nullptr;
    const AnimalRoomsInteractionData* _roomsInteractionData = nullptr;
    engine::Ref<game::Building> _building;
    engine::Ref<DefaultPointsStorage> _spawnPoints;
    engine::Ref<DefaultPointsStorage> _destroyPoints;
    engine::Ref<CoroutineService> _coroutineService;
};

} // namespace game
