#pragma once

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/nav/NavSpacing.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshModifierVolume;
class NavMeshObstacle;

/// The world's one run-time navigation mesh, its agents and its modifier volumes.
///
/// Builds: each build takes over the tiles of the mesh in use whose input did not change (see
/// NavMesh::Build). Build() builds and swaps in at once. BuildAsync() builds on a worker thread from the
/// sources given (a snapshot) while the old mesh stays in use; the new mesh is swapped in at a frame end, and
/// walking agents carry on from where they stand. A request made while a build runs is kept and started
/// after it (later requests replace it). Runs are deterministic unless told otherwise: the swap happens
/// exactly DeterministicSwapDelay frames after the build started (waiting for the worker if need be), so
/// a busy machine plays the same game; a window turns that off to swap whenever the worker is done.
///
/// Frame end (in order): swap in a finished build, search pending paths (at most MaxPathSearchesPerFrame
/// full searches, none in the frame of a swap; the rest wait, oldest first), move the agents, move apart the
/// bodies that now overlap (Spacing). Main thread only, apart from the build.
class NavMeshSystem final : public System {
public:
    static NavMeshSystem& Of(World& world) { return world.GetOrAddSystem<NavMeshSystem>(); }
    NavMeshSystem() = default;
    ~NavMeshSystem() override;

    /// Builds now and swaps in. Drops the result of a build still running. False if Recast failed.
    bool Build(const NavMeshBuildSettings& settings, std::vector<NavMeshBuildSource> sources,
               const NavMeshBounds& bounds);
    /// Builds on a worker; see the class comment.
    void BuildAsync(const NavMeshBuildSettings& settings, std::vector<NavMeshBuildSource> sources,
                    const NavMeshBounds& bounds);
    /// A build is running or waiting to run.
    bool IsBuilding() const { return _job.has_value() || _queued.has_value(); }
    /// Counts swaps: 0 before the first mesh.
    std::uint64_t MeshVersion() const { return _version; }
    /// The mesh in use, or nullptr before the first build.
    const NavMesh* Mesh() const { return _mesh.get(); }
    /// Error of the last build that failed (empty when the last one worked).
    const std::string& LastError() const { return _lastError; }

    /// Repeatable runs: swaps happen a fixed number of frames after a build starts.
    void SetDeterministic(bool deterministic, int swapDelayFrames = 2);
    bool Deterministic() const { return _deterministic; }
    /// Where BuildAsync builds: on a worker thread (the desktop's default), or without threads (the
    /// browser's) a few steps at every frame end, within `stepBudget` of work a frame (a step, a part of a
    /// tile, is not cut short: one that would end past it waits for the next frame, but the first of a
    /// frame always runs), so a rebuild never stalls a frame for long. A deterministic run still swaps at
    /// its fixed frame, finishing the build there if need be.
    void SetBuildThread(bool thread, std::chrono::microseconds stepBudget = std::chrono::microseconds(5000));
    bool BuildThread() const { return _thread; }
    /// Wall time of the longest frame-end share of the stepped build running or swapped in last, its swap
    /// included (zero on a worker thread): the most that rebuild stalled a frame.
    std::chrono::microseconds LongestBuildStep() const { return _longestStep; }
    /// Wall time of the longest single step of that build (a frame's share is at least one).
    std::chrono::microseconds LongestSingleBuildStep() const { return _longestSingleStep; }
    /// Frame ends the last stepped build took from its start to its swap.
    int LastBuildFrames() const { return _lastBuildFrames; }
    int MaxPathSearchesPerFrame = 16;

    /// Nearest mesh point (see NavMesh::SamplePosition); false without a mesh.
    bool SamplePosition(const Vector3& position, float maxDistance, std::int32_t areaMask, NavMeshHit& hit,
                        unsigned int nearPolygon = 0) const;
    bool CalculatePath(const Vector3& from, const Vector3& to, std::int32_t areaMask,
                       NavMeshPath& path) const;
    /// Triangles of the mesh in use, three vertices each (empty without a mesh).
    std::vector<Vector3> DebugTriangles() const;
    /// Path cost of an area; kept across rebuilds.
    void SetAreaCost(int area, float cost);

    const std::vector<NavMeshAgent*>& Agents() const { return _agents; }
    /// Enabled modifier volumes, in the order they were enabled.
    const std::vector<NavMeshModifierVolume*>& ModifierVolumes() const { return _volumes; }
    /// Enabled obstacles, in the order they were enabled.
    const std::vector<NavMeshObstacle*>& Obstacles() const { return _obstacles; }
    /// Keeps bodies apart after the agents moved; its settings may be changed.
    NavSpacing Spacing;

    /// What the crowd watch saw: once a second of game time, the deepest overlap of two bodies.
    struct CrowdWatch {
        bool On = false;
        long long Samples = 0;
        long long Deep = 0;        ///< samples whose deepest overlap passed a tenth of a radius
        NavSpacing::Overlap Worst; ///< the deepest of all samples
        double WorstAt = 0;        ///< game time of that sample, seconds
        int MostBodies = 0;        ///< the most bodies of any sample
    };
    /// Starts (or stops) the crowd watch; it only reads, so it changes no run.
    void WatchCrowd(bool on) { _crowd.On = on; }
    const CrowdWatch& Crowd() const { return _crowd; }

    void OnFrameEnd(World& world) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshModifierVolume;
    friend class NavMeshObstacle;
    struct Request {
        NavMeshBuildSettings settings;
        std::vector<NavMeshBuildSource> sources;
        NavMeshBounds bounds;
    };
    struct Result {
        std::unique_ptr<NavMesh> mesh;
        std::string error;
    };
    struct Job {
        std::future<Result> future;
        std::unique_ptr<NavMeshBuildJob> steps; // without a thread
        std::uint64_t startFrame = 0;
        std::uint64_t generation = 0;
    };
    void Start(Request request, std::uint64_t frame);
    void SwapIn(std::unique_ptr<NavMesh> mesh);
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Enqueue(NavMeshAgent& agent);
    void Dequeue(NavMeshAgent& agent);
    void Register(NavMeshModifierVolume& volume);
    void Unregister(NavMeshModifierVolume& volume);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    void UpdateAgents(float dt, int searchBudget);

    std::unique_ptr<NavMesh> _mesh;
    std::uint64_t _version = 0;
    std::string _lastError;
    std::optional<Job> _job;
    std::optional<Request> _queued;
    std::uint64_t _generation = 0; // a synchronous build makes running jobs stale
    std::uint64_t _frameEnds = 0;
    bool _deterministic = true;
#ifdef __EMSCRIPTEN__
    bool _thread = false; // the page has none
#else
    bool _thread = true;
#endif
    std::chrono::microseconds _stepBudget{5000};
    std::chrono::microseconds _longestStep{0};
    std::chrono::microseconds _longestSingleStep{0};
    int _lastBuildFrames = 0;
    int _swapDelay = 2;
    std::vector<std::pair<int, float>> _areaCosts;
    std::vector<NavMeshAgent*> _agents;
    std::deque<NavMeshAgent*> _searchQueue;
    std::vector<NavMeshModifierVolume*> _volumes;
    std::vector<NavMeshObstacle*> _obstacles;
    CrowdWatch _crowd;
    double _crowdClock = 0;
};

} // namespace engine
