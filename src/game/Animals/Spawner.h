#pragma once

#include "engine/core/Component.h"
#include "game/Extensions/Range.h"

namespace game {

/// The base of every periodic spawner: a routine that calls OnSpawn with a pause between calls.
/// Switching a spawner off stops its routine; switching it on again resumes spawning where it was started
/// before, so a spawner under an object that comes and goes keeps working.
class Spawner : public engine::Component {
public:
    /// A fresh random pause (Min to Max + 1) before every wait. Without `delayOnStart` the first spawn
    /// comes at once.
    void StartSpawning(Range delay, bool delayOnStart);
    void StartSpawning(float delay, bool delayOnStart);
    /// Stops every routine of this component.
    void StopSpawning();
    bool IsSpawning() const { return _spawning; }

    /// Subclasses that override it call it first.
    void OnEnable() override;

protected:
    /// By default calls Spawn; subclasses add their conditions.
    virtual void OnSpawn() { Spawn(); }
    virtual void Spawn() {}

private:
    engine::Routine SpawnRoutine(Range delay, bool random, bool delayOnStart);

    bool _spawning = false;
    Range _delay{};
    bool _random = false, _delayOnStart = false;
};

} // namespace game
