/*
 * Runs a loop that calls the virtual OnSpawn, pausing before or after each call. Both
 * StartSpawning overloads store their arguments before starting the routine, so OnEnable can
 * restart it with the same settings until StopSpawning clears the flag.
 */
#include "game/Animals/Spawner.h"

#include "game/Extensions/Extensions.h"

namespace game {

void Spawner::StartSpawning(Range delay, bool delayOnStart) {
    _spawning = true;
    _delay = delay;
    _random = true;
    _delayOnStart = delayOnStart;
    StartRoutine(SpawnRoutine(delay, true, delayOnStart));
}

void Spawner::StartSpawning(float delay, bool delayOnStart) {
    _spawning = true;
    // A fixed delay becomes a range with equal ends; with random off the routine reads just Min.
    _delay = Range{delay, delay};
    _random = false;
    _delayOnStart = delayOnStart;
    StartRoutine(SpawnRoutine(_delay, false, delayOnStart));
}

void Spawner::StopSpawning() {
    _spawning = false;
    StopAllRoutines();
}

void Spawner::OnEnable() {
    // The routine died when the spawner was switched off; pick it up again.
    if (_spawning) StartRoutine(SpawnRoutine(_delay, _random, _delayOnStart));
}

engine::Routine Spawner::SpawnRoutine(Range delay, bool random, bool delayOnStart) {
    for (;;) {
        const float pause = random ? Extensions::GetRandomValue(delay) : delay.Min;
        if (delayOnStart) co_await engine::WaitForSeconds{pause};
        OnSpawn();
        if (!delayOnStart) co_await engine::WaitForSeconds{pause};
    }
}

} // namespace game
