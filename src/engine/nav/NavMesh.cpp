#include "engine/nav/NavMesh.h"

#include "engine/core/Assert.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the nav module stores polygon refs as unsigned int");

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxStraight = 256;
// Beyond this a search radius covers any mesh we build; search every polygon instead of a box.
constexpr float kUnlimitedRadius = 1e6f;

float DistanceSq(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Keeps the polygon whose closest point is nearest to the centre by straight-line distance. Detour's own
// nearest-poly prefers polygons under the point, which is wrong for "within a radius".
// A polygon's closest point to the query's centre, worked out already (for the hint).
struct KnownClosest {
    dtPolyRef Ref = 0; // 0: none
    float Point[3] = {0, 0, 0};
    float DistSq = INFINITY;
};

class NearestQuery final : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& q, const float* center, const KnownClosest* known = nullptr)
        : _q(q), _center(center), _known(known) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            float d;
            if (_known && _known->Ref && refs[i] == _known->Ref) { // the same call on this point gave it
                dtVcopy(closest, _known->Point);
                d = _known->DistSq;
            } else {
                if (dtStatusFailed(_q.closestPointOnPoly(refs[i], _center, closest, nullptr))) continue;
                d = DistanceSq(closest, _center);
            }
            if (d < bestDistSq) {
                bestDistSq = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    dtPolyRef best = 0;
    float bestDistSq = INFINITY;
    float bestPoint[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& _q;
    const float* _center;
    const KnownClosest* _known;
};

} // namespace

float NavMeshPath::Length() const {
    float total = 0;
    for (std::size_t i = 1; i < Corners.size(); ++i)
        total += glm::distance(Corners[i - 1], Corners[i]);
    return total;
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_nav);
}

int NavMesh::PolygonCount() const {
    if (!_nav) return 0;
    int n = 0;
    const dtNavMesh& nav = *_nav;
    for (int i = 0; i < nav.getMaxTiles(); ++i)
        if (const dtMeshTile* t = nav.getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

void NavMesh::SetAreaCost(int area, float cost) {
    ZOO_ASSERT(area >= 0 && area < NavArea::Count, "area out of range");
    ZOO_ASSERT(cost >= 1.0f, "area costs below 1 break the path search's estimate");
    _areaCosts[static_cast<std::size_t>(area)] = cost;
    for (MaskFilter& f : _filters)
        f.Filter->setAreaCost(area, cost);
}

float NavMesh::AreaCost(int area) const {
    ZOO_ASSERT(area >= 0 && area < NavArea::Count, "area out of range");
    return _areaCosts[static_cast<std::size_t>(area)];
}

void NavMesh::MakeFilter(std::int32_t areaMask, dtQueryFilter& out) const {
    out.setIncludeFlags(static_cast<unsigned short>(static_cast<std::uint32_t>(areaMask) & 0xffffu));
    out.setExcludeFlags(0);
    for (int i = 0; i < NavArea::Count; ++i)
        out.setAreaCost(i, _areaCosts[static_cast<std::size_t>(i)]);
}

const dtQueryFilter& NavMesh::Filter(std::int32_t areaMask) const {
    for (const MaskFilter& f : _filters)
        if (f.Mask == areaMask) return *f.Filter;
    MaskFilter f{areaMask, std::make_unique<dtQueryFilter>()};
    MakeFilter(areaMask, *f.Filter);
    _filters.push_back(std::move(f));
    return *_filters.back().Filter;
}

Vector3 NavMesh::AgentExtents() const {
    const float r = _settings.AgentRadius * 2.0f + _settings.VoxelSize * 2.0f;
    return {r, std::max(_settings.AgentHeight, _settings.AgentClimb * 2.0f), r};
}

namespace {
// See NavMesh::HintDistanceSq; `known` gets the closest point (its Ref stays 0 when there is none).
float HintClosest(const dtNavMesh* nav, const dtNavMeshQuery* query, unsigned int ref, const Vector3& p,
                  const dtQueryFilter& filter, KnownClosest& known) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!ref || !nav || dtStatusFailed(nav->getTileAndPolyByRef(ref, &tile, &poly))) return INFINITY;
    if (poly->getType() != DT_POLYTYPE_GROUND || !(poly->flags & filter.getIncludeFlags()) ||
        (poly->flags & filter.getExcludeFlags()))
        return INFINITY;
    float closest[3];
    if (dtStatusFailed(query->closestPointOnPoly(ref, &p.x, closest, nullptr))) return INFINITY;
    known.Ref = ref;
    dtVcopy(known.Point, closest);
    known.DistSq = DistanceSq(closest, &p.x);
    return known.DistSq;
}
} // namespace

float NavMesh::HintDistanceSq(unsigned int ref, const Vector3& p, const dtQueryFilter& filter) const {
    KnownClosest known;
    return HintClosest(_nav, _query, ref, p, filter, known);
}

namespace {
// Half side of a box that holds every point within sqrt(distSq), with room for rounding.
float BoundingHalf(float distSq) {
    return std::sqrt(distSq) * (1.0f + 1e-4f) + 1e-3f;
}
} // namespace

unsigned int NavMesh::FindNearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter,
                                  Vector3& nearest, unsigned int hint) const {
    if (!_query) return 0;
    KnownClosest known;
    NearestQuery q(*_query, &p.x, &known);
    // A hint bounds the distance of the nearest, so a box that narrow on the ground plane (same height
    // range) is searched first. Its polygons are some of the large box's, visited by Detour in the same
    // order; when it finds one, the nearest of the large box is at most that far, so reaches into the
    // narrow box too, and is found first there as well. Finding nothing, search the large box.
    if (hint) {
        const float h = BoundingHalf(HintClosest(_nav, _query, hint, p, filter, known));
        if (h < std::min(halfExtents.x, halfExtents.z))
            QueryPolygons(p, Vector3(h, halfExtents.y, h), filter, q);
    }
    if (!q.best) QueryPolygons(p, halfExtents, filter, q);
    if (q.best) nearest = {q.bestPoint[0], q.bestPoint[1], q.bestPoint[2]};
    return q.best;
}

void NavMesh::QueryPolygons(const Vector3& center, const Vector3& halfExtents, const dtQueryFilter& filter,
                            dtPolyQuery& query) const {
    // Polygons lie inside the grid (a little margin for rounding), so cutting the box to it loses none.
    constexpr float kMargin = 1.0f;
    Vector3 lo = center - halfExtents, hi = center + halfExtents;
    if (lo.x >= _gridMin.x - kMargin && lo.z >= _gridMin.z - kMargin && hi.x <= _gridMax.x + kMargin &&
        hi.z <= _gridMax.z + kMargin) {
        _query->queryPolygons(&center.x, &halfExtents.x, &filter, &query);
        return;
    }
    lo.x = std::max(lo.x, _gridMin.x - kMargin);
    lo.z = std::max(lo.z, _gridMin.z - kMargin);
    hi.x = std::min(hi.x, _gridMax.x + kMargin);
    hi.z = std::min(hi.z, _gridMax.z + kMargin);
    if (!(lo.x <= hi.x) || !(lo.z <= hi.z) || !(lo.y <= hi.y)) return;
    const Vector3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    _query->queryPolygons(&c.x, &h.x, &filter, &query);
}

namespace {
// The one height of every vertex of a ground polygon and of its detail triangles; NaN when they differ
// (or the height is 0, where a sum could come out as -0).
float LevelHeightOf(const dtMeshTile& tile, int k) {
    const dtPoly& poly = tile.polys[k];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0 || !tile.detailMeshes) return NAN;
    const dtPolyDetail& pd = tile.detailMeshes[k];
    if (pd.triCount == 0) return NAN;
    const float y = tile.verts[poly.verts[0] * 3 + 1];
    if (y == 0 || !std::isfinite(y)) return NAN;
    for (int v = 1; v < poly.vertCount; ++v)
        if (tile.verts[poly.verts[v] * 3 + 1] != y) return NAN;
    for (unsigned int v = 0; v < pd.vertCount; ++v)
        if (tile.detailVerts[(pd.vertBase + v) * 3 + 1] != y) return NAN;
    return y;
}
} // namespace

bool NavMesh::LevelHeight(unsigned int polyRef, float& height) const {
    // The corridor walk asks for every step with a reference Detour has just checked: only 0 and indices
    // past the table are refused here.
    if (!_nav) return false;
    if (!polyRef) return false;
    unsigned int salt = 0, it = 0, ip = 0;
    _nav->decodePolyId(polyRef, salt, it, ip);
    if (it + 1 >= _tileLevelStart.size()) return false;
    const std::size_t i = _tileLevelStart[it] + ip;
    if (i >= _tileLevelStart[it + 1]) return false;
    const float y = _levelHeights[i];
    if (std::isnan(y)) return false;
    height = y;
    return true;
}

void NavMesh::IndexGroundPolygons() {
    _groundPolys.clear();
    _tileLevelStart.assign(1, 0);
    _levelHeights.clear();
    if (!_nav) return;
    const dtNavMesh& nav = *_nav;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (tile && tile->header)
            for (int k = 0; k < tile->header->polyCount; ++k)
                _levelHeights.push_back(LevelHeightOf(*tile, k));
        _tileLevelStart.push_back(_levelHeights.size());
        if (!tile || !tile->header) continue;
        const dtPolyRef base = nav.getPolyRefBase(tile);
        for (int k = 0; k < tile->header->polyCount; ++k) {
            const dtPoly& poly = tile->polys[k];
            if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0) continue;
            GroundPoly g;
            g.Ref = base | static_cast<dtPolyRef>(k);
            g.Flags = poly.flags;
            g.MinX = g.MaxX = tile->verts[poly.verts[0] * 3];
            g.MinZ = g.MaxZ = tile->verts[poly.verts[0] * 3 + 2];
            for (int v = 1; v < poly.vertCount; ++v) {
                const float* p = &tile->verts[poly.verts[v] * 3];
                g.MinX = std::min(g.MinX, p[0]);
                g.MaxX = std::max(g.MaxX, p[0]);
                g.MinZ = std::min(g.MinZ, p[2]);
                g.MaxZ = std::max(g.MaxZ, p[2]);
            }
            _groundPolys.push_back(g);
        }
    }
}

namespace {
// Collects the ground polygons with flags the filter flags pass that Detour's bounding-volume tree finds
// in a box.
class CollectQuery final : public dtPolyQuery {
public:
    CollectQuery(std::vector<dtPolyRef>& refs, unsigned short include, unsigned short exclude)
        : _refs(refs), _include(include), _exclude(exclude) {}
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            const dtPoly& poly = *polys[i];
            if (poly.getType() == DT_POLYTYPE_GROUND && (poly.flags & _include) && !(poly.flags & _exclude))
                _refs.push_back(refs[i]);
        }
    }

private:
    std::vector<dtPolyRef>& _refs;
    unsigned short _include, _exclude;
};
} // namespace

unsigned int NavMesh::FindNearestAnywhere(const Vector3& p, const dtQueryFilter& filter, Vector3& nearest,
                                          unsigned int hint) const {
    if (!_nav || !_query) return 0;
    const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
    // Same test as Detour's filter (whose own is not exported by the library).
    auto passes = [include, exclude](const GroundPoly& g) {
        return (g.Flags & include) && !(g.Flags & exclude);
    };
    auto distSq = [this, &p](dtPolyRef ref, float* closest) {
        return dtStatusSucceed(_query->closestPointOnPoly(ref, &p.x, closest, nullptr))
                   ? DistanceSq(closest, &p.x)
                   : INFINITY;
    };
    // Squared distance on the ground plane from the point to a polygon's box: never more than the
    // distance to the polygon's closest point (which also has a height).
    auto boxDistSq = [&p](const GroundPoly& g) {
        const float dx = std::max({g.MinX - p.x, 0.0f, p.x - g.MaxX});
        const float dz = std::max({g.MinZ - p.z, 0.0f, p.z - g.MaxZ});
        return dx * dx + dz * dz;
    };
    // The polygons of a box round the point, in the mesh's order, that may be searched.
    auto groundInBox = [&](float halfXZ, std::vector<dtPolyRef>& out) {
        out.clear();
        CollectQuery q(out, include, exclude);
        // The height range is generous: a polygon's closest point takes its height from the detail mesh.
        const float half[3] = {halfXZ, halfXZ + 1000.0f, halfXZ};
        // Every flag passes Detour's test here: the query tests the flags, with the ground type.
        QueryPolygons(p, Vector3(half[0], half[1], half[2]), Filter(NavArea::AllAreas), q);
        std::sort(out.begin(), out.end());
    };

    // A bound first: the hint, or else the nearest of the polygons close by, or else the one whose box is
    // nearest.
    float closest[3];
    std::vector<dtPolyRef>& refs = _scratchRefs;
    KnownClosest known;
    float boundSq = HintClosest(_nav, _query, hint, p, filter, known);
    if (!(boundSq < INFINITY)) {
        groundInBox(2.0f, refs);
        for (dtPolyRef ref : refs)
            boundSq = std::min(boundSq, distSq(ref, closest));
    }
    if (!(boundSq < INFINITY)) {
        const GroundPoly* closestBox = nullptr;
        float closestBoxSq = INFINITY;
        for (const GroundPoly& g : _groundPolys)
            if (passes(g))
                if (const float d = boxDistSq(g); d < closestBoxSq) {
                    closestBoxSq = d;
                    closestBox = &g;
                }
        if (!closestBox) return 0;
        boundSq = distSq(closestBox->Ref, closest);
    }
    NearestQuery q(*_query, &p.x, &known);
    if (boundSq < INFINITY) {
        // Every polygon as near as the bound lies in the box of that radius (with room for rounding):
        // searched in the mesh's order, the first nearest polygon wins exactly as in a search of all.
        groundInBox(BoundingHalf(boundSq), refs);
        q.process(nullptr, nullptr, refs.data(), static_cast<int>(refs.size()));
    } else {
        for (const GroundPoly& g : _groundPolys) {
            if (!passes(g)) continue;
            dtPolyRef ref = g.Ref;
            q.process(nullptr, nullptr, &ref, 1);
        }
    }
    if (q.best) nearest = {q.bestPoint[0], q.bestPoint[1], q.bestPoint[2]};
    return q.best;
}

int NavMesh::AreaOf(unsigned int polyRef) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!_nav || dtStatusFailed(_nav->getTileAndPolyByRef(polyRef, &tile, &poly))) return NavArea::Walkable;
    return poly->getArea();
}

bool NavMesh::SamplePosition(const Vector3& position, float maxDistance, std::int32_t areaMask,
                             NavMeshHit& hit, unsigned int nearPolygon) const {
    hit = NavMeshHit{};
    if (!_nav || !(maxDistance >= 0)) return false;
    const dtQueryFilter& filter = Filter(areaMask);
    Vector3 nearest;
    dtPolyRef ref = 0;
    if (maxDistance >= kUnlimitedRadius) {
        ref = FindNearestAnywhere(position, filter, nearest, nearPolygon);
    } else {
        ref = FindNearest(position, Vector3(maxDistance), filter, nearest, nearPolygon);
        if (ref && glm::distance(nearest, position) > maxDistance) ref = 0;
    }
    if (!ref) return false;
    hit.Position = nearest;
    hit.Distance = glm::distance(nearest, position);
    hit.Area = AreaOf(ref);
    hit.Hit = true;
    hit.Polygon = ref;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::int32_t areaMask,
                            NavMeshPath& path) const {
    path.Clear();
    if (!_nav) return false;
    const dtQueryFilter& filter = Filter(areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = FindNearest(from, AgentExtents(), filter, start);
    if (!startRef) return false;
    bool partial = false;
    dtPolyRef endRef = FindNearest(to, AgentExtents(), filter, end);
    if (!endRef) {
        endRef = FindNearestAnywhere(to, filter, end);
        partial = true;
    }
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        _query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    if (polys[npolys - 1] != endRef) {
        partial = true;
        _query->closestPointOnPoly(polys[npolys - 1], &end.x, &end.x, nullptr);
    }
    float straight[kMaxStraight * 3];
    int nstraight = 0;
    _query->findStraightPath(&start.x, &end.x, polys, npolys, straight, nullptr, nullptr, &nstraight,
                             kMaxStraight);
    for (int i = 0; i < nstraight; ++i)
        path.Corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    path.Status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

namespace {
// Calls fn(tile, polyIndex) for every walkable ground polygon of every tile.
template <class Fn> void ForEachGroundPoly(const dtNavMesh& nav, Fn&& fn) {
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        for (int k = 0; k < tile->header->polyCount; ++k)
            if (tile->polys[k].getType() == DT_POLYTYPE_GROUND) fn(*tile, k);
    }
}
} // namespace

std::vector<Vector3> NavMesh::DebugTriangles() const {
    std::vector<Vector3> out;
    if (!_nav) return out;
    ForEachGroundPoly(*_nav, [&](const dtMeshTile& tile, int k) {
        const dtPoly& poly = tile.polys[k];
        const dtPolyDetail& pd = tile.detailMeshes[k];
        for (int t = 0; t < pd.triCount; ++t) {
            const unsigned char* tri = &tile.detailTris[(pd.triBase + t) * 4];
            for (int j = 0; j < 3; ++j) {
                const float* v = tri[j] < poly.vertCount
                                     ? &tile.verts[poly.verts[tri[j]] * 3]
                                     : &tile.detailVerts[(pd.vertBase + tri[j] - poly.vertCount) * 3];
                out.emplace_back(v[0], v[1], v[2]);
            }
        }
    });
    return out;
}

std::vector<int> NavMesh::DebugTriangleAreas() const {
    std::vector<int> out;
    if (!_nav) return out;
    ForEachGroundPoly(*_nav, [&](const dtMeshTile& tile, int k) {
        out.insert(out.end(), tile.detailMeshes[k].triCount, tile.polys[k].getArea());
    });
    return out;
}

} // namespace engine
