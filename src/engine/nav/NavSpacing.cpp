#include "engine/nav/NavSpacing.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A standing agent still gives a little, so two bodies pressed together by a walker and a wall come loose.
constexpr float kStandingWeight = 0.15f;
constexpr float kMinPush = 1e-4f;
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
} // namespace

NavSpacing::NavSpacing() : _grid(nullptr, &dtFreeProximityGrid) {}

NavSpacing::~NavSpacing() = default;

float NavSpacing::Share(float weightA, float weightB) {
    const float sum = weightA + weightB;
    return sum > 0 ? weightA / sum : 0.0f;
}

int NavSpacing::Resolve(const NavMesh& mesh, const std::vector<NavMeshAgent*>& agents,
                        const std::vector<NavMeshObstacle*>& obstacles) {
    _bodies.clear();
    float maxRadius = 0;
    for (NavMeshAgent* a : agents) {
        if (a->Radius <= 0 || !a->_onMesh) continue;
        Body b;
        b.Agent = a;
        b.Position = b.Start = a->CorridorPosition();
        b.Radius = a->Radius;
        const Vector3 v(a->_velocity.x, 0, a->_velocity.z);
        if (glm::dot(v, v) > 1e-8f) b.Heading = glm::normalize(v);
        const bool walking = (a->_hasPath || a->_interim || a->_pending) && !a->_isStopped;
        const int priority = std::clamp(a->AvoidancePriority, 0, 99);
        // Each ten points of priority double the share of a push an agent takes.
        b.Weight =
            walking ? std::exp2(static_cast<float>(priority - NavMeshAgent::DefaultAvoidancePriority) / 10.0f)
                    : kStandingWeight;
        _bodies.push_back(b);
        maxRadius = std::max(maxRadius, b.Radius);
    }
    if (_bodies.empty()) return 0;
    for (NavMeshObstacle* o : obstacles) {
        if (o->Radius <= 0) continue;
        Body b;
        b.Position = b.Start = o->GetTransform().Position();
        b.Radius = o->Radius;
        _bodies.push_back(b);
        maxRadius = std::max(maxRadius, b.Radius);
    }
    const int n = static_cast<int>(std::min<std::size_t>(_bodies.size(), 0xfffe));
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
    int moved = 0;
    for (int pass = 0; pass < Iterations; ++pass) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            Body& a = _bodies[i];
            // Bodies move a little while the passes go on; the margin still finds every neighbour.
            const float reach = a.Radius + maxRadius + 0.5f;
            const int count =
                _grid->queryItems(a.Start.x - reach, a.Start.z - reach, a.Start.x + reach, a.Start.z + reach,
                                  _found.data(), static_cast<int>(_found.size()));
            for (int k = 0; k < count; ++k) {
                const int j = _found[k];
                if (j <= i) continue;
                Body& b = _bodies[j];
                if (a.Weight <= 0 && b.Weight <= 0) continue;
                if (std::abs(a.Position.y - b.Position.y) > StepHeight) continue;
                Vector3 d(a.Position.x - b.Position.x, 0, a.Position.z - b.Position.z);
                const float dist2 = d.x * d.x + d.z * d.z;
                const float touch = a.Radius + b.Radius;
                if (dist2 >= touch * touch) continue;
                const float dist = std::sqrt(dist2);
                d = dist > 1e-5f ? d / dist : TieDirection(i, j);
                const float overlap = touch - dist;
                const float share = Share(a.Weight, b.Weight);
                a.Position += Aside(d, a.Heading) * (overlap * share);
                b.Position += Aside(-d, b.Heading) * (overlap * (1.0f - share));
                any = true;
            }
        }
        if (!any) break;
        // Each push is walked along the mesh now: a body against a wall stays there, and the next pass
        // moves the other one the rest of the way.
        for (int i = 0; i < n; ++i) {
            Body& b = _bodies[i];
            if (!b.Agent) continue;
            const Vector3 at = b.Agent->CorridorPosition();
            const float dx = b.Position.x - at.x, dz = b.Position.z - at.z;
            if (dx * dx + dz * dz < kMinPush * kMinPush) continue;
            b.Agent->Nudge(mesh, b.Position);
            b.Position = b.Agent->CorridorPosition();
            if (!b.Moved) ++moved;
            b.Moved = true;
        }
    }
    return moved;
}

} // namespace engine
