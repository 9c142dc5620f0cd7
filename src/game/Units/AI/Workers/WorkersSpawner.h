#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/WorkerType.h"

#include <vector>

namespace game {

class Building;
class OpenedWorkersData;
class WorkerAI;
class WorkerSpawnPointsStorage;
class WorkersProgressData;
struct WorkersData;

/// Puts hired workers into the park: those hired in earlier runs on its first frame, a new hire at once.
class WorkersSpawner : public engine::Component {
public:
    struct References {
        game::Building* Building = nullptr;
        WorkerSpawnPointsStorage* SpawnPoints = nullptr;
        const game::WorkersData* WorkersData = nullptr;
        OpenedWorkersData* OpenedWorkers = nullptr;
        WorkersProgressData* WorkersProgress = nullptr;
    };
    void SetReferences(const References& refs);

    /// The workers spawned so far (those still alive).
    std::vector<WorkerAI*> Spawned() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Creates the kind's worker at its spawn point and starts it.
    WorkerAI* Spawn(WorkerType type);

private:
    References _refs;
    engine::Ref<game::Building> _building;
    engine::Ref<WorkerSpawnPointsStorage> _spawnPoints;
    std::vector<engine::Ref<WorkerAI>> _spawned;
    engine::EventToken _opened;
};

} // namespace game
