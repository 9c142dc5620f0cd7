/*
 * Keeps one mesh current and moves the agents on it, with OnFrameEnd as the hub. A background
 * request goes through Start, which makes a job for a worker or for stepping; OnFrameEnd advances
 * or polls that job, hands its mesh to SwapIn and starts the queued request. UpdateAgents then
 * runs the agents on whichever mesh is in place. An agent's _queued flag mirrors its place in
 * _searchQueue, so both change together. The lists hold plain pointers, so a registered object
 * must unregister before it is destroyed.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Assert.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifierVolume.h"

#include <algorithm>
#include <chrono>

namespace engine {

NavMeshSystem::~NavMeshSystem() {
    if (_job && _job->future.valid()) _job->future.wait();
    // Agents can outlive the system, so their back pointers are cleared here.
    for (NavMeshAgent* a : _agents)
        a->_system = nullptr;
}

// Runs entirely on the calling thread. Only the running job goes stale: a request still in _queued
// starts after that job with the new generation, so its mesh does replace this one.
bool NavMeshSystem::Build(const NavMeshBuildSettings& settings, std::vector<NavMeshBuildSource> sources,
                          const NavMeshBounds& bounds) {
    ++_generation; // whatever runs now was asked for before this and must not replace it
    std::string error;
    auto mesh = NavMesh::Build(settings, sources, bounds, &error, _mesh ? _mesh->TileCache() : nullptr);
    _lastError = error;
    SwapIn(std::move(mesh));
    return error.empty();
}

void NavMeshSystem::BuildAsync(const NavMeshBuildSettings& settings, std::vector<NavMeshBuildSource> sources,
                               const NavMeshBounds& bounds) {
    Request r{settings, std::move(sources), bounds};
    if (_job) {
        // One slot only: a third request overwrites the second, and the running job is left to
        // finish.
        _queued = std::move(r);
        return;
    }
    Start(std::move(r), _frameEnds);
}

void NavMeshSystem::Start(Request request, std::uint64_t frame) {
    Job job;
    job.startFrame = frame;
    job.generation = _generation;
    // The worker takes over unchanged tiles of the mesh in use; the cache is shared and never written, so
    // the main thread may go on querying (or replace) that mesh meanwhile.
    if (!_thread) {
        _longestStep = _longestSingleStep = std::chrono::microseconds(0);
        job.steps = std::make_unique<NavMeshBuildJob>(request.settings, std::move(request.sources),
                                                      request.bounds, _mesh ? _mesh->TileCache() : nullptr);
        _job = std::move(job);
        return;
    }
    // The tile cache is fetched here, on the main thread, as the lambda is made, so the worker
    // never reads _mesh, which a swap may replace meanwhile.
    job.future = std::async(
        std::launch::async, [r = std::move(request), previous = _mesh ? _mesh->TileCache() : nullptr]() {
            Result result;
            result.mesh = NavMesh::Build(r.settings, r.sources, r.bounds, &result.error, previous);
            return result;
        });
    _job = std::move(job);
}

// Start alone reads the thread choice, so a running job keeps its mode; a new step budget counts
// from the next frame end.
void NavMeshSystem::SetBuildThread(bool thread, std::chrono::microseconds stepBudget) {
    _thread = thread;
    _stepBudget = stepBudget;
}

void NavMeshSystem::SetDeterministic(bool deterministic, int swapDelayFrames) {
    ZOO_ASSERT(swapDelayFrames >= 1, "a swap happens at the earliest at the next frame end");
    _deterministic = deterministic;
    _swapDelay = swapDelayFrames;
}

void NavMeshSystem::SwapIn(std::unique_ptr<NavMesh> mesh) {
    // Costs set earlier live in _areaCosts and are put on each new mesh before agents see it.
    for (const auto& [area, cost] : _areaCosts)
        mesh->SetAreaCost(area, cost);
    _mesh = std::move(mesh);
    ++_version;
    // The queue and all flags are cleared before the first OnMeshSwapped call. In a single loop,
    // an agent queued during a callback could have its flag wiped while it still stood in the
    // queue.
    _searchQueue.clear();
    for (NavMeshAgent* a : _agents)
        a->_queued = false;
    for (NavMeshAgent* a : _agents)
        a->OnMeshSwapped(*_mesh);
}

void NavMeshSystem::OnFrameEnd(World& world) {
    ++_frameEnds;
    bool swapped = false;
    if (_job) {
        // With a delay of 2, a job started at count 10 is not due at 11 (difference 1) and is due
        // at 12.
        const bool due = _frameEnds - _job->startFrame >= static_cast<std::uint64_t>(_swapDelay);
        bool ready = false;
        const bool stepped = _job->steps != nullptr;
        const auto start = std::chrono::steady_clock::now();
        if (stepped) {
            if (_deterministic && due)
                _job->steps->Finish();
            else
                _job->steps->Step(start + _stepBudget);
            _longestSingleStep =
                std::max(_longestSingleStep,
                         std::chrono::duration_cast<std::chrono::microseconds>(_job->steps->LongestStep()));
            // A deterministic build that finishes its steps early is held back until its fixed
            // frame.
            ready = _job->steps->Done() && (!_deterministic || due);
        } else if (_deterministic) {
            if (due) {
                // Blocks the main thread if the worker is late, which keeps the swap on its frame.
                _job->future.wait();
                ready = true;
            }
        } else {
            // A zero timeout only polls, so an unfinished worker costs no waiting.
            ready = _job->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }
        if (ready) {
            Result result;
            if (_job->steps)
                result.mesh = _job->steps->TakeMesh(&result.error);
            else
                result = _job->future.get();
            // A stale mesh is dropped with its error, but the queued request below still starts.
            const bool stale = _job->generation != _generation;
            if (stepped) _lastBuildFrames = static_cast<int>(_frameEnds - _job->startFrame);
            _job.reset();
            if (!stale) {
                _lastError = result.error;
                SwapIn(std::move(result.mesh));
                swapped = true;
            }
            if (_queued) {
                Request next = std::move(*_queued);
                _queued.reset();
                // The delay counts afresh from this frame end, not from when the request was made.
                Start(std::move(next), _frameEnds);
            }
        }
        // What the rebuild costs this frame: its steps and, at the end, the swap that re-seats every agent.
        if (stepped)
            _longestStep = std::max(_longestStep, std::chrono::duration_cast<std::chrono::microseconds>(
                                                      std::chrono::steady_clock::now() - start));
    }
    // The swap frame already re-seated every agent; their new paths are searched from the next frame on,
    // so the swap costs the frame little more than an ordinary one.
    UpdateAgents(world.GetTime().DeltaTime(), swapped ? 0 : MaxPathSearchesPerFrame);
    if (_crowd.On) {
        // Sampled after UpdateAgents, so it measures the overlap that spacing left behind.
        _crowdClock += world.GetTime().DeltaTime();
        if (_crowdClock >= 1.0) {
            // Subtracting keeps the remainder: 0.98 plus a 0.05 frame gives 1.03 and leaves 0.03,
            // so sampling does not drift.
            _crowdClock -= 1.0;
            const NavSpacing::Overlap o = NavSpacing::Deepest(_agents, _obstacles, Spacing.StepHeight);
            ++_crowd.Samples;
            _crowd.MostBodies = std::max(_crowd.MostBodies, o.Bodies);
            if (o.Depth > 0.1f) ++_crowd.Deep;
            if (o.Depth > _crowd.Worst.Depth) {
                _crowd.Worst = o;
                _crowd.WorstAt = world.GetTime().TimeSinceStart();
            }
        }
    }
}

// Each pass covers all agents before the next begins, so everyone is synced before any path is
// searched and everyone has moved before Spacing resolves overlaps. A budget of 0 still lets
// agents retarget or join the queue.
void NavMeshSystem::UpdateAgents(float dt, int searchBudget) {
    if (!_mesh) return;
    const NavMesh& mesh = *_mesh;
    // Index loops: nothing here enables or disables agents, but stay safe against it.
    for (std::size_t i = 0; i < _agents.size(); ++i)
        _agents[i]->SyncExternalMove(mesh);
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        NavMeshAgent& a = *_agents[i];
        // TryMoveTarget is the attempt made without queueing; only when it returns false does the
        // agent wait for a full search.
        if (a._pending && !a._queued && !a.TryMoveTarget(mesh)) Enqueue(a);
    }
    // With a budget of 16, 40 waiting agents are served 16, 16 and 8 over three frames if no
    // others join.
    for (int n = 0; n < searchBudget && !_searchQueue.empty(); ++n) {
        NavMeshAgent* a = _searchQueue.front();
        _searchQueue.pop_front();
        // Cleared before the search, since the agent has left the queue and may be queued again.
        a->_queued = false;
        a->SearchPath(mesh);
    }
    for (std::size_t i = 0; i < _agents.size(); ++i)
        _agents[i]->Simulate(mesh, dt);
    Spacing.Resolve(mesh, _agents, _obstacles, dt);
}

bool NavMeshSystem::SamplePosition(const Vector3& position, float maxDistance, std::int32_t areaMask,
                                   NavMeshHit& hit, unsigned int nearPolygon) const {
    if (!_mesh) {
        // Resets the result so the caller does not read values from an earlier query.
        hit = NavMeshHit{};
        return false;
    }
    return _mesh->SamplePosition(position, maxDistance, areaMask, hit, nearPolygon);
}

bool NavMeshSystem::CalculatePath(const Vector3& from, const Vector3& to, std::int32_t areaMask,
                                  NavMeshPath& path) const {
    if (!_mesh) {
        path.Clear();
        return false;
    }
    return _mesh->CalculatePath(from, to, areaMask, path);
}

std::vector<Vector3> NavMeshSystem::DebugTriangles() const {
    return _mesh ? _mesh->DebugTriangles() : std::vector<Vector3>{};
}

void NavMeshSystem::SetAreaCost(int area, float cost) {
    // Removing the old entry keeps one cost per area. It is stored even without a mesh and applied
    // at the first swap.
    std::erase_if(_areaCosts, [area](const auto& p) { return p.first == area; });
    _areaCosts.emplace_back(area, cost);
    if (_mesh) _mesh->SetAreaCost(area, cost);
}

void NavMeshSystem::Register(NavMeshAgent& agent) {
    // Registering twice has no effect, and list order decides the order in which agents are queued
    // and moved.
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}

void NavMeshSystem::Unregister(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
    // Without this the search queue would keep a pointer to an agent no longer listed.
    Dequeue(agent);
}

void NavMeshSystem::Enqueue(NavMeshAgent& agent) {
    if (agent._queued) return;
    agent._queued = true;
    _searchQueue.push_back(&agent);
}

void NavMeshSystem::Dequeue(NavMeshAgent& agent) {
    if (!agent._queued) return;
    agent._queued = false;
    // Those behind move up and keep their order.
    std::erase(_searchQueue, &agent);
}

void NavMeshSystem::Register(NavMeshModifierVolume& volume) {
    if (std::find(_volumes.begin(), _volumes.end(), &volume) == _volumes.end()) _volumes.push_back(&volume);
}

void NavMeshSystem::Unregister(NavMeshModifierVolume& volume) {
    std::erase(_volumes, &volume);
}

void NavMeshSystem::Register(NavMeshObstacle& obstacle) {
    // The same duplicate check as for agents, so one obstacle is not handed to Spacing twice.
    if (std::find(_obstacles.begin(), _obstacles.end(), &obstacle) == _obstacles.end())
        _obstacles.push_back(&obstacle);
}

void NavMeshSystem::Unregister(NavMeshObstacle& obstacle) {
    std::erase(_obstacles, &obstacle);
}

} // namespace engine
