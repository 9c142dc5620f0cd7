#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/WorkerType.h"
#include "game/Units/AI/UnitAI.h"

namespace game {

class Building;
class Point;
class WorkerProgressData;

/// A hired worker: a unit that walks at the speed of its kind's level and returns to its spawn point.
class WorkerAI : public UnitAI {
public:
    WorkerType Type = WorkerType::Cashier;

    Point* SpawnPoint() const { return _spawnPoint.Get(); }
    game::Building* Building() const { return _building.Get(); }
    WorkerProgressData* Progress() const { return _progressData; }

    /// Stores the three, runs the unit set-up and takes the level's walking speed; later level changes
    /// also set the run animation's speed.
    void Init(game::Building* building, Point& spawnPoint, WorkerProgressData& progress);
    /// Stops following the level track.
    virtual void CleanUp();

    void OnDestroy() override;

protected:
    using UnitAI::Init;

private:
    void OnProgressChanged();

    engine::Ref<game::Building> _building;
    engine::Ref<Point> _spawnPoint;
    WorkerProgressData* _progressData = nullptr;
    engine::EventToken _progressToken;
};

} // namespace game
