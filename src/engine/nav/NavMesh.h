#pragma once

#include "engine/nav/NavMeshTypes.h"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtPolyQuery;

namespace engine {

/// Tile data of a built mesh, kept so a later build can take over the tiles whose input is unchanged.
/// Immutable once built and shared by reference count, so a worker may read it while the mesh it came
/// from is queried (or dropped) on the main thread.
struct NavMeshTileCache;
struct NavMeshBuildSteps;

/// How a build came about: tiles of the grid built by Recast, and tiles taken over from the previous mesh.
/// Every tile of the grid is counted once.
struct NavMeshBuildStats {
    int TilesBuilt = 0;
    int TilesReused = 0;     ///< input unchanged
    int TilesSameVoxels = 0; ///< input changed, but it rasterised to the voxels of last time
    /// Of the tiles built or found the same: rasterising began from the previous tile's voxels after its
    /// big triangles (the ground), which this tile started with too.
    int TilesFromKeptGround = 0;
};

/// One built navigation mesh (a grid of Detour tiles) with its query object. Built by Recast from a list
/// of sources inside a box; queried on the main thread only. An empty mesh (nothing walkable) answers
/// every query with "no hit".
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Voxelises the sources inside `bounds` and builds the mesh, tile by tile. Tiles of `previous` whose
    /// input (the geometry reaching into them, the settings and their box) is unchanged are copied instead
    /// of built; the result is the same as a build without `previous`. Pure: safe on a worker thread.
    /// Returns an empty mesh when nothing is walkable; `error` gets a line when a Recast step fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshBuildSettings& settings,
                                          const std::vector<NavMeshBuildSource>& sources,
                                          const NavMeshBounds& bounds, std::string* error = nullptr,
                                          std::shared_ptr<const NavMeshTileCache> previous = nullptr);

    bool IsEmpty() const { return _nav == nullptr; }
    int PolygonCount() const;
    /// Polygons of every tile of the grid, row by row along x (0 for tiles with nothing walkable).
    std::vector<int> TilePolygonCounts() const;
    const NavMeshBuildStats& BuildStats() const { return _stats; }
    /// Detour's data of each tile as built (before Detour links it), row by row along x; empty for tiles
    /// with nothing walkable. Meshes with the same bytes answer every query alike.
    std::vector<std::vector<unsigned char>> TileData() const;
    /// This mesh's tiles for the next build (nullptr when the build failed).
    std::shared_ptr<const NavMeshTileCache> TileCache() const { return _tiles; }
    const NavMeshBuildSettings& Settings() const { return _settings; }
    const NavMeshBounds& BuildBounds() const { return _bounds; }

    /// Nearest point of the mesh on an area in `areaMask` within `maxDistance` of `position` (straight-line
    /// distance). An infinite (or huge) distance searches every polygon. `nearPolygon` (e.g. hit.Polygon of
    /// the caller's last sample) only speeds the search up: the result is the same with any value.
    bool SamplePosition(const Vector3& position, float maxDistance, std::int32_t areaMask, NavMeshHit& hit,
                        unsigned int nearPolygon = 0) const;
    /// Straight path from `from` (which must lie on the mesh, within an agent's reach) toward `to`.
    /// Partial when `to` cannot be reached; the path then ends at the nearest reachable point.
    bool CalculatePath(const Vector3& from, const Vector3& to, std::int32_t areaMask,
                       NavMeshPath& path) const;

    /// The mesh's surface as a triangle list (three vertices per triangle), for debug drawing.
    std::vector<Vector3> DebugTriangles() const;
    /// Area of each triangle of DebugTriangles().
    std::vector<int> DebugTriangleAreas() const;

    /// Path cost factor of an area (default 1, Jump 2). [Limit: >= 1]
    void SetAreaCost(int area, float cost);
    float AreaCost(int area) const;

    // For agents and queries inside the nav module.
    dtNavMesh* Detour() const { return _nav; }
    dtNavMeshQuery* Query() const { return _query; }
    void MakeFilter(std::int32_t areaMask, dtQueryFilter& out) const;
    /// The filter of an area mask, made on first use and kept (with the area costs) for the mesh's life:
    /// agents and samples query every frame, and a filter is large to set up.
    const dtQueryFilter& Filter(std::int32_t areaMask) const;
    /// Box within which a point counts as standing on the mesh (an agent's reach).
    Vector3 AgentExtents() const;
    /// Nearest polygon within the box `halfExtents` around `p` (straight-line distance). 0 when none.
    /// `hint`: any polygon, e.g. the one found last time near here. A valid one that passes the filter bounds
    /// the distance, so a smaller box is searched; the result is the same as without it.
    unsigned int FindNearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                             Vector3& nearest, unsigned int hint = 0) const;
    /// Nearest polygon anywhere on the mesh. 0 when the mesh is empty. `hint` as for FindNearest.
    unsigned int FindNearestAnywhere(const Vector3& p, const dtQueryFilter& filter, Vector3& nearest,
                                     unsigned int hint = 0) const;
    int AreaOf(unsigned int polyRef) const;
    /// The height of a level ground polygon (every vertex of it and of its detail mesh at one height, not
    /// 0): Detour's height of any point over it is that height, bit for bit. False for any other polygon.
    bool LevelHeight(unsigned int polyRef, float& height) const;

private:
    friend class NavMeshBuildJob;
    NavMesh();
    /// Build as a coroutine that pauses between its steps (a part of a tile at most); Build runs it
    /// through.
    static NavMeshBuildSteps BuildInSteps(const NavMeshBuildSettings& settings,
                                          const std::vector<NavMeshBuildSource>& sources,
                                          const NavMeshBounds& bounds, std::string* error,
                                          std::shared_ptr<const NavMeshTileCache> previous,
                                          std::unique_ptr<NavMesh>& mesh);
    /// Fills _groundPolys from the built mesh (called once by Build).
    void IndexGroundPolygons();
    /// Squared distance from `p` to its closest point on `ref` when `ref` is a ground polygon of this mesh
    /// that passes `filter`; infinite otherwise.
    float HintDistanceSq(unsigned int ref, const Vector3& p, const dtQueryFilter& filter) const;
    /// Detour's polygon query with the box cut to the tile grid: Detour walks every grid cell of the box.
    void QueryPolygons(const Vector3& center, const Vector3& halfExtents, const dtQueryFilter& filter,
                       dtPolyQuery& query) const;

    // Every ground polygon with its box on the ground plane, in the mesh's own order: the search for the
    // nearest polygon anywhere skips those whose box is already farther than a polygon found close by.
    struct GroundPoly {
        unsigned int Ref = 0;
        unsigned short Flags = 0;
        float MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;
    };
    std::vector<GroundPoly> _groundPolys;
    // Per tile (by index) where its polygons start in _levelHeights; NaN for a polygon that is not level.
    std::vector<std::size_t> _tileLevelStart;
    std::vector<float> _levelHeights;

    NavMeshBuildSettings _settings;
    NavMeshBounds _bounds;
    Vector3 _gridMin{0}, _gridMax{0}; // ground-plane extent of the tile grid
    NavMeshBuildStats _stats;
    std::shared_ptr<const NavMeshTileCache> _tiles;
    dtNavMesh* _nav = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::array<float, NavArea::Count> _areaCosts{};
    struct MaskFilter {
        std::int32_t Mask = 0;
        std::unique_ptr<dtQueryFilter> Filter;
    };
    mutable std::vector<MaskFilter> _filters;       // a few masks at most
    mutable std::vector<unsigned int> _scratchRefs; // polygons of a box search (main thread only)
};

/// A build taken a step at a time, for a program without threads (the browser): Step works until the
/// moment given and stops between two steps, the longest of which is one tile. The mesh is the same as
/// NavMesh::Build's from the same input.
class NavMeshBuildJob {
public:
    NavMeshBuildJob(const NavMeshBuildSettings& settings, std::vector<NavMeshBuildSource> sources,
                    const NavMeshBounds& bounds, std::shared_ptr<const NavMeshTileCache> previous);
    ~NavMeshBuildJob();
    NavMeshBuildJob(const NavMeshBuildJob&) = delete;
    NavMeshBuildJob& operator=(const NavMeshBuildJob&) = delete;

    /// Works on while the next step is expected to end by `until` (expected to last as long as the step
    /// before it) and the build is not over; at least one step. True once it is over.
    bool Step(std::chrono::steady_clock::time_point until);
    /// Steps to the end.
    void Finish();
    bool Done() const { return _done; }
    /// The mesh once Done (see NavMesh::Build); `error` gets its error line.
    std::unique_ptr<NavMesh> TakeMesh(std::string* error);
    /// Steps taken so far.
    int Steps() const { return _steps; }
    /// Wall time of the longest single step so far.
    std::chrono::steady_clock::duration LongestStep() const { return _longest; }

private:
    NavMeshBuildSettings _settings;
    std::vector<NavMeshBuildSource> _sources;
    NavMeshBounds _bounds;
    std::string _error;
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavMeshBuildSteps> _coroutine; // last: it refers to the fields above
    bool _done = false;
    int _steps = 0;
    std::chrono::steady_clock::duration _longest{0};
    std::chrono::steady_clock::duration _last{0};
};

} // namespace engine
