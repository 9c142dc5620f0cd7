#pragma once

#include "engine/nav/NavMeshTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;
struct CollisionShape;

/// Turns scene geometry into build sources (copies, so a worker can build from them).
class NavMeshSourceCollector {
public:
    /// Solid (non-trigger) colliders that are enabled on active objects, on a layer in `layerMask`, whose
    /// bounds meet the box; walkable surfaces among them get `area`.
    static void CollectColliders(World& world, const NavMeshBounds& box, std::uint32_t layerMask, int area,
                                 std::vector<NavMeshBuildSource>& out);
    /// One collider shape as a source.
    static NavMeshBuildSource FromShape(const CollisionShape& shape, int area, int layer);
};

} // namespace engine
