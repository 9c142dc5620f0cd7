#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

/// Area types of the navigation mesh. An area is one bit of an area mask; up to 16 areas.
namespace NavArea {
inline constexpr int Walkable = 0;
inline constexpr int NotWalkable = 1; ///< cuts the mesh: nothing is built there
inline constexpr int Jump = 2;
inline constexpr int Count = 16;
inline constexpr std::int32_t AllAreas = -1; ///< mask with every area bit set
} // namespace NavArea

/// Which scene geometry a surface collects for its build.
enum class NavMeshCollectGeometry : std::uint8_t { PhysicsColliders, RenderMeshes };

/// How the mesh is voxelised for one agent type. Units are world units and degrees.
struct NavMeshBuildSettings {
    int AgentTypeId = 0;
    float AgentRadius = 0.5f;   ///< walls and not-walkable volumes are kept this far from the walkable area
    float AgentHeight = 2.0f;   ///< lowest clearance an agent walks under
    float AgentClimb = 0.4f;    ///< highest step an agent climbs
    float AgentSlope = 45.0f;   ///< steepest walkable slope, degrees [0, 90)
    float VoxelSize = 0.1667f;  ///< horizontal cell size; radius / 3 keeps walls accurate. [Limit: > 0]
    float VoxelHeight = 0.1f;   ///< vertical cell size. [Limit: > 0]
    float MinRegionArea = 2.0f; ///< islands smaller than this (square units) are dropped
    /// Side of one mesh tile in voxels. A rebuild redoes only the tiles whose sources changed; smaller
    /// tiles redo less but cut polygons more often. [Limit: >= 16]
    int TileSize = 128;
};

/// An axis-aligned box in world space.
struct NavMeshBounds {
    Vector3 Center{0};
    Vector3 Size{0};
    Vector3 Min() const { return Center - Size * 0.5f; }
    Vector3 Max() const { return Center + Size * 0.5f; }
    bool Intersects(const Vector3& min, const Vector3& max) const {
        const Vector3 a = Min(), b = Max();
        return a.x <= max.x && b.x >= min.x && a.y <= max.y && b.y >= min.y && a.z <= max.z && b.z >= min.z;
    }
};

/// Triangles in a mesh's local space. Front faces wind clockwise seen from outside (+Y up, left-handed).
struct NavMeshTriangles {
    std::vector<Vector3> Vertices;
    std::vector<std::uint32_t> Indices; ///< three per triangle
};

/// One piece of build input, copied by value so a build can run on a worker while the scene changes.
struct NavMeshBuildSource {
    enum class Shape : std::uint8_t { Mesh, Box, Sphere, Capsule, ModifierBox };
    Shape SourceShape = Shape::Box;
    Matrix4 Transform{1}; ///< local to world (may scale)
    /// Box and ModifierBox: full size; Sphere: x = diameter; Capsule: x = diameter, y = height along local Y.
    Vector3 Size{1};
    std::shared_ptr<const NavMeshTriangles> MeshData; ///< Mesh only
    int Area =
        NavArea::Walkable; ///< area given to walkable surfaces of geometry, or marked by a modifier box
    int Layer = 0;         ///< physics layer of the object it came from (for the record)
};

/// Result of a nearest-point query.
struct NavMeshHit {
    Vector3 Position{0};
    float Distance = std::numeric_limits<float>::infinity();
    int Area = NavArea::Walkable;
    bool Hit = false;
    /// The polygon found (0 without a hit): handed back to the next sample near here, it speeds that up.
    unsigned int Polygon = 0;
};

enum class NavMeshPathStatus : std::uint8_t {
    PathComplete, ///< reaches the destination
    PathPartial,  ///< ends as near to the destination as the mesh allows
    PathInvalid,  ///< no path (start off the mesh, or no mesh)
};

/// A straight (string-pulled) path: its corners from start to end.
struct NavMeshPath {
    std::vector<Vector3> Corners;
    NavMeshPathStatus Status = NavMeshPathStatus::PathInvalid;
    void Clear() {
        Corners.clear();
        Status = NavMeshPathStatus::PathInvalid;
    }
    float Length() const;
};

} // namespace engine
