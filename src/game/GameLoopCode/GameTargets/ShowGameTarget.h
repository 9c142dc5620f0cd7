#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/GameLoopCode/GameTarget.h"

namespace game {

class CoroutineService;

/// A target that is only shown for a while (a first customer, the bus): it passes itself `ShowTime`
/// seconds after activation, or earlier through Stop().
class ShowGameTarget : public GameTarget {
public:
    void SetShowTime(float seconds) { _showTime = seconds; }
    float ShowTime() const { return _showTime; }
    /// The camera ends its show when Stopped is raised instead of waiting out its timing.
    bool StopByEvent = false;

    /// Ends the showing now: cancels the pending pass, raises Stopped and passes the target. A show that
    /// was stopped before its turn ends its later showing through Stop() too.
    void Stop();
    bool IsStopped() const { return _stopped; }

    engine::Event<ShowGameTarget&> Stopped;

    void Awake() override;

protected:
    void ActivateTarget() override;

private:
    float _showTime = 3.0f;
    bool _stopped = false;
    engine::Ref<CoroutineService> _coroutines;
    engine::RoutineHandle _pending;
};

} // namespace game
