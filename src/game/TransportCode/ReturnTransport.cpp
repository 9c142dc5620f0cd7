/*
 * Sends a ride home by itself: SetMoveTarget detaches and shows it, a delayed StartMoving sets the
 * agent going, Update polls for arrival, and Finish hides it, raises MoveCompleted and puts it
 * back under its old parent. The goal waits in _requested during the delay. _targetPosition is set
 * only once the agent is under way, which is what lets Update end the run.
 */
#include "game/TransportCode/ReturnTransport.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"

namespace game {

namespace {
constexpr float kArrivalSlack = 0.05f; // metres past the stopping distance that still count as there
} // namespace

void ReturnTransport::Setup(float moveDelay, engine::NavMeshAgent& agent, UnitAnimator* animator) {
    _moveDelay = moveDelay;
    _agent = agent;
    _animator = animator;
}

void ReturnTransport::Awake() {
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void ReturnTransport::SetMoveTarget(const engine::Vector3& targetPosition,
                                    const engine::Quaternion& startRotation) {
    engine::Transform& t = GetTransform();
    // Home is recorded on the first run only, before the detaching below changes parent and pose.
    if (_firstTime) {
        _firstTime = false;
        _defaultLocalPosition = t.LocalPosition();
        _defaultRotation = t.Rotation();
        _defaultParent = t.Parent();
    }
    t.SetParent(nullptr, true);
    t.SetRotation(startRotation);
    Owner().SetActive(true);
    if (auto* a = _animator.Get()) a->PlayDropAnimation();
    _requested = targetPosition;
    // A second call during the wait restarts it in full, so only one StartMoving is pending.
    StopRoutine(_delay);
    _delay = StartRoutine(_coroutines->CallWithDelay(
        [this] {
            // Emptied first, so Returning() no longer counts the wait if StartMoving finishes at
            // once.
            _delay = {};
            StartMoving();
        },
        _moveDelay));
}

void ReturnTransport::StartMoving() {
    engine::NavMeshAgent* agent = _agent.Get();
    engine::NavMeshPath path;
    const bool found =
        engine::NavMeshSystem::Of(GetWorld())
            .CalculatePath(GetTransform().Position(), _requested, engine::NavArea::AllAreas, path);
    if (!agent || !found || path.Status != engine::NavMeshPathStatus::PathComplete) {
        Finish();
        return;
    }
    if (!agent->SetDestination(_requested)) {
        Finish();
        return;
    }
    _targetPosition = _requested;
    // Update acts on the change from not complete to complete. Clearing the flag gives that change
    // to a run that begins within reach of its goal too.
    _lastStatus = false;
    agent->SetIsStopped(false);
    if (auto* a = _animator.Get()) a->ChangeRunAnimationState(true);
}

bool ReturnTransport::MovementComplete() const {
    const engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return true;
    // With a stopping distance of 0.5 the ride is home at 0.55 metres or less.
    return !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance + kArrivalSlack;
}

void ReturnTransport::Update() {
    const bool complete = MovementComplete();
    if (complete && !_lastStatus && _targetPosition) Finish();
    _lastStatus = complete;
}

void ReturnTransport::Finish() {
    _targetPosition.reset();
    if (auto* agent = _agent.Get()) {
        agent->SetIsStopped(true);
        agent->ResetPath();
    }
    if (auto* a = _animator.Get()) a->ChangeRunAnimationState(false);
    Owner().SetActive(false);
    MoveCompleted.Raise();
    engine::Transform& t = GetTransform();
    // The parent comes first because the stored position is local to it; the stored rotation is a
    // world one.
    t.SetParent(_defaultParent.Get(), false);
    t.SetLocalPosition(_defaultLocalPosition);
    t.SetRotation(_defaultRotation);
}

} // namespace game
