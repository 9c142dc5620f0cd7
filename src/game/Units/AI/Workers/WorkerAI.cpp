/*
 * Ties a worker's walking speed to its kind's level track: set once during set-up, then again
 * whenever the track raises ProgressChanged, until CleanUp ends the subscription.
 */
#include "game/Units/AI/Workers/WorkerAI.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/BuildingCode/Building.h"
#include "game/Points/Point.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"

namespace game {

void WorkerAI::Init(game::Building* building, Point& spawnPoint, WorkerProgressData& progress) {
    _building.Reset(building);
    _spawnPoint.Reset(&spawnPoint);
    _progressData = &progress;
    // The three fields are filled first, so a subclass's own Init, such as CatcherAI's, can
    // already read them. The level's speed is written afterwards and so replaces a speed chosen
    // there.
    Init();
    if (engine::NavMeshAgent* agent = Agent()) agent->Speed = progress.GetCurrentLevelData().Speed;
    _progressToken = progress.ProgressChanged.Subscribe([this] { OnProgressChanged(); });
}

void WorkerAI::OnProgressChanged() {
    if (!_progressData) return;
    const LevelData& level = _progressData->GetCurrentLevelData();
    if (engine::NavMeshAgent* agent = Agent()) agent->Speed = level.Speed;
    if (UnitAnimator* animator = GetUnitAnimator()) animator->SetRunAnimationSpeed(level.RunAnimationSpeed);
}

void WorkerAI::CleanUp() {
    if (_progressData) _progressData->ProgressChanged.Unsubscribe(_progressToken);
}

void WorkerAI::OnDestroy() {
    // The level track outlives the scene; a worker gone with its scene must not be called back.
    CleanUp();
    UnitAI::OnDestroy();
}

} // namespace game
