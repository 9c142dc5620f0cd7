#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

class dtProximityGrid;

namespace engine {

class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;

/// Keeps walking bodies apart. After the agents have stepped, two bodies (agents with a Radius, enabled
/// obstacles) that overlap on the ground plane are pushed apart along the line between their centres,
/// agents along the mesh surface (never off it, never through a wall). Who gives way:
/// - an obstacle never moves;
/// - a standing agent is solid to walkers, so a place it reached stays its own (a visitor in a queue, a
///   worker at a desk): the walker slides round it. An obstacle (the keeper) moves a standing agent; of two
///   standing agents, one on the place it walked to stays and others share. Pushed off its place, an agent
///   walks back to it once the place is free;
/// - two walkers share the push, each ten points of AvoidancePriority doubling an agent's share; one
///   pressed against a standing body or an obstacle is backed by it, and the other gives way;
/// - a walker pressed against standing bodies for BlockedSeconds without getting on shoves them (they
///   take half the push), and after three times that passes through them until it is clear, so no body
///   ever stays walled in (Passes counts how often);
/// - a body that a wall keeps from giving way leaves the push to the other one (an obstacle too, if it
///   YieldsToWalls), so nobody is squeezed into another against a fence; pressed by one that cannot
///   give way either, it slides along the wall.
/// Bodies whose heights differ by more than StepHeight stand on different floors and do not meet.
/// Neighbours are found with Detour's proximity grid; only bodies that walk or were moved look for them,
/// so a crowd that stands still costs next to nothing. Pairs are visited in agent order and the pass runs
/// Iterations times, so crowds settle within a frame or two and runs repeat exactly.
class NavSpacing {
public:
    NavSpacing();
    ~NavSpacing();
    NavSpacing(const NavSpacing&) = delete;
    NavSpacing& operator=(const NavSpacing&) = delete;

    int Iterations = 16; ///< passes at most; a pass that moves nobody ends them
    float StepHeight = 1.0f;
    float BlockedSeconds = 1.5f;

    /// Moves the overlapping agents apart after a step of `dt` seconds. Returns how many agents were moved.
    int Resolve(const NavMesh& mesh, const std::vector<NavMeshAgent*>& agents,
                const std::vector<NavMeshObstacle*>& obstacles, float dt = 1.0f / 60.0f);

    /// How much of a push of a pair falls to body `a` (the rest to `b`), from their weights (0: does not
    /// move). Two immovable bodies share nothing.
    static float Share(float weightA, float weightB);

    /// The deepest overlap of two bodies, as a part of the smaller one's radius (0: none touch).
    struct Overlap {
        float Depth = 0;
        std::string A, B; ///< the two bodies' object names
        Vector3 At{0};    ///< midway between them
        int Bodies = 0;   ///< bodies looked at
    };
    static Overlap Deepest(const std::vector<NavMeshAgent*>& agents,
                           const std::vector<NavMeshObstacle*>& obstacles, float stepHeight = 1.0f);

    /// Walkers let through standing bodies so far.
    long long Passes() const { return _passes; }

private:
    enum class Kind { Obstacle, Walker, Standing };
    struct Body {
        NavMeshAgent* Agent = nullptr; // nullptr: an obstacle
        NavMeshObstacle* Obstacle = nullptr;
        bool Yields = false;  // an obstacle that gives way to a body a wall holds
        bool Pressed = false; // an obstacle that met such a body this step
        bool Pinned = false;  // a wall refused part of a push this step
        Vector3 Refused{0};   // ...this part, pointing into the wall
        Kind What = Kind::Obstacle;
        bool HoldsPlace = false; // a standing agent that keeps the place it walked to
        bool AtPlace = false;    // ...and stands on it
        bool Looks = false;      // looks for neighbours itself (walks, or was moved since the last step)
        bool Dirty = false;      // looks in this pass (first pass: Looks; then: moved in the last pass)
        bool MovedNow = false;   // moved in this pass
        bool Touched = false;    // a walker that met a standing body or an obstacle this step
        Vector3 Position{0};
        Vector3 Start{0};
        Vector3 Heading{0}; // unit direction of a walker's motion, zero otherwise
        float Radius = 0;
        float Weight = 0;
        bool Moved = false;
    };
    /// The share of the push of overlapping bodies `a` and `b` that falls to `a`; negative: leave them.
    float ShareOf(const Body& a, const Body& b) const;
    /// A walker's share of the push against a standing body: all of it, half once it has been held up
    /// BlockedSeconds (it shoves), none (-1: passes) after three times that.
    float Shove(const NavMeshAgent& walker) const;
    float ShovedShare(const NavMeshAgent& walker) const;
    /// The push on `body`, turned along the wall that holds it when it would only press into it.
    static Vector3 Along(const Body& body, const Vector3& push, int tie);
    void Meet(int i, int j);
    std::vector<Body> _bodies;
    std::vector<unsigned short> _found;
    std::unique_ptr<dtProximityGrid, void (*)(dtProximityGrid*)> _grid;
    int _gridCapacity = 0;
    long long _passes = 0;
};

} // namespace engine
