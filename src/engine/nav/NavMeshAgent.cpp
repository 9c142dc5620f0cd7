/*
 * Walks an object over the navigation mesh by keeping a Detour path corridor and the object's
 * transform in step. SetDestination records a request, which TryMoveTarget can answer by shifting
 * the end of the live corridor; where that fails, SearchPath replaces the corridor with a newly
 * searched one. Simulate then turns the corridor's corners into a speed, a step along the surface
 * and a new pose. _lastWritten and the transform's change count tell the agent's own writes from
 * outside moves, and an outside move or a new mesh version goes through Remap, which starts a
 * fresh corridor. Polygon references hold for one mesh, so the corridor must be remapped before it
 * is used with another.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavCorridor.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Room in the corridor and in the straight-path buffer. Detour wants a corridor set with fewer
// polygons than its capacity, so SearchPath asks for one less than this.
constexpr int kCorridorPolys = 512;
constexpr float kArriveEpsilon = 0.01f; // Detour drops corners closer than this
// A transform farther than this from _lastWritten counts as moved from outside; smaller
// differences are ignored.
constexpr float kMovedTolerance = 1e-3f;
// Corners are searched again once the agent comes this close to the first one (on the ground plane).
constexpr float kKeepCornerDistance = 0.05f;

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

// Compares bytes, not values: 0 and -0 differ, so a match means that the same calculation would
// run again on exactly the same input.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// The point `s` along the polyline from `start` through the corners.
Vector3 PointAlong(const Vector3& start, const float* corners, int n, float s) {
    Vector3 from = start;
    for (int i = 0; i < n; ++i) {
        const Vector3 to = V(&corners[i * 3]);
        const float len = glm::distance(from, to);
        // With legs of 3 and 4 and s = 5, the first leg leaves s = 2, which ends halfway along the
        // second. A length past the end is clamped to the last corner, and a leg of almost no
        // length returns its corner instead of dividing by it.
        if (s <= len || i == n - 1) return len > 1e-6f ? from + (to - from) * std::min(1.0f, s / len) : to;
        s -= len;
        from = to;
    }
    // Reached only without corners, so the result is the start.
    return from;
}
} // namespace

// The corridor needs its polygon buffer before the first reset or setCorridor.
NavMeshAgent::NavMeshAgent() : _corridor(std::make_unique<dtPathCorridor>()) {
    _corridor->init(kCorridorPolys);
}

// Defined here because the header only forward-declares dtPathCorridor, and unique_ptr needs the
// complete type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

// _system must be set before Remap, which reads the mesh version from it. There is no earlier path
// to resume, so nothing is replanned.
void NavMeshAgent::OnEnable() {
    _system = &NavMeshSystem::Of(GetWorld());
    _system->Register(*this);
    _lastWritten = GetTransform().Position();
    _poseSeen = false;
    if (const NavMesh* m = _system->Mesh()) Remap(*m, _lastWritten, false);
}

void NavMeshAgent::OnDisable() {
    if (_system) _system->Unregister(*this);
    _system = nullptr;
    ClearState();
}

// Leaves the destination, the path status and the stopped flag alone, so they outlive a Warp or a
// disable.
void NavMeshAgent::ClearState() {
    _holdsPlace = _displaced = _spaced = false;
    _heldUp = 0;
    _onMesh = _hasPath = _pending = _interim = _corridorLive = _cornersFresh = _settled = false;
    _velocity = Vector3(0);
    _remaining = 0;
}

// An agent placed on an earlier mesh does not count until it is remapped, since its polygon
// references belong to that mesh.
bool NavMeshAgent::IsOnNavMesh() const {
    return _system && _onMesh && _meshVersion == _system->MeshVersion();
}

void NavMeshAgent::WriteTransform(const Vector3& position) {
    _poseSeen = false;
    if (glm::distance(position, _lastWritten) < 1e-6f) return;
    Transform& t = GetTransform();
    t.SetPosition(position);
    // Read back rather than copied from the argument: later comparisons are made with what the
    // transform reports, so rounding on the way through it does not look like an outside move.
    _lastWritten = t.Position();
}

// Starts over from the polygon nearest to the position, within the agent's reach. The old path is
// dropped, but the velocity survives if a polygon is found, so a walking agent does not lose its
// speed. With none in reach the agent is off the mesh, stands still and has no request left.
void NavMeshAgent::Remap(const NavMesh& mesh, const Vector3& position, bool replan) {
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    Vector3 nearest;
    const dtPolyRef ref = mesh.FindNearest(position, mesh.AgentExtents(), filter, nearest);
    // Has to be read before the flags are cleared below.
    const bool wasMoving = _hasPath || _pending;
    _meshVersion = _system->MeshVersion();
    // The transform is at this position now, so WriteTransform below moves it only if the mesh
    // point differs.
    _lastWritten = position;
    _poseSeen = false;
    _interim = _corridorLive = _hasPath = _settled = false;
    if (_system) _system->Dequeue(*this);
    if (!ref) {
        _onMesh = _pending = false;
        _velocity = Vector3(0);
        _remaining = 0;
        return;
    }
    _onMesh = true;
    _cornersFresh = false;
    _corridor->reset(ref, &nearest.x);
    WriteTransform(nearest);
    _pending = replan && wasMoving;
}

void NavMeshAgent::SyncExternalMove(const NavMesh& mesh) {
    // The version comes first: after a swap the corridor is useless even if the object has not
    // moved.
    if (_meshVersion != _system->MeshVersion()) {
        Remap(mesh, GetTransform().Position(), true);
        return;
    }
    const Transform& t = GetTransform();
    // The pose is as it was when last compared with what the agent wrote: the answer is the same.
    if (_poseSeen && t.Changes() == _poseChanges) return;
    const Vector3 p = t.Position();
    if (glm::distance(p, _lastWritten) > kMovedTolerance) {
        Remap(mesh, p, true);
        return;
    }
    SeePose(t);
}

void NavMeshAgent::SeePose(const Transform& t) {
    // Only after reading the world pose: from then on every change of it (or of an ancestor) is counted.
    _poseChanges = t.Changes();
    _poseSeen = true;
}

// Carries a walking agent over to a new mesh. The old state and corner are read first because
// Remap clears the flags they depend on.
void NavMeshAgent::OnMeshSwapped(const NavMesh& mesh) {
    const bool wasMoving = _hasPath || _pending || _interim;
    const bool hadCorner = (_hasPath || _interim) && !_isStopped;
    const Vector3 corner = _steeringTarget;
    const Vector3 position = GetTransform().Position();
    _queued = false;
    Remap(mesh, position, true);
    if (!_onMesh || !wasMoving) return;
    // Walk on toward the corner it was heading for until the new path is searched.
    _pending = true;
    _system->Enqueue(*this);
    if (hadCorner) {
        const dtQueryFilter& filter = mesh.Filter(AreaMask);
        _cornersFresh = false;
        // The corridor is a single polygon after Remap. Detour slides its target along the surface
        // toward the old corner, so it may end at a wall short of it.
        _corridor->moveTargetPosition(&corner.x, mesh.Query(), &filter);
        _interim = true;
    }
}

// Looks within the agent's reach first and then over the whole mesh. withinReach tells the two
// apart, because a destination off the mesh can only give a partial path. Returns 0 if no polygon
// passes the area mask.
unsigned int NavMeshAgent::MapDestination(const NavMesh& mesh, Vector3& target, bool& withinReach) const {
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    // The corridor's end polygon (or the one it stands on) is near the destination as a rule.
    const unsigned int hint = _onMesh ? _corridor->getLastPoly() : 0;
    dtPolyRef ref = mesh.FindNearest(_destination, mesh.AgentExtents(), filter, target, hint);
    withinReach = ref != 0;
    if (!ref) ref = mesh.FindNearestAnywhere(_destination, filter, target, hint);
    return ref;
}

// Tries to answer the request without a path search. True means that it is dealt with and no
// longer pending; false leaves it pending for SearchPath, even though the corridor's target may
// already have been shifted.
bool NavMeshAgent::TryMoveTarget(const NavMesh& mesh) {
    if (!_onMesh) {
        _pending = false;
        return true;
    }
    if (!_corridorLive) return false;
    // The stopping distance and the mask are part of the key because either can change the outcome
    // for the same destination.
    if (_settled && SameBits(_destination, _settledDestination) && StoppingDistance == _settledStopping &&
        AreaMask == _settledMask) {
        _pending = false; // see below: the same request again would change nothing
        return true;
    }
    _settled = false;
    // Standing arrived: if this request leaves everything as it was, asking the same again will too.
    const bool wasArrived = !_hasPath && _velocity == Vector3(0);
    const Vector3 cornerTargetBefore = V(_corridor->getTarget()), targetBefore = _target;
    const NavMeshPathStatus statusBefore = _status;
    // The polygons are needed only for the comparison at the end, which applies only to an agent
    // that had already arrived.
    if (wasArrived)
        _pathBefore.assign(_corridor->getPath(), _corridor->getPath() + _corridor->getPathCount());
    Vector3 target;
    bool withinReach = false;
    if (!MapDestination(mesh, target, withinReach)) return false;
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    _cornersFresh = false;
    _corridor->moveTargetPosition(&target.x, mesh.Query(), &filter);
    const Vector3 reached = V(_corridor->getTarget());
    const float dx = reached.x - target.x, dz = reached.z - target.z;
    // The ground distance may be off by 0.001 at most (1e-6 squared). Height is checked apart,
    // with the agent's climb as slack, because another level can lie at the same ground position.
    if (dx * dx + dz * dz > 1e-6f || std::abs(reached.y - target.y) > mesh.Settings().AgentClimb + 1e-3f)
        return false; // blocked on the way: search a new path
    // A long move crosses more polygons than Detour's move keeps: the corridor then ends short of the
    // target although the target was reached. Search a new path then too.
    float onLast[3];
    if (dtStatusFailed(
            mesh.Query()->closestPointOnPoly(_corridor->getLastPoly(), &reached.x, onLast, nullptr)))
        return false;
    const float ex = onLast[0] - reached.x, ez = onLast[2] - reached.z;
    if (ex * ex + ez * ez > 1e-6f) return false;
    _target = reached;
    _status = withinReach ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    _pending = false;
    // Must be set before RefreshRemaining, which otherwise just reports 0.
    _hasPath = true;
    RefreshRemaining(mesh);
    // RefreshRemaining may have called Arrive, which clears _hasPath. Only if the agent is again
    // arrived with the same target, status and polygons is the request marked as settled.
    if (wasArrived && !_hasPath && SameBits(V(_corridor->getTarget()), cornerTargetBefore) &&
        SameBits(_target, targetBefore) && _status == statusBefore &&
        std::equal(_pathBefore.begin(), _pathBefore.end(), _corridor->getPath(),
                   _corridor->getPath() + _corridor->getPathCount())) {
        _settled = true;
        _settledDestination = _destination;
        _settledStopping = StoppingDistance;
        _settledMask = AreaMask;
    }
    return true;
}

void NavMeshAgent::SearchPath(const NavMesh& mesh) {
    if (!_onMesh || !_pending) return;
    // Cleared before the search, so a failed one ends as PathInvalid instead of being tried again.
    _pending = _settled = false;
    Vector3 target;
    bool withinReach = false;
    const dtPolyRef endRef = MapDestination(mesh, target, withinReach);
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    dtPolyRef polys[kCorridorPolys - 1];
    int n = 0;
    const dtStatus st = endRef
                            ? mesh.Query()->findPath(_corridor->getFirstPoly(), endRef, _corridor->getPos(),
                                                     &target.x, &filter, polys, &n, kCorridorPolys - 1)
                            : DT_FAILURE;
    // The velocity is kept here, so the agent brakes in Simulate rather than stopping dead.
    if (dtStatusFailed(st) || n == 0) {
        _hasPath = _interim = _corridorLive = false;
        _status = NavMeshPathStatus::PathInvalid;
        _remaining = 0;
        return;
    }
    bool partial = !withinReach;
    // Detour ends the path at the polygon it found closest to the goal when the goal cannot be
    // reached. The target is then pulled onto that polygon so that it lies inside the corridor.
    if (polys[n - 1] != endRef) {
        partial = true;
        mesh.Query()->closestPointOnPoly(polys[n - 1], &target.x, &target.x, nullptr);
    }
    _cornersFresh = false;
    // Replaces polygons and target but not the position, which fits because the search started
    // from the corridor's own first polygon and position.
    _corridor->setCorridor(&target.x, polys, n);
    _target = target;
    _status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    _hasPath = _corridorLive = true;
    _interim = false;
    RefreshRemaining(mesh);
}

int NavMeshAgent::Corners(const NavMesh& mesh, float* verts, unsigned char* flags, int max) {
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    dtPolyRef polys[kMaxCorners];
    // The count is capped because the local polygon array holds kMaxCorners entries.
    return _corridor->findCorners(verts, flags, polys, std::min(max, kMaxCorners), mesh.Query(), &filter);
}

float NavMeshAgent::MeasureRemaining(const NavMesh& mesh, const float* verts, const unsigned char* flags,
                                     int n) {
    const Vector3 pos = V(_corridor->getPos());
    if (n == 0) return glm::distance(pos, V(_corridor->getTarget()));
    float d = glm::distance(pos, V(verts));
    for (int i = 1; i < n; ++i)
        d += glm::distance(V(&verts[(i - 1) * 3]), V(&verts[i * 3]));
    // The last corner is the target itself, so the sum is the whole length.
    if (flags[n - 1] & DT_STRAIGHTPATH_END) return d;
    // More corners than we look at: what we know plus the straight rest is a lower bound. Near the stop
    // that is not good enough, so measure the whole straight path then.
    const float bound = d + glm::distance(V(&verts[(n - 1) * 3]), V(_corridor->getTarget()));
    // With a stopping distance of 0.5, a bound of 4 is returned as it is: the true length is no
    // shorter, so the agent cannot have arrived. Only a bound of 0.51 or less needs the exact
    // length.
    if (bound > StoppingDistance + kArriveEpsilon) return bound;
    static thread_local float straight[kCorridorPolys * 3];
    int ns = 0;
    mesh.Query()->findStraightPath(_corridor->getPos(), _corridor->getTarget(), _corridor->getPath(),
                                   _corridor->getPathCount(), straight, nullptr, nullptr, &ns,
                                   kCorridorPolys);
    float exact = 0;
    Vector3 from = pos;
    for (int i = 0; i < ns; ++i) {
        exact += glm::distance(from, V(&straight[i * 3]));
        from = V(&straight[i * 3]);
    }
    return exact;
}

// Leaves the corners in the kept buffers so that the next Simulate need not search for them. It
// may end the path through Arrive, so callers have to look at _hasPath again afterwards.
void NavMeshAgent::RefreshRemaining(const NavMesh& mesh) {
    if (!_hasPath) {
        _remaining = 0;
        return;
    }
    const int n = Corners(mesh, _cornerVerts, _cornerFlags, kMaxCorners);
    _cornerCount = n;
    _cornersFresh = true;
    const float* verts = _cornerVerts;
    _remaining = MeasureRemaining(mesh, verts, _cornerFlags, n);
    _steeringTarget = n > 0 ? V(verts) : V(_corridor->getTarget());
    if (_remaining <= StoppingDistance + kArriveEpsilon) Arrive();
}

// The corridor stays live, so a nearby new destination can be reached by moving its target. The
// place held is the path's target, not the point where the agent stopped short of it.
void NavMeshAgent::Arrive() {
    _holdsPlace = true;
    _holdAt = _target;
    _displaced = false;
    _hasPath = false;
    _velocity = Vector3(0);
    _remaining = 0;
    _steeringTarget = V(_corridor->getPos());
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!_system || !_system->Mesh()) return false;
    const NavMesh& mesh = *_system->Mesh();
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    Vector3 nearest;
    const dtPolyRef ref = mesh.FindNearest(position, mesh.AgentExtents(), filter, nearest);
    // Nothing has been changed up to here, so a failed warp leaves path and position as they were.
    if (!ref) return false;
    _system->Dequeue(*this);
    ClearState();
    _meshVersion = _system->MeshVersion();
    _onMesh = true;
    _cornersFresh = false;
    _corridor->reset(ref, &nearest.x);
    WriteTransform(nearest);
    _steeringTarget = nearest;
    return true;
}

// The velocity is left for Simulate to brake, and the corridor stays live for the next request.
void NavMeshAgent::ResetPath() {
    _holdsPlace = false;
    if (_system) _system->Dequeue(*this);
    _hasPath = _pending = _interim = _settled = false;
    _remaining = 0;
}

// True means that the request was accepted, not that the target can be reached; PathStatus tells
// that after the search.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!_system || !IsActiveAndEnabled() || !_system->Mesh()) return false;
    // No replanning, since the new request replaces any old one.
    if (!IsOnNavMesh()) Remap(*_system->Mesh(), GetTransform().Position(), false);
    if (!_onMesh) return false;
    _destination = target;
    _pending = true;
    // Otherwise a later push would send the agent back to the place it is now leaving.
    _holdsPlace = false;
    return true;
}

bool NavMeshAgent::KeepsCorners(const Vector3& from, const Vector3& next, const float* corners, float step,
                                bool tailKept) const {
    // Still short of the first corner, on the straight leg toward it...
    const Vector3 first = V(corners);
    // A longer step would pass the first corner, which then no longer lies ahead.
    if (step > glm::distance(from, first)) return false;
    const float cx = first.x - next.x, cz = first.z - next.z;
    if (cx * cx + cz * cz < kKeepCornerDistance * kKeepCornerDistance) return false;
    // ...where it was sent, not pushed aside by an edge...
    const Vector3 at = V(_corridor->getPos());
    const float dx = at.x - next.x, dz = at.z - next.z;
    // Landing more than 0.00001 from the intended point means that the surface move was deflected,
    // so the agent has left the straight leg.
    if (dx * dx + dz * dz > 1e-10f) return false;
    // ...and the corridor only lost polygons it walked through.
    if (tailKept) return true;
    const int now = _corridor->getPathCount(), before = static_cast<int>(_pathBefore.size());
    // Compares from the end: with A B C D before and C D now, the offset is 2 and both match. A
    // corridor that grew or changed its tail fails.
    return now <= before &&
           std::equal(_corridor->getPath(), _corridor->getPath() + now, _pathBefore.begin() + (before - now));
}

Vector3 NavMeshAgent::CorridorPosition() const {
    return V(_corridor->getPos());
}

void NavMeshAgent::Nudge(const NavMesh& mesh, const Vector3& position) {
    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    const Vector3 from = V(_corridor->getPos());
    // Keeps the corridor's height, so the push acts on the ground plane alone.
    const Vector3 to(position.x, from.y, position.z);
    MoveCorridor(*_corridor, &to.x, mesh, &filter);
    // The corners and an answered request were worked out from where it stood.
    _cornersFresh = _settled = false;
    // Pushed off the place it walked to: it goes back once there is room (a worker to its desk).
    if (_holdsPlace && !_isStopped && !_pending) {
        const Vector3 at = V(_corridor->getPos());
        const float dx = at.x - _holdAt.x, dz = at.z - _holdAt.z;
        // With a stopping distance of 0 and a radius of 0.4 the slack is 0.05 + 0.2 = 0.25. The
        // stopping distance is included because an agent may rightly stand that far from the place
        // it holds.
        const float slack = std::max(StoppingDistance, 0.05f) + Radius * 0.5f;
        if (dx * dx + dz * dz > slack * slack) _displaced = true;
    }
    Transform& t = GetTransform();
    const Vector3 at = V(_corridor->getPos());
    if (glm::distance(at, _lastWritten) < 1e-6f) return;
    t.SetPosition(at);
    _lastWritten = t.Position();
    // Marks the push as the agent's own move, so SyncExternalMove does not remap and drop the
    // path.
    SeePose(t);
}

// Asks for the unchanged destination again. Arrive sets _holdsPlace anew once the agent is back.
void NavMeshAgent::ReturnToPlace() {
    _displaced = false;
    _holdsPlace = false;
    _pending = true;
}

// Works in a fixed order: corners and arrival, then speed, the move along the corridor, and last
// the transform. Arrival is tested before the time step, so it is noticed even when dt is 0.
void NavMeshAgent::Simulate(const NavMesh& mesh, float dt) {
    // Set before the early returns, so it is current for standing agents too.
    _stepFrom = V(_corridor->getPos());
    const bool cornersFresh = _cornersFresh;
    _cornersFresh = false; // only for this frame's move
    if (!_onMesh) return;
    if (_settled) return; // arrived and not moving: nothing to do
    // Kept corners are read where they are kept.
    float found[kMaxCorners * 3];
    unsigned char foundFlags[kMaxCorners];
    const float* corners = found;
    const unsigned char* flags = foundFlags;
    int n = 0;
    const bool following = (_hasPath || _interim) && !_isStopped;
    // A stopped agent still refreshes its corners and remaining distance; it just does not follow
    // them.
    if (_hasPath || _interim) {
        if (cornersFresh) {
            n = _cornerCount;
            corners = _cornerVerts;
            flags = _cornerFlags;
        } else {
            n = Corners(mesh, found, foundFlags, kMaxCorners);
        }
        _steeringTarget = n > 0 ? V(corners) : V(_corridor->getTarget());
        if (_hasPath) {
            _remaining = MeasureRemaining(mesh, corners, flags, n);
            if (!_isStopped && _remaining <= StoppingDistance + kArriveEpsilon) {
                Arrive();
                return;
            }
        }
    }
    if (dt <= 0) return;

    const dtQueryFilter& filter = mesh.Filter(AreaMask);
    const Vector3 pos = V(_corridor->getPos());
    const float speed = glm::length(_velocity);
    float moved = 0;
    bool keepCorners = false;
    if (following && n > 0) {
        const bool endInView = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        float toGo = 0;
        if (_hasPath) {
            toGo = _remaining - StoppingDistance;
        } else { // interim: up to the old corner
            Vector3 from = pos;
            for (int i = 0; i < n; ++i) {
                toGo += glm::distance(from, V(&corners[i * 3]));
                from = V(&corners[i * 3]);
            }
        }
        float top = std::max(0.0f, Speed);
        // The highest speed from which the agent can still brake in time, from v squared = 2 * a *
        // d. At an acceleration of 8, 1 unit to go allows 4, so a Speed of 3.5 still rules; 0.25
        // units allow 2.
        if (AutoBraking && endInView)
            top = std::min(top, std::sqrt(2.0f * std::max(0.0f, Acceleration) * std::max(0.0f, toGo)));
        const float newSpeed = MoveTowards(speed, top, std::max(0.0f, Acceleration) * dt);
        const float step = newSpeed * dt;
        // Ends exactly at the stopping distance instead of overshooting: a step of 0.07 with 0.05
        // to go is cut to 0.05. The end must be in view, since otherwise toGo may be less than the
        // true length.
        if (endInView && step >= toGo) {
            const Vector3 stop = PointAlong(pos, corners, n, std::max(0.0f, toGo));
            MoveCorridor(*_corridor, &stop.x, mesh, &filter);
            moved = toGo;
            if (_hasPath)
                Arrive();
            else
                _velocity = Vector3(0);
        } else {
            const Vector3 next = PointAlong(pos, corners, n, step);
            const bool tailKept = MoveCorridor(*_corridor, &next.x, mesh, &filter, &_pathBefore);
            // Heads for the first corner as seen from the start of the step, even if the step went
            // round it.
            _velocity = Normalized(V(corners) - pos) * newSpeed;
            moved = step;
            // Corners of an interim walk are not kept but searched again each time.
            keepCorners = _hasPath && KeepsCorners(pos, next, corners, step, tailKept);
        }
    } else if (speed > 0) { // no path or stopped: brake where it heads
        const float newSpeed = MoveTowards(speed, 0.0f, std::max(0.0f, Acceleration) * dt);
        _velocity = newSpeed > 0 ? _velocity * (newSpeed / speed) : Vector3(0);
        const Vector3 next = pos + _velocity * dt;
        if (newSpeed > 0) MoveCorridor(*_corridor, &next.x, mesh, &filter);
    }
    // Accounts for this step without measuring the path again. Arrive has already cleared _hasPath
    // and the distance.
    if (_hasPath) _remaining = std::max(0.0f, _remaining - moved);
    if (keepCorners) {
        _cornerCount = n;
        // If the corners were read from the kept buffers, they are in place already.
        if (corners != _cornerVerts) {
            std::copy(corners, corners + n * 3, _cornerVerts);
            std::copy(flags, flags + n, _cornerFlags);
        }
        _cornersFresh = true;
    }

    // Position and heading are both written before the pose is read back once: reading it between them
    // would work out the world matrix twice a frame.
    Transform& t = GetTransform();
    const Vector3 at = V(_corridor->getPos());
    const bool move = !(glm::distance(at, _lastWritten) < 1e-6f);
    if (move) {
        _poseSeen = false;
        t.SetPosition(at);
    }
    if (UpdateRotation) {
        const Vector3 flat(_velocity.x, 0, _velocity.z);
        // At almost no ground speed there is no direction to face, so the heading stays.
        if (glm::dot(flat, flat) > 1e-8f) {
            const std::uint64_t before = t.Changes();
            // At 120 degrees per second and a dt of 0.02, the turn is at most 2.4 degrees.
            t.SetRotation(RotateTowards(t.Rotation(), LookRotation(flat), AngularSpeed * dt));
            // The turn raised the change count, so the recorded one is out of date and the pose
            // has to be compared again, unless the move below records it anew.
            if (t.Changes() != before) _poseSeen = false;
        }
    }
    if (move) {
        // The heading does not move the position: this is where the agent was put.
        _lastWritten = t.Position();
        SeePose(t);
    }
}

} // namespace engine
