#include "engine/nav/NavSpacing.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinPush = 1e-4f;
// A walker pressed against a standing body counts as held up while it gets less than this part of its
// step on.
constexpr float kHeldUpProgress = 0.3f;
// Bodies standing on the very same spot part along a direction that depends only on their order.
Vector3 TieDirection(std::size_t i, std::size_t j) {
    const float angle = static_cast<float>(i * 7919 + j * 104729 % 6283) * 0.001f;
    return {std::cos(angle), 0, std::sin(angle)};
}
// The push on a walker that runs into a body head on also carries it round that body (to the side it
// already leans to), so it does not stand pressed against one in the way of its path.
Vector3 Aside(const Vector3& push, const Vector3& heading) {
    const float into = -(push.x * heading.x + push.z * heading.z);
    if (into <= 0.3f) return push;
    Vector3 side(push.z, 0, -push.x);
    if (side.x * heading.x + side.z * heading.z < 0) side = -side;
    return push + side * into;
}
float Flat2(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
} // namespace

NavSpacing::NavSpacing() : _grid(nullptr, &dtFreeProximityGrid) {}

NavSpacing::~NavSpacing() = default;

float NavSpacing::Share(float weightA, float weightB) {
    const float sum = weightA + weightB;
    return sum > 0 ? weightA / sum : 0.0f;
}

float NavSpacing::ShareOf(const Body& a, const Body& b) const {
    // A body held by a wall cannot give way: the other one takes the push if anything can move it.
    const bool aMoves = a.Agent || a.Yields, bMoves = b.Agent || b.Yields;
    if (a.Pinned != b.Pinned && aMoves && bMoves) return a.Pinned ? 0.0f : 1.0f;
    if (a.What == Kind::Walker && b.What == Kind::Walker) {
        // One pressed against a standing body or an obstacle is backed by it: the other steps aside.
        if (a.Touched != b.Touched) return a.Touched ? 0.0f : 1.0f;
        return Share(a.Weight, b.Weight);
    }
    if (a.What == Kind::Walker) return b.What == Kind::Standing ? Shove(*a.Agent) : 1.0f;
    if (b.What == Kind::Walker) return a.What == Kind::Standing ? ShovedShare(*b.Agent) : 0.0f;
    if (a.What == Kind::Obstacle) return b.What == Kind::Obstacle ? -1.0f : 0.0f;
    if (b.What == Kind::Obstacle) return 1.0f;
    // Two standing agents: one at a place of its own stays; else they share.
    if (a.AtPlace != b.AtPlace) return a.AtPlace ? 0.0f : 1.0f;
    return 0.5f;
}

Vector3 NavSpacing::Along(const Body& body, const Vector3& push, int tie) {
    // A body a wall holds and nobody else can make room for slides along the wall instead.
    const float refused2 = glm::dot(body.Refused, body.Refused);
    if (!body.Pinned || refused2 < 1e-8f) return push;
    const Vector3 n = body.Refused / std::sqrt(refused2);
    const float into = glm::dot(push, n);
    if (into <= 0) return push;
    Vector3 along = push - n * into;
    const float length = glm::length(along);
    if (length < 0.2f * into)
        along = Vector3(n.z, 0, -n.x) * (tie % 2 == 0 ? 1.0f : -1.0f);
    else
        along /= length;
    return along * glm::length(push);
}

float NavSpacing::Shove(const NavMeshAgent& walker) const {
    if (walker._heldUp > BlockedSeconds * 3.0f) return -1.0f; // passes through
    return walker._heldUp > BlockedSeconds ? 0.5f : 1.0f;
}

float NavSpacing::ShovedShare(const NavMeshAgent& walker) const {
    const float share = Shove(walker);
    return share < 0 ? share : 1.0f - share;
}

void NavSpacing::Meet(int i, int j) {
    Body& a = _bodies[i];
    Body& b = _bodies[j];
    if (std::abs(a.Position.y - b.Position.y) > StepHeight) return;
    Vector3 d(a.Position.x - b.Position.x, 0, a.Position.z - b.Position.z);
    const float dist2 = d.x * d.x + d.z * d.z;
    const float touch = a.Radius + b.Radius;
    if (dist2 >= touch * touch) return;
    // A walker that meets a standing body or an obstacle is held up by it.
    if (a.What == Kind::Walker && b.What != Kind::Walker) a.Touched = true;
    if (b.What == Kind::Walker && a.What != Kind::Walker) b.Touched = true;
    // An obstacle against an agent that a wall holds is pressed (and gives way if it yields).
    if (!a.Agent && b.Agent && b.Pinned) a.Pressed = true;
    if (!b.Agent && a.Agent && a.Pinned) b.Pressed = true;
    const float share = ShareOf(a, b);
    if (share < 0) return;
    const float dist = std::sqrt(dist2);
    d = dist > 1e-5f ? d / dist : TieDirection(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    const float overlap = touch - dist;
    a.Position += Along(a, Aside(d, a.Heading), i + j) * (overlap * share);
    b.Position += Along(b, Aside(-d, b.Heading), i + j) * (overlap * (1.0f - share));
}

int NavSpacing::Resolve(const NavMesh& mesh, const std::vector<NavMeshAgent*>& agents,
                        const std::vector<NavMeshObstacle*>& obstacles, float dt) {
    _bodies.clear();
    float maxRadius = 0;
    bool anyLooks = false;
    for (NavMeshAgent* a : agents) {
        if (a->Radius <= 0 || !a->_onMesh) continue;
        Body b;
        b.Agent = a;
        b.Position = b.Start = a->CorridorPosition();
        b.Radius = a->Radius;
        // One that gives way more than most (a follower, whose place moves with its leader) is never a
        // standing body in others' way.
        const bool walking = ((a->_hasPath || a->_interim || a->_pending) && !a->_isStopped) ||
                             a->AvoidancePriority > NavMeshAgent::DefaultAvoidancePriority;
        if (walking) {
            b.What = Kind::Walker;
            b.Looks = true;
            const Vector3 v(a->_velocity.x, 0, a->_velocity.z);
            if (glm::dot(v, v) > 1e-8f) b.Heading = glm::normalize(v);
            const int priority = std::clamp(a->AvoidancePriority, 0, 99);
            // Each ten points of priority double the share of a push an agent takes.
            b.Weight =
                std::exp2(static_cast<float>(priority - NavMeshAgent::DefaultAvoidancePriority) / 10.0f);
        } else {
            b.What = Kind::Standing;
            b.HoldsPlace = a->_holdsPlace && !a->_isStopped;
            b.AtPlace = b.HoldsPlace && !a->_displaced;
            // One that stands where it stood at the last step can only be met by one that moved.
            b.Looks = !a->_spaced || a->_displaced || Flat2(b.Position, a->_spacedAt) > kMinPush * kMinPush;
            a->_heldUp = 0;
        }
        anyLooks = anyLooks || b.Looks;
        _bodies.push_back(b);
        maxRadius = std::max(maxRadius, b.Radius);
    }
    if (_bodies.empty()) return 0;
    const std::size_t agentBodies = _bodies.size();
    for (NavMeshObstacle* o : obstacles) {
        if (o->Radius <= 0) continue;
        Body b;
        b.Obstacle = o;
        b.Yields = o->YieldsToWalls && o->_yielded < o->YieldSeconds;
        b.Position = b.Start = o->GetTransform().Position();
        b.Radius = o->Radius;
        b.Looks = true;
        anyLooks = true;
        _bodies.push_back(b);
        maxRadius = std::max(maxRadius, b.Radius);
    }
    const int n = static_cast<int>(std::min<std::size_t>(_bodies.size(), 0xfffe));
    int moved = 0;
    if (anyLooks) {
        if (!_grid || _gridCapacity < n) {
            _gridCapacity = std::max(64, n * 2);
            _grid.reset(dtAllocProximityGrid());
            _grid->init(_gridCapacity, std::max(0.5f, maxRadius * 2.0f));
        }
        _grid->clear();
        for (int i = 0; i < n; ++i) {
            const Vector3& p = _bodies[i].Position;
            _grid->addItem(static_cast<unsigned short>(i), p.x, p.z, p.x, p.z);
        }
        _found.resize(64);
        for (int i = 0; i < n; ++i)
            _bodies[i].Dirty = _bodies[i].Looks;
        for (int pass = 0; pass < Iterations; ++pass) {
            for (int i = 0; i < n; ++i) {
                if (!_bodies[i].Dirty) continue;
                // Bodies move a little while the passes go on; the margin still finds every neighbour.
                const Vector3 s = _bodies[i].Start;
                const float reach = _bodies[i].Radius + maxRadius + 0.5f;
                const int count = _grid->queryItems(s.x - reach, s.z - reach, s.x + reach, s.z + reach,
                                                    _found.data(), static_cast<int>(_found.size()));
                for (int k = 0; k < count; ++k) {
                    const int j = _found[k];
                    // A pair of bodies that both look is met once, by the first of them.
                    if (j == i || (j < i && _bodies[j].Dirty)) continue;
                    Meet(i, j);
                }
            }
            // Each push is walked along the mesh now: a body against a wall stays there, and the next
            // pass moves the other one the rest of the way.
            bool any = false;
            for (std::size_t i = 0; i < agentBodies; ++i) {
                Body& b = _bodies[i];
                const Vector3 at = b.Agent->CorridorPosition();
                const float push2 = Flat2(b.Position, at);
                if (push2 < kMinPush * kMinPush) continue;
                const Vector3 wanted = b.Position;
                b.Agent->Nudge(mesh, wanted);
                b.Position = b.Agent->CorridorPosition();
                // Part of the push refused by the mesh's edge: a wall holds it.
                const float short2 = Flat2(b.Position, wanted);
                if (short2 > 1e-4f) {
                    b.Pinned = true;
                    b.Refused = Vector3(wanted.x - b.Position.x, 0, wanted.z - b.Position.z);
                }
                if (!b.Moved) ++moved;
                b.Moved = b.MovedNow = any = true;
            }
            // An obstacle that has given way in this step steps with every pass after (a zero step lets
            // its controller settle against the walls) and keeps the passes going to the last.
            for (std::size_t i = agentBodies; i < static_cast<std::size_t>(n); ++i) {
                Body& b = _bodies[i];
                if (!b.Yields || Flat2(b.Position, b.Start) < kMinPush * kMinPush) continue;
                Transform& t = b.Obstacle->GetTransform();
                const Vector3 p = t.Position();
                if (b.Obstacle->StepBack)
                    b.Obstacle->StepBack({b.Position.x - p.x, 0, b.Position.z - p.z});
                else
                    t.SetPosition({b.Position.x, p.y, b.Position.z});
                b.Position = t.Position();
                b.Moved = b.MovedNow = any = true;
            }
            if (!any) break;
            // Only pairs with a body that moved in this pass can meet anew in the next.
            for (int i = 0; i < n; ++i) {
                _bodies[i].Dirty = _bodies[i].Dirty || _bodies[i].MovedNow;
                _bodies[i].MovedNow = false;
            }
        }
    }
    for (std::size_t i = agentBodies; i < _bodies.size(); ++i) {
        const Body& b = _bodies[i];
        NavMeshObstacle& o = *b.Obstacle;
        if (b.Pressed) {
            o._yielded += dt;
            o._clear = 0;
        } else if ((o._clear += dt) > 0.5f) {
            o._yielded = 0;
        }
    }
    for (std::size_t i = 0; i < agentBodies; ++i) {
        Body& b = _bodies[i];
        NavMeshAgent& a = *b.Agent;
        if (b.What == Kind::Walker) {
            // Held up: pressed against standing bodies and hardly getting on.
            const Vector3 meant(b.Start.x - a._stepFrom.x, 0, b.Start.z - a._stepFrom.z);
            const Vector3 got(b.Position.x - a._stepFrom.x, 0, b.Position.z - a._stepFrom.z);
            const float meant2 = glm::dot(meant, meant);
            const bool heldUp =
                b.Touched && meant2 > 1e-10f && glm::dot(got, meant) < kHeldUpProgress * meant2;
            const bool passing = a._heldUp > BlockedSeconds * 3.0f;
            if (!b.Touched)
                a._heldUp = 0; // clear of standing bodies
            else if (heldUp || passing)
                a._heldUp += dt;
            if (!passing && a._heldUp > BlockedSeconds * 3.0f) ++_passes;
        } else if (b.HoldsPlace && a._displaced) {
            // Pushed off its place: back to it once nobody stands there.
            bool free = true;
            const Vector3 place = a._holdAt;
            const float reach = b.Radius + maxRadius;
            const int count =
                anyLooks ? _grid->queryItems(place.x - reach, place.z - reach, place.x + reach,
                                             place.z + reach, _found.data(), static_cast<int>(_found.size()))
                         : 0;
            for (int k = 0; k < count && free; ++k) {
                const Body& o = _bodies[_found[k]];
                if (&o == &b) continue;
                const float touch = b.Radius + o.Radius;
                free = Flat2(o.Position, place) >= touch * touch ||
                       std::abs(o.Position.y - place.y) > StepHeight;
            }
            if (free) a.ReturnToPlace();
        }
        a._spacedAt = a.CorridorPosition();
        a._spaced = true;
    }
    return moved;
}

NavSpacing::Overlap NavSpacing::Deepest(const std::vector<NavMeshAgent*>& agents,
                                        const std::vector<NavMeshObstacle*>& obstacles, float stepHeight) {
    struct Round {
        const Component* Of;
        Vector3 At;
        float Radius;
    };
    std::vector<Round> bodies;
    for (const NavMeshAgent* a : agents)
        if (a->Radius > 0 && a->_onMesh) bodies.push_back({a, a->CorridorPosition(), a->Radius});
    for (const NavMeshObstacle* o : obstacles)
        if (o->Radius > 0) bodies.push_back({o, o->GetTransform().Position(), o->Radius});
    Overlap worst;
    worst.Bodies = static_cast<int>(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i)
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            const Round &a = bodies[i], &b = bodies[j];
            if (std::abs(a.At.y - b.At.y) > stepHeight) continue;
            const float depth =
                (a.Radius + b.Radius - std::sqrt(Flat2(a.At, b.At))) / std::min(a.Radius, b.Radius);
            if (depth <= worst.Depth) continue;
            worst.Depth = depth;
            worst.A = a.Of->Owner().Name();
            worst.B = b.Of->Owner().Name();
            worst.At = (a.At + b.At) * 0.5f;
        }
    return worst;
}

} // namespace engine
