/*
 * Repeats OnSpawn in an endless routine until StopSpawning ends it; both StartSpawning overloads
 * feed the same routine.
 */
#include "game/Animals/Spawner.h"

#include "game/Extensions/Extensions.h"

namespace game {

void Spawner::StartSpawning(Range delay, bool delayOnStart) {
    StartRoutine(SpawnRoutine(delay, true, delayOnStart));
}

void Spawner::StartSpawning(float delay, bool delayOnStart) {
    StartRoutine(SpawnRoutine(Range{delay, delay}, false, delayOnStart));
}

void Spawner::StopSpawning() {
    StopAllRoutines();
}

engine::Routine Spawner::SpawnRoutine(Range delay, bool random, bool delayOnStart) {
    for (;;) {
        const float pause = random ? Extensions::GetRandomValue(delay) : delay.Min;
        // The flag decides on which side of OnSpawn the pause falls: with 20 seconds, spawns come
        // at 20, 40, 60 or at 0, 20, 40.
        if (delayOnStart) co_await engine::WaitForSeconds{pause};
        OnSpawn();
        if (!delayOnStart) co_await engine::WaitForSeconds{pause};
    }
}

} // namespace game
