#pragma once

#include <vector>

class dtPathCorridor;
class dtQueryFilter;

namespace engine {

class NavMesh;

/// Moves the corridor's position toward `npos` along the mesh surface, exactly as
/// dtPathCorridor::movePosition does (same position, same polygons), but cheaper for the usual step that
/// ends inside the polygon it starts on. True when the corridor's polygons after the move are the last ones
/// of those before it; otherwise `pathBefore` (if given) receives the polygons before the move.
bool MoveCorridor(dtPathCorridor& corridor, const float* npos, const NavMesh& mesh,
                  const dtQueryFilter* filter, std::vector<unsigned int>* pathBefore = nullptr);

} // namespace engine
