#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/ui/Color.h"
#include "game/Types/AnimalType.h"

#include <cstdint>
#include <vector>

namespace engine {
class MeshRenderer;
class NavMeshAgent;
class Transform;
} // namespace engine

namespace game {

class Point;
class UnitAnimator;

/// What every animal shares, wild or settled: its kind, navigation agent and animation, the place it
/// owns (a spawn point or a settle place), the wandering routine each kind of animal supplies, and the
/// step that makes a led animal walk to its place behind its leader.
class Animal : public engine::Component {
public:
    AnimalType Type = AnimalType::Fox;
    /// The place behind a leader that the animal walks to while it follows.
    engine::Ref<Point> FollowPoint;
    /// Local rotation (Euler degrees) while stacked in an inventory or held in hands.
    engine::Vector3 RotationInHands{0, 0, 0};

    /// Looks up the agent and the animation on the same object.
    virtual void Init();
    /// Joins a leader's line: stops wandering (the agent stays on), takes the leader's follow speed and
    /// remembers the leader and the place (which the leader has taken already).
    virtual void OnPickUp(engine::Transform& leader, float followSpeed, bool spacedFollowers,
                          Point& followPoint);
    /// Put on a stack: the caught pose, then no movement.
    virtual void OnPickUp();
    /// Wanders again (a second call while the routine runs only clears the stopped flag).
    virtual void StartRandomMovement();
    /// The running pose exactly while the agent is on, on the mesh and has distance to go.
    virtual void UpdateRunAnimationState();

    /// Moves the animal to another place of its leader's line: releases the old place, takes the new.
    void SetFollowPoint(engine::Transform& leader, Point& point);
    void ChangeHandsCaughtState(bool isCaught);
    /// Ends wandering and parks the agent.
    void StopMovement();
    /// Releases the owned place (the reference is kept).
    void ReleasePoint();
    void ActivateAgent();
    void SetAcceleration(float acceleration);
    /// Repaints the body in one of its colour variants (the parts that show the kind's coat).
    void SetMaterial(const engine::Color& color);

    // Wiring by the templates and owners.
    void SetPoint(Point* point);
    Point* OwnedPoint() const;
    void SetFollowOffset(float offset) { _followOffset = offset; }
    /// How far the model reaches out from the animal's centre on the ground (a neck, a horn, a tail),
    /// whichever way it faces. In a room, the places it wanders to keep that far inside the room's fence.
    void SetBodyReach(float reach) { _bodyReach = reach; }
    /// The radius its body keeps from others' while it follows a leader with spaced followers.
    void SetBodyRadius(float radius) { _bodyRadius = radius; }
    float BodyRadius() const { return _bodyRadius; }
    float BodyReach() const { return _bodyReach; }
    /// `area` shrunk by the body's reach on the ground; an area too narrow for it keeps its centre line.
    engine::Bounds InsideForBody(const engine::Bounds& area) const;
    void AddCoatRenderer(engine::MeshRenderer& renderer);

    bool MovementStopped() const { return _movementStopped; }
    engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    engine::Transform* Leader() const { return _leader.Get(); }
    /// The wandering routine is running.
    bool IsWandering() const;

    void Update() override;

protected:
    /// The kind's wandering routine; it runs until stopped.
    virtual engine::Routine ChangeRandomPositionRoutine() = 0;
    /// One step of following; skipped while the agent is off or off the mesh.
    virtual void FollowLeader();
    void StopWandering();

    engine::Ref<Point> _point;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<UnitAnimator> _animator;
    engine::Ref<engine::Transform> _leader;
    engine::RoutineHandle _changePositionRoutine;
    bool _movementStopped = false;
    float _followOffset = 0.0f;
    float _bodyReach = 0.0f;
    float _bodyRadius = 0.0f;
    // The last sample of the follow point on the mesh: where it was taken, on which mesh, and its polygon.
    engine::Vector3 _followSampledAt{0}, _followSample{0};
    std::uint64_t _followSampleMesh = 0;
    bool _followSampleValid = false;
    unsigned int _followPolygon = 0;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _coatRenderers;
};

} // namespace game
