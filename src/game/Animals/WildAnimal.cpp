/*
 * Drives one wild animal through roaming, being caught and returning to the wild. Initialize
 * supplies the area and the monitor and starts the wandering. OnStartCatching then leads either to
 * OnAbortCatching, which puts the animal back to roaming or sends it home, or to OnFinishCatching,
 * which takes it off the monitor. OnRelease reverses a finished catch and registers the animal
 * again. The caught and catching flags and the cooldown stamp tie these paths together, and the
 * monitor reads them to decide what can be caught.
 */
#include "game/Animals/WildAnimal.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleEffect.h"
#include "game/Animals/CatchBar.h"
#include "game/Animals/WildAnimalSettings.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/NavExtensions.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Logic/IHero.h"
#include "game/Points/Point.h"
#include "game/Services/DelayedCall.h"

#include <algorithm>

namespace game {

namespace {
constexpr int RandomPositionGetTries = 20;
}

void WildAnimal::SetReferences(const References& references) {
    // The struct stays the source of the settings and speeds; the scene objects are used through
    // the Ref members, which are tested before use.
    _refs = references;
    _catchBar.Reset(references.Bar);
    _catchClosedUI.Reset(references.CatchClosedUI);
    _healingVfx.Reset(references.HealingVfx);
    _catchVfx.Reset(references.CatchVfx);
    _catchGameTarget.Reset(references.CatchGameTarget);
}

bool WildAnimal::InCooldown() const {
    // The stamp starts at -1, so an animal that was never released is not in cooldown.
    return Owner().GetWorld().GetTime().TimeSinceStart() < _cooldownUntil;
}

bool WildAnimal::CatchClosedShown() const {
    return _catchClosedUI && _catchClosedUI->ActiveSelf();
}

void WildAnimal::Awake() {
    Init();
    // Kept as the place to walk back to when a catch is aborted and the animal has no spawn point.
    _spawnPosition = GetTransform().Position();
    if (_agent) {
        _agent->Speed = _refs.DefaultSpeed;
        _agent->AngularSpeed = _refs.DefaultRotationSpeed;
    }
    if (_catchClosedUI) _catchClosedUI->SetActive(false);
}

void WildAnimal::Start() {
    SetDefaultSpeed();
    if (_isCaught) StopMovement();
}

void WildAnimal::OnEnable() {
    // Before Initialize there is no move zone to draw destinations from, so an early enable must
    // not start the wandering.
    if (_initialized && !_isCaught) StartRandomMovement();
}

void WildAnimal::OnDisable() {
    // The sign's hiding routine dies with the disable; hide it now rather than leave it up for good.
    HideCatchClosedUI();
    if (_initialized && !_isCaught) StopMovement();
}

void WildAnimal::Update() {
    FollowLeader();
    UpdateRunAnimationState();
}

void WildAnimal::Initialize(const engine::Bounds& moveZone, WildAnimalsMonitor* monitor,
                            AnimalSpawnPointsStorage*) {
    _monitor.Reset(monitor);
    _moveZoneBounds = moveZone;
    _initialized = true;
    // An inactive object is skipped here because OnEnable starts the wandering once it is switched
    // on.
    if (!_isCaught && !_movementStopped && Owner().ActiveInHierarchy()) StartRandomMovement();
}

void WildAnimal::SetDefaultSpeed() {
    if (_agent) _agent->Speed = _refs.DefaultSpeed;
}

engine::Vector3 WildAnimal::RandomDestination() const {
    const engine::Vector3 self = GetTransform().Position();
    const engine::Vector3 lo = _moveZoneBounds.Min(), hi = _moveZoneBounds.Max();
    const float minDistance = _refs.Settings ? _refs.Settings->MinMoveDistance : 0.0f;
    engine::Vector3 candidate = self;
    for (int i = 0; i <= RandomPositionGetTries; ++i) {
        // The height stays the animal's own, so the distance test below measures horizontal
        // distance.
        candidate = {engine::Random::Range(lo.x, hi.x), self.y, engine::Random::Range(lo.z, hi.z)};
        // If all draws land too close, the last one is used anyway, so a zone smaller than
        // MinMoveDistance still gives a destination and the loop ends.
        if (engine::Distance(candidate, self) >= minDistance) break;
    }
    return candidate;
}

engine::Routine WildAnimal::ChangeRandomPositionRoutine() {
    for (;;) {
        // With the agent off this turn is skipped, but the loop goes on and tries again after the
        // next wait.
        if (_agent && _agent->IsActiveAndEnabled())
            _agent->SetDestination(NavExtensions::GetNavMeshSampledPosition(RandomDestination()));
        const float wait =
            _refs.Settings ? Extensions::GetRandomValue(_refs.Settings->ChangePositionDelay) : 3.0f;
        co_await engine::WaitForSeconds{wait};
    }
}

// Runs straight away from the given position, limited to the move zone. With a distance of 10, an
// animal at x = 3 fleeing from x = 1 aims for x = 13; if the zone ends at x = 8, the target
// becomes 8 before it is sampled on the navigation mesh.
void WildAnimal::Escape(const engine::Vector3& from, float multiplier) {
    StopMovement();
    ActivateAgent();
    const engine::Vector3 self = GetTransform().Position();
    engine::Vector3 d = self - from;
    const float length = glm::length(d);
    // When both stand on the same spot there is no direction to normalise; the zero vector avoids
    // dividing by zero and leaves the target at the animal's own position.
    d = length > 1e-5f ? d / length : engine::Vector3(0);
    const float distance = _refs.Settings ? _refs.Settings->MaxMoveDistance : 10.0f;
    engine::Vector3 target = self + d * distance;
    const engine::Vector3 lo = _moveZoneBounds.Min(), hi = _moveZoneBounds.Max();
    target.x = std::clamp(target.x, lo.x, hi.x);
    target.z = std::clamp(target.z, lo.z, hi.z);
    target.y = self.y;
    target = NavExtensions::GetNavMeshSampledPosition(target);
    if (_agent) {
        _agent->Speed = _refs.EscapeSpeed * multiplier;
        _agent->SetDestination(target);
    }
}

void WildAnimal::OnStartCatching(engine::Transform& catcher, float duration) {
    _isCatching = true;
    // The sign goes; its pending hide is forgotten, not stopped (it only hides the sign again).
    if (_catchClosedUI) _catchClosedUI->SetActive(false);
    _catchClosedRoutine = {};
    // Catchers without an IHero component do not scare the animal, so its current movement goes
    // on.
    if (catcher.Owner().GetComponent<IHero>()) Escape(catcher.Position(), 1.0f);
    if (_catchBar) _catchBar->OnStartCatching(duration);
}

void WildAnimal::AddDuration(float duration) {
    if (_catchBar) _catchBar->AddDuration(duration);
}

void WildAnimal::OnAbortCatching() {
    _isCatching = false;
    // With a spawn point the animal wanders again; without one it walks back to where it woke, at
    // its current height.
    if (_point) {
        SetDefaultSpeed();
        StartRandomMovement();
    } else {
        ActivateAgent();
        if (_agent && _agent->IsActiveAndEnabled())
            _agent->SetDestination({_spawnPosition.x, GetTransform().Position().y, _spawnPosition.z});
    }
    if (_catchBar) _catchBar->Finish();
}

void WildAnimal::OnFinishCatching() {
    // The flags and the monitor are settled before Caught is raised at the end, so subscribers
    // already see a caught, unregistered animal.
    _isCaught = true;
    _isCatching = false;
    if (_catchBar) _catchBar->Finish();
    if (_monitor) _monitor->RemoveAnimal(*this);
    GetTransform().SetParent(nullptr, true);
    if (_catchVfx) _catchVfx->Play();
    Caught.Raise();
}

void WildAnimal::OnCatchClosed(engine::Transform& hero) {
    // A repeated try cancels the earlier timer, so the sign stays up for the full delay counted
    // from the latest try.
    if (_catchClosedRoutine) StopRoutine(_catchClosedRoutine);
    _catchClosedRoutine = {};
    if (_catchClosedUI) _catchClosedUI->SetActive(true);
    const float delay = _refs.Settings ? _refs.Settings->HideCatchClosedUIDelay : 1.5f;
    _catchClosedRoutine = StartRoutine(DelayedCall(
        [this] {
            // Clearing the handle first keeps later calls from stopping a routine that has already
            // done its work.
            _catchClosedRoutine = {};
            if (_catchClosedUI) _catchClosedUI->SetActive(false);
        },
        delay));
    Escape(hero.Position(), 1.5f);
}

void WildAnimal::HideCatchClosedUI() {
    if (_catchClosedRoutine) StopRoutine(_catchClosedRoutine);
    _catchClosedRoutine = {};
    if (_catchClosedUI) _catchClosedUI->SetActive(false);
}

void WildAnimal::OnPickUp() {
    Animal::OnPickUp();
    SetDefaultSpeed();
}

void WildAnimal::OnRelease() {
    // A running cooldown is not extended: with 3 seconds, a release at 10 sets the end to 13, and
    // another at 11 leaves it at 13.
    if (!InCooldown()) {
        const float cooldown = _refs.Settings ? _refs.Settings->CooldownTime : 3.0f;
        _cooldownUntil = GetWorld().GetTime().TimeSinceStart() + cooldown;
    }
    _isCaught = false;
    // AddAnimal raises AnimalAdded at once, so the cooldown and the caught flag must be up to date
    // before this call.
    if (_monitor) _monitor->AddAnimal(*this);
    if (_point) GetTransform().SetParent(&_point->GetTransform(), true);
    if (FollowPoint) FollowPoint->Release();
    FollowPoint = nullptr;
    _leader = nullptr;
    if (_agent) {
        _agent->AvoidancePriority = engine::NavMeshAgent::DefaultAvoidancePriority;
        _agent->Radius = 0.0f; // back in the wild, see the template
    }
    SetDefaultSpeed();
    StartRandomMovement();
}

void WildAnimal::OnSettle(AnimalRoom*) {
    FollowPoint = nullptr;
    ReleasePoint();
    StopMovement();
}

void WildAnimal::StopEffects() {
    if (_healingVfx) Extensions::DisableEmission(*_healingVfx);
    if (_catchVfx) Extensions::DisableEmission(*_catchVfx);
}

} // namespace game
