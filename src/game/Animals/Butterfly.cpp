/*
 * Moves a butterfly around its meadow and carries it through being caught. Initialize gives it
 * bounds, a point and a random model, then starts a routine that keeps sending the agent to new
 * destinations. Enabling and disabling restart and stop that routine, but only between Initialize
 * and the catch. Finishing a catch frees the point, pays the reward, tells listeners and destroys
 * the object.
 */
#include "game/Animals/Butterfly.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Animals/ButterflySettings.h"
#include "game/Animals/CatchBar.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/NavExtensions.h"
#include "game/Points/Point.h"

namespace game {

void Butterfly::SetReferences(References references) {
    _refs = std::move(references);
    _catchBar.Reset(_refs.Bar);
    _agent.Reset(_refs.Agent);
}

void Butterfly::Initialize(const engine::Bounds& moveZoneBounds, Point& point) {
    _moveZoneBounds = moveZoneBounds;
    _point = point;
    if (!_refs.Models.empty()) {
        // Relies on the integer Range leaving out its upper bound: with three models the index
        // must be 0, 1 or 2.
        const auto& model = _refs.Models[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(_refs.Models.size())))];
        engine::SceneObject& m = GetWorld().InstantiateUnder(model, GetTransform());
        m.GetTransform().SetLocalPosition(_refs.ModelOffset);
    }
    _initialized = true;
    StartWandering();
}

void Butterfly::OnEnable() {
    if (_initialized && !_isCaught) StartWandering();
}

void Butterfly::OnDisable() {
    if (_initialized && !_isCaught) StopWandering();
}

bool Butterfly::IsWandering() const {
    return _changePositionRoutine && GetWorld().Routines().IsRunning(_changePositionRoutine);
}

void Butterfly::StartWandering() {
    // Guards against a second routine beside the running one. If the owner is inactive during
    // Initialize, nothing starts here and OnEnable does it later.
    if (IsWandering() || !Owner().ActiveInHierarchy()) return;
    if (_agent) _agent->SetEnabled(true);
    _changePositionRoutine = StartRoutine(ChangePositionRoutine());
}

void Butterfly::StopWandering() {
    if (_changePositionRoutine) StopRoutine(_changePositionRoutine);
    _changePositionRoutine = {};
    if (_agent) _agent->SetEnabled(false);
}

engine::Vector3 Butterfly::RandomDestination() const {
    const engine::Vector3 self = GetTransform().Position();
    const engine::Vector3 lo = _moveZoneBounds.Min(), hi = _moveZoneBounds.Max();
    const float minDistance = _refs.Settings ? _refs.Settings->MinMoveDistance : 2.0f;
    engine::Vector3 candidate = self;
    // The bound is inclusive, so there are up to 21 draws, and the last one stands even if it is
    // too near. Height stays the same, so the distance is purely horizontal.
    for (int i = 0; i <= RandomPositionGetTries; ++i) {
        candidate = {engine::Random::Range(lo.x, hi.x), self.y, engine::Random::Range(lo.z, hi.z)};
        if (engine::Distance(candidate, self) >= minDistance) break;
    }
    return candidate;
}

engine::Routine Butterfly::ChangePositionRoutine() {
    for (;;) {
        if (_agent && _agent->IsActiveAndEnabled())
            _agent->SetDestination(NavExtensions::GetNavMeshSampledPosition(RandomDestination()));
        const float wait =
            _refs.Settings ? Extensions::GetRandomValue(_refs.Settings->ChangePositionDelay) : 2.0f;
        // The wait also runs when the agent is off, so the loop yields each round and tries again
        // later.
        co_await engine::WaitForSeconds{wait};
    }
}

void Butterfly::OnStartCatching(float duration) {
    _isCatching = true;
    if (_catchBar) _catchBar->OnStartCatching(duration);
}

void Butterfly::AddDuration(float duration) {
    if (_catchBar) _catchBar->AddDuration(duration);
}

void Butterfly::OnAbortCatching() {
    _isCatching = false;
    if (_catchBar) _catchBar->Finish();
}

void Butterfly::OnFinishCatching() {
    // Set before the object is destroyed, so that OnDisable no longer touches the wandering.
    _isCaught = true;
    _isCatching = false;
    if (_catchBar) _catchBar->Finish();
    if (_refs.CatchVfx) GetWorld().Instantiate(_refs.CatchVfx, GetTransform().Position() + _refs.ModelOffset);
    if (_point) _point->Release();
    if (_refs.MoneyDropper) _refs.MoneyDropper->Drop();
    // Raised while the butterfly is still alive, because listeners receive a reference to it and
    // the spawner unsubscribes from it.
    Destroyed.Raise(*this);
    Owner().Destroy();
}

} // namespace game
