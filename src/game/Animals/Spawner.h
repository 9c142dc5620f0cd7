#pragma once

#include "engine/core/Component.h"
#include "game/Extensions/Range.h"

namespace game {

/// The base of every periodic spawner: a routine that calls OnSpawn with a pause between calls.
class Spawner : public engine::Component {
public:
    /// A fresh random pause (Min to Max + 1) before every wait. Without `delayOnStart` the first spawn
    /// comes at once.
    void StartSpawning(Range delay, bool delayOnStart);
    void StartSpawning(float delay, bool delayOnStart);
    /// Stops every routine of this component.
    void StopSpawning();

protected:
    /// By default calls Spawn; subclasses add their conditions.
    virtual void OnSpawn() { Spawn(); }
    virtual void Spawn() {}

private:
    engine::Routine SpawnRoutine(Range delay, bool random, bool delayOnStart);
};

} // namespace game
