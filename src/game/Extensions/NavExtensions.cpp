/*
 * Snaps a position onto the navigation mesh of the current world. The short overload hands the
 * other one a throwaway hint of 0.
 */
#include "game/Extensions/NavExtensions.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"

#include <limits>

namespace game {

engine::Vector3 NavExtensions::GetNavMeshSampledPosition(const engine::Vector3& position) {
    unsigned int none = 0;
    return GetNavMeshSampledPosition(position, none);
}

engine::Vector3 NavExtensions::GetNavMeshSampledPosition(const engine::Vector3& position,
                                                         unsigned int& nearPolygon) {
    engine::NavMeshHit hit;
    const auto& nav = engine::NavMeshSystem::Of(engine::World::Current());
    if (!nav.SamplePosition(position, std::numeric_limits<float>::max(), engine::NavArea::AllAreas, hit,
                            nearPolygon))
        return position; // nothing to stand on yet: leave it where it was asked for
    // Written after a hit only, so a caller that keeps the hint starts its next search from the
    // polygon just found.
    nearPolygon = hit.Polygon;
    return hit.Position;
}

} // namespace game
