#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"

#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"

namespace game {

void ShowGameTarget::Awake() {
    GameTarget::Awake();
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void ShowGameTarget::ActivateTarget() {
    GameTarget::ActivateTarget();
    // Activated again while a pass is pending (its type set before its first frame, a roll-back): only
    // the latest showing may pass it, or an earlier call would pass it or raise Stopped a second time.
    if (_pending) StopRoutine(_pending);
    // Even a show time of 0 passes from the delayed call, never inside the activation.
    _pending = StartRoutine(_coroutines->CallWithDelay(
        [this] {
            _pending = {};
            if (_stopped)
                Stop();
            else
                SetNextTarget();
        },
        _showTime));
}

void ShowGameTarget::Stop() {
    if (_pending) StopRoutine(_pending);
    Stopped.Raise(*this);
    SetNextTarget();
    _stopped = true;
}

} // namespace game
