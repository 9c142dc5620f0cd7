#include "engine/nav/NavCorridor.h"

#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <vector>

namespace engine {

// A step ending inside the polygon it starts on visits that polygon only: Detour's walk over the surface
// (node pool, wall edges, merge of the visited polygons) comes down to this.
bool MoveCorridor(dtPathCorridor& corridor, const float* npos, const NavMesh& mesh,
                  const dtQueryFilter* filter, std::vector<unsigned int>* pathBefore) {
    dtNavMeshQuery* query = mesh.Query();
    const dtNavMesh* nav = query->getAttachedNavMesh();
    const dtPolyRef ref = corridor.getFirstPoly();
    const float* pos = corridor.getPos();
    if (ref && nav->isValidPolyRef(ref) && dtVisfinite(pos) && dtVisfinite(npos)) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        nav->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        float verts[DT_VERTS_PER_POLYGON * 3];
        const int nv = poly->vertCount;
        for (int i = 0; i < nv; ++i)
            dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
        if (dtPointInPolygon(npos, verts, nv)) {
            // The corridor restarts at the last place it passes this polygon.
            const dtPolyRef* path = corridor.getPath();
            const int n = corridor.getPathCount();
            int from = n - 1;
            while (from > 0 && path[from] != ref)
                --from;
            float result[3] = {npos[0], npos[1], npos[2]};
            float h = pos[1];
            if (!mesh.LevelHeight(ref, h)) query->getPolyHeight(ref, result, &h);
            result[1] = h;
            if (from == 0) {
                // The polygons stay as they are (the usual case): only the position moves. Detour's
                // reset and setCorridor would write back the same path and target around it.
                dtVcopy(const_cast<float*>(pos), result);
                return true;
            }
            static thread_local std::vector<dtPolyRef> kept;
            kept.assign(path + from, path + n);
            const int count = n - from;
            float target[3];
            dtVcopy(target, corridor.getTarget());
            corridor.reset(ref, result);
            corridor.setCorridor(target, kept.data(), count);
            return true;
        }
    }
    if (pathBefore) pathBefore->assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    corridor.movePosition(npos, query, filter);
    return false;
}

} // namespace engine
