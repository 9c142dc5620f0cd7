/*
 * Runs an animal's life in a room, from landing to leaving with a visitor. Settle prepares the
 * agent, look, mess and wandering, and only then sets the flag that lets Update follow a leader
 * and choose the animation. Wandering is a routine that draws a destination in the room's area,
 * waits and repeats. SetOwner ends it, and the two OnPickUp overloads cover being carried and
 * being led.
 */
#include "game/Animals/SettledAnimal.h"
#include "game/Cleaning/GarbageFactory.h"
#include "game/Points/Point.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "game/Animals/SettledAnimalSettings.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/NavExtensions.h"

namespace game {

namespace {
constexpr int RandomPositionGetTries = 20;
}

// The scene objects are also put into refs, which the other methods test before use; Settings
// stays a plain pointer and must outlive the animal.
void SettledAnimal::SetReferences(const References& references) {
    _refs = references;
    _seatParent.Reset(references.SeatParent);
    _shinyVfx.Reset(references.ShinyVfx);
    _defaultModel.Reset(references.DefaultModel);
    _settledModel.Reset(references.SettledModel);
    _defaultModelAnimator.Reset(references.DefaultModelAnimator);
    _settledModelAnimator.Reset(references.SettledModelAnimator);
}

void SettledAnimal::Awake() {
    Init();
}

void SettledAnimal::OnDestroy() {
    // A tween left running would go on driving a transform that is being destroyed.
    engine::Tweens::Kill(GetTransform());
}

void SettledAnimal::Update() {
    if (!_available) return;
    FollowLeader();
    UpdateRunAnimationState();
}

void SettledAnimal::UpdateRunAnimationState() {
    // An empty optional leaves the choice to the base class; true or false overrides it, even when
    // there is no animator to show it. Nothing here empties it again once set.
    if (_runAnimation) {
        if (_animator && _animator->HasAnimator()) _animator->ChangeRunAnimationState(*_runAnimation);
        return;
    }
    Animal::UpdateRunAnimationState();
}

void SettledAnimal::Settle(const engine::Bounds& zoneSize, engine::Ref<game::AnimalRoom> room,
                           engine::Transform* dropPlace) {
    // Awake calls Init too, so Init has to stand being run twice.
    Init();
    _animalRoom = std::move(room);
    _zoneSize = zoneSize;
    if (_agent) {
        _agent->Speed = _refs.Speed;
        _agent->AvoidancePriority = engine::NavMeshAgent::DefaultAvoidancePriority;
        _agent->Radius = _bodyRadius; // room animals keep apart
    }
    if (_shinyVfx) {
        Extensions::DisableEmission(*_shinyVfx);
        _shinyVfx->Stop();
    }
    // Checked because ChangeModel(true) hides the default model; without a settled one the animal
    // would have no look left.
    if (_settledModel) ChangeModel(true);
    // A wandering animal holds its place only while it arrives; one that stands keeps it.
    if (_refs.CanMove) ReleasePoint();
    ChangeHandsCaughtState(false);
    if (_refs.CanMove) StartRandomMovement();
    if (auto* factory = GetComponent<GarbageFactory>()) {
        // Its mess lands out in front of the room's gate, where the keeper passes and can reach it.
        if (dropPlace) factory->DropPlace.Reset(dropPlace);
        // Switched on only after its drop place is set; with no place given, the factory keeps the
        // one it had. OnPickUp switches it off again.
        factory->SetEnabled(true);
    }
    _available = true;
}

void SettledAnimal::SetOwner() {
    StopAllRoutines();
    // StopAllRoutines has ended the routine behind this handle, so the handle is cleared with it.
    _changePositionRoutine = {};
    _hasOwner = true;
}

void SettledAnimal::OnPickUp() {
    Animal::OnPickUp();
    if (auto* factory = GetComponent<GarbageFactory>()) factory->SetEnabled(false);
    StopAllRoutines();
    _changePositionRoutine = {};
    // A leftover tween would pull the animal away while it is being carried.
    engine::Tweens::Kill(GetTransform());
    ReleasePoint();
    if (_settledModel) ChangeModel(false);
}

void SettledAnimal::OnPickUp(engine::Transform& leader, float followSpeed, bool spacedFollowers,
                             Point& followPoint) {
    // Comes first, so that the agent is active by the time the base class makes it follow the
    // leader.
    ActivateAgent();
    Animal::OnPickUp(leader, followSpeed, spacedFollowers, followPoint);
}

void SettledAnimal::ChangeModel(bool settled) {
    if (_defaultModel) _defaultModel->SetActive(!settled);
    if (_settledModel) _settledModel->SetActive(settled);
    _settledModelShown = settled;
    // The animator wrapper must point at the model now shown, or animation changes would go to the
    // hidden one.
    if (_animator)
        _animator->SetAnimator(settled ? _settledModelAnimator.Get() : _defaultModelAnimator.Get());
}

engine::Vector3 SettledAnimal::RandomDestination() const {
    const engine::Vector3 self = GetTransform().Position();
    const engine::Bounds area = InsideForBody(_zoneSize);
    const engine::Vector3 lo = area.Min(), hi = area.Max();
    // With a minimum of 1, a draw 0.5 away in both x and z is about 0.71 off and is rejected,
    // while 0.8 and 0.9 give about 1.2 and pass. Without settings the minimum is 0, so the first
    // draw is taken.
    const float minDistance = _refs.Settings ? _refs.Settings->MinMoveDistance : 0.0f;
    engine::Vector3 candidate = self;
    // A room too small for the distance would make the search endless: the 21st draw is taken as it is.
    for (int i = 0; i <= RandomPositionGetTries; ++i) {
        candidate = {engine::Random::Range(lo.x, hi.x), self.y, engine::Random::Range(lo.z, hi.z)};
        if (engine::Distance(candidate, self) >= minDistance) break;
    }
    return candidate;
}

engine::Routine SettledAnimal::ChangeRandomPositionRoutine() {
    // The settle delay is spent once in the object's life: the flag is never set again, so a
    // restarted routine moves at once.
    if (_isFirstChangePosition) {
        _isFirstChangePosition = false;
        co_await engine::WaitForSeconds{_refs.Settings ? _refs.Settings->SettleDelay : 1.0f};
    }
    for (;;) {
        if (_agent && _agent->IsActiveAndEnabled())
            _agent->SetDestination(NavExtensions::GetNavMeshSampledPosition(RandomDestination()));
        const float wait =
            _refs.Settings ? Extensions::GetRandomValue(_refs.Settings->ChangePositionDelay) : 3.0f;
        co_await engine::WaitForSeconds{wait};
    }
}

} // namespace game
