/*
 * Turns roster entries into live workers. Start covers the kinds already hired, and the
 * NewWorkerOpened subscription covers hires made while the component is enabled; both end in
 * Spawn. SetReferences has to run before OnEnable, because without a roster at that moment nothing
 * is subscribed.
 */
#include "game/Units/AI/Workers/WorkersSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/BuildingCode/Building.h"
#include "game/Points/WorkerSpawnPointsStorage.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerAI.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/AI/Workers/WorkersData.h"

namespace game {

void WorkersSpawner::SetReferences(const References& refs) {
    _refs = refs;
    _building.Reset(refs.Building);
    _spawnPoints.Reset(refs.SpawnPoints);
}

void WorkersSpawner::OnEnable() {
    if (_refs.OpenedWorkers)
        _opened = _refs.OpenedWorkers->NewWorkerOpened.Subscribe(
            [this](WorkerType type, GameTargetType) { Spawn(type); });
}

void WorkersSpawner::OnDisable() {
    if (_refs.OpenedWorkers) _refs.OpenedWorkers->NewWorkerOpened.Unsubscribe(_opened);
}

void WorkersSpawner::Start() {
    if (!_refs.OpenedWorkers) return;
    const std::vector<WorkerType> hired =
        _refs.OpenedWorkers->Workers; // a copy: spawning may hire nothing, but be safe
    for (WorkerType type : hired)
        Spawn(type);
}

WorkerAI* WorkersSpawner::Spawn(WorkerType type) {
    // Everything is looked up before Instantiate, so a kind without a template, spawn point or
    // level track returns nullptr and creates no object. Has comes first because GetWorkerTemplate
    // asserts on an unknown kind.
    if (!_refs.WorkersData || !_refs.WorkersProgress || !_spawnPoints) return nullptr;
    if (!_refs.WorkersData->Has(type)) return nullptr;
    WorkerSpawnPoint* point = _spawnPoints->GetPoint(type);
    WorkerProgressData* progress = _refs.WorkersProgress->GetWorkerProgress(type);
    if (!point || !progress) return nullptr;
    engine::Transform& at = point->GetTransform();
    engine::SceneObject& worker = GetWorld().Instantiate(_refs.WorkersData->GetWorkerTemplate(type),
                                                         at.Position(), engine::Quaternion(1, 0, 0, 0));
    worker.GetTransform().SetParent(&at, true);
    // Set after parenting because the angles are local: TargetRotation is relative to the spawn
    // point.
    worker.GetTransform().SetLocalEulerAngles(point->TargetRotation);
    WorkerAI* ai = worker.GetComponent<WorkerAI>();
    if (!ai) return nullptr;
    ai->Init(_building.Get(), *point, *progress);
    _spawned.emplace_back(*ai);
    return ai;
}

std::vector<WorkerAI*> WorkersSpawner::Spawned() const {
    std::vector<WorkerAI*> out;
    // Entries are not erased when a worker is destroyed; its reference yields null and is skipped
    // here.
    for (const auto& r : _spawned)
        if (WorkerAI* w = r.Get()) out.push_back(w);
    return out;
}

} // namespace game
