#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtPathCorridor;

namespace engine {

class NavMesh;
class NavMeshSystem;

/// Walks its object along the navigation mesh. Paths are searched at the end of the frame in which the
/// destination was set (PathPending until then); the agent then follows the string-pulled corridor,
/// speeding up and braking with Acceleration and turning its transform toward its motion with AngularSpeed.
/// Within StoppingDistance of the destination it stops: no path, zero velocity, RemainingDistance 0.
/// Moving the transform from outside puts the agent on the mesh where it was put (like a Warp, keeping
/// the destination). Disabled agents do nothing and report no path.
class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float Speed = 3.5f;          ///< top speed, units per second
    float AngularSpeed = 120.0f; ///< turning speed of the transform, degrees per second
    float Acceleration = 8.0f;   ///< speeding up and braking, units per second squared
    float StoppingDistance = 0;  ///< the agent stops this far (along its path) from the destination
    bool AutoBraking = true;     ///< slow down before the destination so as not to overshoot
    bool UpdateRotation = true;  ///< turn the transform toward the motion
    /// Body radius on the ground plane: other bodies are kept this far out (see NavSpacing); 0 takes no
    /// part, so it walks through everything.
    float Radius = 0;
    /// 0 to 99: of two walking agents that meet, the one with the higher number gives way more. Above the
    /// default, it gives way to walkers even while it stands.
    int AvoidancePriority = DefaultAvoidancePriority;
    static constexpr int DefaultAvoidancePriority = 50;
    std::int32_t AreaMask = NavArea::AllAreas;

    /// Asks for a path to the mesh point nearest to `target`. False when the agent is disabled or not on
    /// a mesh; the request then has no effect.
    bool SetDestination(const Vector3& target);
    /// The destination last asked for (as given).
    Vector3 Destination() const { return _destination; }
    /// Distance along the path still to go; 0 without a path and once arrived.
    float RemainingDistance() const { return _remaining; }
    /// A destination was set and its path is not searched yet. The agent keeps following its old path.
    bool PathPending() const { return _pending; }
    /// Following a path (false before the first path, after arrival and after ResetPath).
    bool HasPath() const { return _hasPath; }
    NavMeshPathStatus PathStatus() const { return _status; }
    bool IsOnNavMesh() const;
    /// Puts the agent on the mesh point nearest to `position` (within the agent's reach) and clears its path.
    bool Warp(const Vector3& position);
    /// Current velocity; exactly zero once stopped.
    Vector3 Velocity() const { return _velocity; }
    /// A stopped agent keeps its path but brakes and does not follow it.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    /// Forgets the path and any pending destination; the agent brakes to a stop.
    void ResetPath();
    /// The corner the agent steers to (its position when it has no path).
    Vector3 SteeringTarget() const { return _steeringTarget; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    friend class NavSpacing;
    Vector3 CorridorPosition() const;
    /// Pushed aside by another body: moves along the mesh toward `position` and keeps its path; one
    /// pushed off the destination it had reached walks back to it.
    void Nudge(const NavMesh& mesh, const Vector3& position);
    /// Walks back to the place it had reached and was pushed off.
    void ReturnToPlace();
    void Remap(const NavMesh& mesh, const Vector3& position, bool replan);
    void SyncExternalMove(const NavMesh& mesh);
    void OnMeshSwapped(const NavMesh& mesh);
    bool TryMoveTarget(const NavMesh& mesh);
    void SearchPath(const NavMesh& mesh);
    void Simulate(const NavMesh& mesh, float dt);
    int Corners(const NavMesh& mesh, float* verts, unsigned char* flags, int max);
    float MeasureRemaining(const NavMesh& mesh, const float* verts, const unsigned char* flags, int n);
    void RefreshRemaining(const NavMesh& mesh);
    void Arrive();
    void WriteTransform(const Vector3& position);
    void SeePose(const Transform& t);
    void ClearState();
    unsigned int MapDestination(const NavMesh& mesh, Vector3& target, bool& withinReach) const;

    static constexpr int kMaxCorners = 8;

    NavMeshSystem* _system = nullptr; // set while registered (enabled)
    std::unique_ptr<dtPathCorridor> _corridor;
    std::uint64_t _meshVersion = 0;
    Vector3 _lastWritten{0};
    // The transform's change count when its pose was last read and matched _lastWritten; while it stays
    // the same nothing moved the agent from outside.
    std::uint64_t _poseChanges = 0;
    bool _poseSeen = false;
    Vector3 _velocity{0};
    Vector3 _destination{0};
    Vector3 _target{0}; // the mesh point the path leads to
    Vector3 _steeringTarget{0};
    float _remaining = 0;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
    bool _onMesh = false;
    bool _hasPath = false;
    bool _pending = false;
    bool _queued = false;  // waiting in the system's path-search queue
    bool _interim = false; // after a mesh swap: heading for the old corner until the new path is searched
    bool _isStopped = false;
    bool _corridorLive = false; // the corridor leads to _target on this mesh (also after arrival)
    bool _holdsPlace = false;   // arrived at its destination and keeps it: pushed off, it walks back
    // Kept by NavSpacing: the place held, and whether the agent stands off it (pushed).
    Vector3 _holdAt{0};
    bool _displaced = false;
    Vector3 _stepFrom{0}; // where this frame's step started
    Vector3 _spacedAt{0}; // where the last spacing left it
    bool _spaced = false;
    float _heldUp = 0; // seconds pressed against standing bodies without getting on
    /// After a step along the first leg of the path: the corners ahead are still those of the corridor.
    /// `tailKept`: the step left the corridor's last polygons as they were (see MoveCorridor).
    bool KeepsCorners(const Vector3& from, const Vector3& next, const float* corners, float step,
                      bool tailKept) const;

    // Corners of the corridor as it stands. The string-pulled path from a point on its own first leg is
    // the rest of the same path, so a step straight toward the first corner keeps them; so does setting
    // the path or moving its target in this frame's searches. Any other change of the corridor drops them.
    bool _cornersFresh = false;
    int _cornerCount = 0;
    float _cornerVerts[kMaxCorners * 3] = {};
    unsigned char _cornerFlags[kMaxCorners] = {};
    std::vector<unsigned int> _pathBefore; // the corridor's polygons before this frame's step or request
    // Arrived, and the last request (this destination, stopping distance and mask) changed nothing: the
    // same request again is answered at once. Anything that changes the corridor or the path clears it.
    bool _settled = false;
    Vector3 _settledDestination{0};
    float _settledStopping = 0;
    std::int32_t _settledMask = 0;
};

} // namespace engine
