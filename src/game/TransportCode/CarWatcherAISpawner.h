#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <optional>

namespace engine {
class SceneObject;
}

namespace game {

class AnimalRoom;
class Building;
class Cashier;
class CoroutineService;
class DefaultPointsStorage;
struct AISpawnerSettings;
struct AnimalRoomsInteractionData;

/// The car's passengers: while the car stands at its stop they step out one after another, each from a
/// free exit place of the car, to look at the animals of a watching room; now and then one of them is a
/// taker who buys an animal and carries it off.
class CarWatcherAISpawner : public engine::Component {
public:
    /// What a passenger is started with, right after it is created.
    struct Passenger {
        AnimalRoom& Room;
        Cashier* MainCashier;
        DefaultPointsStorage& DestroyPoints;
        CoroutineService& Coroutines;
        bool Taker;
    };

    /// Set up by the park before the object wakes.
    struct References {
        float SpawnDelay = 1.0f;                     ///< seconds between two passengers stepping out
        float TakerSpawnDelay = 60.0f;               ///< least game time in seconds between two takers
        const AISpawnerSettings* Settings = nullptr; ///< only its Template is used
        const AnimalRoomsInteractionData* RoomsInteractionData = nullptr;
        game::Building* ParkBuilding = nullptr;
        DefaultPointsStorage* SpawnPoints = nullptr;   ///< the car's exit places, one a passenger
        DefaultPointsStorage* DestroyPoints = nullptr; ///< where visitors leave the park
    };
    void SetReferences(const References& references);

    /// Starts the visitor's own behaviour (the watcher's Init); the park sets it with the template.
    std::function<void(engine::SceneObject&, const Passenger&)> InitPassenger;

    /// Lets the passengers out; the car calls it when it has stopped.
    void Spawn();
    bool Spawning() const { return _spawning; }

    /// The room the next passenger would go to: the first watching room of the building that holds
    /// animals and still has a free queue place (null when none has).
    AnimalRoom* NextRoom() const;

    /// Raised for each passenger right after it has been started.
    engine::Event<engine::SceneObject&, bool> PassengerCreated;

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine SpawnRoutine();
    void CreatePassenger(AnimalRoom& room);
    bool DecideTaker();

    float _spawnDelay = 1.0f;
    float _takerSpawnDelay = 60.0f;
    const AISpawnerSettings* _settings = nullptr;
    const AnimalRoomsInteractionData* _roomsInteractionData = nullptr;
    engine::Ref<game::Building> _building;
    engine::Ref<DefaultPointsStorage> _spawnPoints;
    engine::Ref<DefaultPointsStorage> _destroyPoints;
    engine::Ref<CoroutineService> _coroutines;
    std::optional<double> _lastTakerSpawnTime;
    engine::RoutineHandle _routine;
    bool _spawning = false;
};

} // namespace game
