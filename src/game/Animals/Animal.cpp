/*
 * Moves an animal between two ways of walking: a wandering routine supplied by its kind, and
 * following, where each update sends the navigation agent to a place near the leader. Joining a
 * line ends the routine but leaves the agent on, since following needs it; going onto a stack
 * switches the agent off too, which makes the follow step skip itself. Init must run before the
 * rest, because the agent and animator references stay empty until then and most methods quietly
 * do nothing without them.
 */
#include "game/Animals/Animal.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Extensions/NavExtensions.h"
#include "game/Points/Point.h"

#include <algorithm>

namespace game {

void Animal::Init() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _animator = GetComponent<UnitAnimator>();
}

namespace {
// Eight times the share of a push that a walker takes.
constexpr int kFollowerAvoidancePriority = 80;
} // namespace

// Only the ground extents shrink; the centre and the height stay. With a reach of 1, an extent of
// 3 becomes 2, while an extent of 0.5 is held at 0 instead of turning negative.
engine::Bounds Animal::InsideForBody(const engine::Bounds& area) const {
    engine::Bounds inside = area;
    inside.Extents.x = std::max(0.0f, area.Extents.x - _bodyReach);
    inside.Extents.z = std::max(0.0f, area.Extents.z - _bodyReach);
    return inside;
}

void Animal::Update() {
    FollowLeader();
}

void Animal::FollowLeader() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!FollowPoint || !agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
    // The follow point often stands still (so does its leader): its sample on an unchanged mesh is too.
    const engine::Vector3 point = FollowPoint->Position();
    const std::uint64_t meshVersion = engine::NavMeshSystem::Of(GetWorld()).MeshVersion();
    // Sampling is repeated only when the point has moved or the mesh version has changed, so a
    // standing line costs one comparison per update. The flag forces the first sample, when the
    // stored position means nothing yet.
    if (!_followSampleValid || point != _followSampledAt || meshVersion != _followSampleMesh) {
        _followSample = NavExtensions::GetNavMeshSampledPosition(point, _followPolygon);
        _followSampledAt = point;
        _followSampleMesh = meshVersion;
        _followSampleValid = true;
    }
    const engine::Vector3 p = _followSample;
    engine::Vector3 destination = p;
    if (engine::Transform* leader = _leader.Get()) {
        const engine::Vector3 self = GetTransform().Position();
        engine::Vector3 d = leader->Position() - self;
        // A leader at practically the same spot gives no direction, so the offset drops out
        // instead of dividing by zero.
        const float length = glm::length(d);
        d = length > 1e-5f ? d / length : engine::Vector3(0);
        // Shifts the sampled place along the direction to the leader and keeps the animal's own
        // height. With the sample at x = 10, the leader straight along +x and an offset of 0.5,
        // the animal heads for x = 10.5.
        destination = {p.x + d.x * _followOffset, self.y, p.z + d.z * _followOffset};
    }
    agent->SetDestination(destination);
}

void Animal::OnPickUp(engine::Transform& leader, float followSpeed, bool spacedFollowers,
                      Point& followPoint) {
    StopWandering();
    if (_agent) {
        _agent->Speed = followSpeed;
        // A follower steps aside for whoever it meets; its place moves with the leader anyway.
        _agent->AvoidancePriority = kFollowerAvoidancePriority;
        _agent->Radius = spacedFollowers ? _bodyRadius : 0.0f;
    }
    _leader = leader;
    FollowPoint = followPoint;
}

void Animal::OnPickUp() {
    ChangeHandsCaughtState(true);
    StopMovement();
}

// Releasing before taking keeps the count right even if both are the same point: it ends up taken.
// Unlike joining a line, this takes the new point itself.
void Animal::SetFollowPoint(engine::Transform& leader, Point& point) {
    if (FollowPoint) FollowPoint->Release();
    _leader = leader;
    FollowPoint = point;
    point.Take();
}

void Animal::ChangeHandsCaughtState(bool isCaught) {
    if (_animator && _animator->HasAnimator()) _animator->ChangeCaughtAnimationState(isCaught);
}

void Animal::StopWandering() {
    if (_changePositionRoutine) StopRoutine(_changePositionRoutine);
    _changePositionRoutine = {};
}

void Animal::StopMovement() {
    _movementStopped = true;
    StopWandering();
    if (_agent) _agent->SetEnabled(false);
}

// The early return keeps a second routine from starting beside the first, whose handle would be
// overwritten and could no longer be stopped.
void Animal::StartRandomMovement() {
    _movementStopped = false;
    if (IsWandering()) return;
    if (_agent) _agent->SetEnabled(true);
    // A routine runs only on an active, enabled component (it is started again when this one is enabled).
    _changePositionRoutine = StartRoutine(ChangeRandomPositionRoutine());
}

void Animal::ReleasePoint() {
    if (_point) _point->Release();
}

void Animal::ActivateAgent() {
    if (_agent) _agent->SetEnabled(true);
}

void Animal::SetAcceleration(float acceleration) {
    if (_agent) _agent->Acceleration = acceleration;
}

void Animal::SetMaterial(const engine::Color& color) {
    for (auto& r : _coatRenderers)
        if (r) r->SetColor(color);
}

void Animal::SetPoint(Point* point) {
    _point.Reset(point);
}

// A handle outlives a routine that ended by itself, so the world is asked as well.
bool Animal::IsWandering() const {
    return _changePositionRoutine && Owner().GetWorld().Routines().IsRunning(_changePositionRoutine);
}

Point* Animal::OwnedPoint() const {
    return _point.Get();
}

void Animal::AddCoatRenderer(engine::MeshRenderer& renderer) {
    _coatRenderers.emplace_back(renderer);
}

void Animal::UpdateRunAnimationState() {
    if (!_animator || !_animator->HasAnimator()) return;
    engine::NavMeshAgent* agent = _agent.Get();
    // The order matters: the remaining distance is read only from an agent that is on and on the
    // mesh. No agent means the standing pose.
    const bool running =
        agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() && agent->RemainingDistance() != 0.0f;
    _animator->ChangeRunAnimationState(running);
}

} // namespace game
