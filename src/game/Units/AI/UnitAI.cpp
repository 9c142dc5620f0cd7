/*
 * Turns a navigation agent into a unit that takes move orders and reports each arrival, and keeps
 * one of its two models visible. MoveTo stores the ordered target, Update polls the agent each
 * frame, and CheckArrival raises MoveCompleted when the agent changes to completed while a target
 * is still pending. _targetPosition and _lastStatus together make that report happen once per
 * order. SetReferences has to come before Init, because Init builds the second model from those
 * references and then applies the style.
 */
#include "game/Units/AI/UnitAI.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Extensions/NavExtensions.h"
#include "game/ModelsStyleCode/ModelsStyleSettings.h"
#include "game/Points/Point.h"
#include "game/Units/AI/UnitModel.h"
#include "game/Units/UnitModelsData.h"

#include <cmath>

namespace game {

bool SameXZ(const engine::Vector3& a, const engine::Vector3& b) {
    // The navigation mesh hands back the x and z it was given for a point on it; the tolerance only
    // absorbs float noise.
    constexpr float Tolerance = 1e-3f;
    return std::abs(a.x - b.x) <= Tolerance && std::abs(a.z - b.z) <= Tolerance;
}

void UnitAI::SetReferences(const References& refs) {
    _defaultModel.Reset(refs.DefaultModel);
    _hasSecondModel = refs.HasSecondModel;
    _secondModel.Reset(refs.SecondModel);
    _secondModelAnimator.Reset(refs.SecondModelAnimator);
    _modelsStyleSettings = refs.ModelsStyleSettings;
    _unitModelsData = refs.UnitModelsData;
    // The settings may arrive after OnEnable has run without them. Whichever of the two comes
    // second subscribes, and the token check keeps it to one subscription.
    if (_modelsStyleSettings && IsActiveAndEnabled() && !_styleToken)
        _styleToken = _modelsStyleSettings->Changed.Subscribe([this] { ApplyModelStyle(); });
}

void UnitAI::Init() {
    _agent.Reset(GetComponent<engine::NavMeshAgent>());
    _defaultModelAnimator.Reset(GetComponent<UnitAnimator>());
    if (_agent) _defaultStoppingDistance = _agent->StoppingDistance;
    _spawnPosition = GetTransform().Position();
    // Must precede ApplyModelStyle, which falls back to the default model while there is no second
    // one.
    if (!_hasSecondModel) CreateSecondModel();
    _initialized = true;
    ApplyModelStyle();
}

void UnitAI::CreateSecondModel() {
    if (!_unitModelsData || _unitModelsData->Models.empty()) return;
    const auto& models = _unitModelsData->Models;
    // The index has to stay below the size, so this relies on Range leaving out its upper bound:
    // three models give 0, 1 or 2.
    const engine::Template& pick =
        models[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(models.size())))];
    engine::SceneObject& model = GetWorld().InstantiateUnder(pick, GetTransform());
    model.GetTransform().SetLocalPosition(engine::Vec3::Zero);
    model.GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    _secondModel.Reset(&model.GetTransform());
    if (UnitModel* unitModel = model.GetComponent<UnitModel>()) _secondModelAnimator = unitModel->Animator;
}

void UnitAI::ApplyModelStyle() {
    // The default model also stands in when there are no settings or no second model, so the other
    // branch can use _secondModel unchecked.
    const bool first = !_modelsStyleSettings || _modelsStyleSettings->FirstStyle || !_secondModel;
    if (first) {
        if (_secondModel) _secondModel->Owner().SetActive(false);
        if (_defaultModel) _defaultModel->Owner().SetActive(true);
        _model = _defaultModel;
        _unitAnimator = _defaultModelAnimator;
    } else {
        if (_defaultModel) _defaultModel->Owner().SetActive(false);
        _secondModel->Owner().SetActive(true);
        _model = _secondModel;
        _unitAnimator = _secondModelAnimator;
    }
}

void UnitAI::OnEnable() {
    if (_modelsStyleSettings && !_styleToken)
        _styleToken = _modelsStyleSettings->Changed.Subscribe([this] { ApplyModelStyle(); });
    // A style switched while the unit was away shows at once on its return.
    if (_initialized) ApplyModelStyle();
}

void UnitAI::OnDisable() {
    if (_modelsStyleSettings) _modelsStyleSettings->Changed.Unsubscribe(_styleToken);
}

void UnitAI::MoveTo(const engine::Vector3& position) {
    // Keeps the unit's own height, so the position reported on arrival differs in y from the one
    // ordered; compare it with SameXZ.
    _targetPosition = engine::Vector3(position.x, GetTransform().Position().y, position.z);
    // A fresh order is not complete yet, even if the agent happens to stand at its goal already: the
    // arrival is then reported on the next completed frame.
    _lastStatus = false;
    if (!_agent) return;
    // StopMovement leaves the agent stopped, so a new order has to lift that first.
    _agent->SetIsStopped(false);
    _agent->SetDestination(position);
}

void UnitAI::MoveToPoint(Point& point) {
    _point.Reset(&point);
    point.Take();
    MoveTo(NavExtensions::GetNavMeshSampledPosition(point.Position()));
}

// Halts only the agent. _targetPosition stays set, so CheckArrival can still report that move once
// the agent counts as completed.
void UnitAI::StopMovement() {
    if (!_agent) return;
    _agent->ResetPath();
    _agent->SetIsStopped(true);
}

void UnitAI::SetStoppingDistance(float distance) {
    if (_agent) _agent->StoppingDistance = distance;
}

void UnitAI::ResetStoppingDistance() {
    if (_agent) _agent->StoppingDistance = _defaultStoppingDistance;
}

bool UnitAI::IsMovementCompleted() const {
    const engine::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return false;
    if (agent->PathPending()) return false;
    if (agent->RemainingDistance() > agent->StoppingDistance) return false;
    // Within stopping distance but still holding a path, the agent counts as arrived only when
    // fully at rest. With a stopping distance of 0.5 and 0.3 left, a unit still gliding is not
    // done until its velocity is zero.
    if (!agent->HasPath()) return true;
    const engine::Vector3 v = agent->Velocity();
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

void UnitAI::Rotate(const engine::Vector3&, std::function<void()>) {}

void UnitAI::Destroy() {
    StopMovement();
    // The object lasts until the end of the frame; with the agent disabled, IsMovementCompleted
    // returns false and no arrival is reported meanwhile.
    if (_agent) _agent->SetEnabled(false);
    GetWorld().Destroy(Owner());
}

void UnitAI::CheckArrival() {
    if (!_agent) return;
    const bool completed = IsMovementCompleted();
    // A disabled agent also counts as not completed, so the second test keeps such a unit from
    // running on the spot.
    if (UnitAnimator* animator = _unitAnimator.Get())
        animator->ChangeRunAnimationState(!completed && _agent->IsActiveAndEnabled());
    // The order is closed before the event is raised, because a listener may call MoveTo at once.
    // Clearing the target afterwards would wipe that new order. The early return matters too:
    // falling through would set _lastStatus back to true, and a new goal already within stopping
    // distance would then never be reported.
    if (completed && _targetPosition && !_lastStatus) {
        const engine::Vector3 reached = *_targetPosition;
        _targetPosition.reset();
        _lastStatus = completed;
        MoveCompleted.Raise(reached);
        return;
    }
    _lastStatus = completed;
}

void UnitAI::Update() {
    // Arrivals go first, so a state entered by an arrival listener already gets its Update in this
    // frame.
    CheckArrival();
    if (IState* state = ActiveState()) state->Update();
}

} // namespace game
