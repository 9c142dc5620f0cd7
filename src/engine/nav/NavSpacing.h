#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

class dtProximityGrid;

namespace engine {

class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;

/// Keeps walking bodies apart. After the agents have stepped, two bodies (agents with a Radius, enabled
/// obstacles) that overlap on the ground plane are pushed apart along the line between their centres,
/// agents along the mesh surface (never off it, never through a wall). Who gives way: an obstacle never
/// moves; an agent that walks gives way to one that stands, so it steps round it (and one that walks to
/// where another stands slowly nudges it aside, as a person does); two walkers share the push, each ten
/// points of AvoidancePriority doubling an agent's share; two standing agents share it evenly. Bodies whose
/// heights differ by more than StepHeight stand on different floors and do not meet. Neighbours are found
/// with Detour's proximity grid; pairs are visited in agent order and the pass runs Iterations times, so
/// crowds settle within a frame or two and runs repeat exactly.
class NavSpacing {
public:
    NavSpacing();
    ~NavSpacing();
    NavSpacing(const NavSpacing&) = delete;
    NavSpacing& operator=(const NavSpacing&) = delete;

    int Iterations = 4;
    float StepHeight = 1.0f;

    /// Moves the overlapping agents apart. Returns how many agents were moved.
    int Resolve(const NavMesh& mesh, const std::vector<NavMeshAgent*>& agents,
                const std::vector<NavMeshObstacle*>& obstacles);

    /// How much of a push of a pair falls to body `a` (the rest to `b`), from their weights (0: does not
    /// move). Two immovable bodies share nothing.
    static float Share(float weightA, float weightB);

private:
    struct Body {
        NavMeshAgent* Agent = nullptr; // nullptr: an obstacle
        Vector3 Position{0};
        Vector3 Start{0};
        Vector3 Heading{0}; // unit direction of a walker's motion, zero otherwise
        float Radius = 0;
        float Weight = 0;
        bool Moved = false;
    };
    std::vector<Body> _bodies;
    std::vector<unsigned short> _found;
    std::unique_ptr<dtProximityGrid, void (*)(dtProximityGrid*)> _grid;
    int _gridCapacity = 0;
};

} // namespace engine
