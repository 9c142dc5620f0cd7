/*
 * Builds a routine that waits and then runs an action, skipping an empty one.
 */
#include "game/Services/CoroutineService.h"

namespace game {

namespace {
// Both parameters are taken by value, so the coroutine keeps its own copies across the wait.
engine::Routine Delayed(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}
} // namespace

void CoroutineService::Awake() {
    StopAllRoutines();
}

engine::Routine CoroutineService::CallWithDelay(std::function<void()> action, float delay) const {
    return Delayed(std::move(action), delay);
}

} // namespace game
