#pragma once

#include "engine/core/Math.h"

namespace game {

/// Navigation helpers shared by spawners, animals and visitors.
class NavExtensions {
public:
    /// The nearest point of the navigation mesh to `position`, over all areas with no distance limit.
    /// Without a mesh (or with an empty one) the position itself.
    static engine::Vector3 GetNavMeshSampledPosition(const engine::Vector3& position);
    /// The same for a caller that samples near the same place again and again: `nearPolygon` keeps the
    /// polygon found last time, which makes the next search short (the result does not depend on it).
    static engine::Vector3 GetNavMeshSampledPosition(const engine::Vector3& position,
                                                     unsigned int& nearPolygon);
};

} // namespace game
