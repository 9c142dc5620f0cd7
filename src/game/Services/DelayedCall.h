#pragma once

#include "engine/routine/Routine.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"

#include <functional>

namespace game {

/// The standard delayed call, through the coroutine service when the run has one (a bare test world
/// may not); the routine is started by the caller on itself, so it dies with the caller.
inline engine::Routine DelayedCall(std::function<void()> action, float delay) {
    if (const CoroutineService* service = ServiceLocator::Get<CoroutineService>())
        return service->CallWithDelay(std::move(action), delay);
    return [](std::function<void()> a, float d) -> engine::Routine {
        co_await engine::WaitForSeconds{d};
        if (a) a();
    }(std::move(action), delay);
}

} // namespace game
