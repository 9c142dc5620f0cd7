// Recast build of a NavMesh from sources: geometry is turned into world triangles, voxelised, filtered,
// modifier boxes are marked, then regions, contours, polygons and the Detour tile follow.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr int kQueryNodes = 4096;

struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// Recast areas: 0 is "nothing", so our area a is stored as a + 1 while building.
unsigned char RecastArea(int area) {
    if (area == NavArea::NotWalkable || area < 0 || area >= NavArea::Count) return RC_NULL_AREA;
    return static_cast<unsigned char>(area + 1);
}

void AddTriangle(Soup& s, const Vector3& a, const Vector3& b, const Vector3& c, unsigned char area,
                 float walkableCos) {
    const int base = static_cast<int>(s.verts.size() / 3);
    for (const Vector3* v : {&a, &b, &c})
        s.verts.insert(s.verts.end(), {v->x, v->y, v->z});
    s.tris.insert(s.tris.end(), {base, base + 1, base + 2});
    // Recast's convention: cross(b - a, c - a) points out of the surface.
    const Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    const bool walkable = len > 1e-12f && n.y / len > walkableCos;
    s.areas.push_back(walkable ? area : RC_NULL_AREA);
}

// Adds a convex shape's triangles, turned so each faces away from the shape's centre.
void AddConvex(Soup& s, const std::vector<Vector3>& pts, const std::vector<std::array<int, 3>>& tris,
               const Vector3& center, unsigned char area, float walkableCos) {
    for (const auto& t : tris) {
        Vector3 a = pts[static_cast<std::size_t>(t[0])], b = pts[static_cast<std::size_t>(t[1])],
                c = pts[static_cast<std::size_t>(t[2])];
        const Vector3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.0f - center) < 0) std::swap(b, c);
        AddTriangle(s, a, b, c, area, walkableCos);
    }
}

std::array<Vector3, 8> BoxCorners(const Matrix4& m, const Vector3& size) {
    std::array<Vector3, 8> out;
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        out[static_cast<std::size_t>(i)] = Vector3(m * Vector4(local, 1.0f));
    }
    return out;
}

void AddBox(Soup& s, const NavMeshBuildSource& src, unsigned char area, float walkableCos) {
    const auto c = BoxCorners(src.Transform, src.Size);
    const std::vector<Vector3> pts(c.begin(), c.end());
    static const std::vector<std::array<int, 3>> tris = {
        {0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
        {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3},
    };
    AddConvex(s, pts, tris, Vector3(src.Transform * Vector4(0, 0, 0, 1)), area, walkableCos);
}

// A sphere (halfCylinder 0) or a capsule along local Y, as rings of points between two poles.
void AddRound(Soup& s, const NavMeshBuildSource& src, float radius, float halfCylinder, unsigned char area,
              float walkableCos) {
    constexpr int kSegments = 12, kRingsPerCap = 3;
    std::vector<Vector3> local;
    local.emplace_back(0, radius + halfCylinder, 0);
    std::vector<float> ringY, ringR;
    for (int i = 1; i <= kRingsPerCap; ++i) { // upper cap down to the equator
        const float phi = (Pi * 0.5f) * static_cast<float>(i) / kRingsPerCap;
        ringY.push_back(std::cos(phi) * radius + halfCylinder);
        ringR.push_back(std::sin(phi) * radius);
    }
    for (int i = halfCylinder > 0 ? 0 : 1; i < kRingsPerCap; ++i) { // lower cap from the equator
        const float phi = (Pi * 0.5f) * static_cast<float>(i) / kRingsPerCap;
        ringY.push_back(-std::sin(phi) * radius - halfCylinder);
        ringR.push_back(std::cos(phi) * radius);
    }
    for (std::size_t r = 0; r < ringY.size(); ++r)
        for (int k = 0; k < kSegments; ++k) {
            const float a = 2.0f * Pi * static_cast<float>(k) / kSegments;
            local.emplace_back(std::cos(a) * ringR[r], ringY[r], std::sin(a) * ringR[r]);
        }
    local.emplace_back(0, -radius - halfCylinder, 0);
    const int rings = static_cast<int>(ringY.size());
    const int bottom = static_cast<int>(local.size()) - 1;
    auto at = [](int ring, int k) { return 1 + ring * kSegments + (k % kSegments); };
    std::vector<std::array<int, 3>> tris;
    for (int k = 0; k < kSegments; ++k) {
        tris.push_back({0, at(0, k), at(0, k + 1)});
        for (int r = 0; r + 1 < rings; ++r) {
            tris.push_back({at(r, k), at(r + 1, k), at(r + 1, k + 1)});
            tris.push_back({at(r, k), at(r + 1, k + 1), at(r, k + 1)});
        }
        tris.push_back({bottom, at(rings - 1, k + 1), at(rings - 1, k)});
    }
    std::vector<Vector3> pts;
    pts.reserve(local.size());
    for (const Vector3& p : local)
        pts.emplace_back(src.Transform * Vector4(p, 1.0f));
    AddConvex(s, pts, tris, Vector3(src.Transform * Vector4(0, 0, 0, 1)), area, walkableCos);
}

void AddMesh(Soup& s, const NavMeshBuildSource& src, unsigned char area, float walkableCos) {
    if (!src.MeshData) return;
    const auto& m = *src.MeshData;
    const bool mirrored = glm::determinant(glm::mat3(src.Transform)) < 0;
    for (std::size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
        const std::uint32_t ia = m.Indices[i], ib = m.Indices[i + 1], ic = m.Indices[i + 2];
        if (ia >= m.Vertices.size() || ib >= m.Vertices.size() || ic >= m.Vertices.size()) continue;
        Vector3 a(src.Transform * Vector4(m.Vertices[ia], 1.0f));
        Vector3 b(src.Transform * Vector4(m.Vertices[ib], 1.0f));
        Vector3 c(src.Transform * Vector4(m.Vertices[ic], 1.0f));
        // Our meshes wind clockwise seen from outside, which is Recast's upward normal; a mirroring
        // transform flips that.
        if (mirrored) std::swap(b, c);
        AddTriangle(s, a, b, c, area, walkableCos);
    }
}

// Footprint of a (possibly rotated) box on the ground plane: the convex hull of its corners.
std::vector<float> Footprint(const std::array<Vector3, 8>& corners) {
    std::vector<glm::vec2> p;
    for (const Vector3& c : corners)
        p.emplace_back(c.x, c.z);
    std::sort(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> out;
    for (const auto& h : hull)
        out.insert(out.end(), {h.x, 0.0f, h.y});
    return out;
}

struct RecastScratch {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool Fail(std::string* error, const char* step) {
    if (error) *error = std::string("navigation mesh build failed: ") + step;
    return false;
}

} // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshBuildSettings& settings,
                                        const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBounds& bounds, std::string* error) {
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->_settings = settings;
    mesh->_bounds = bounds;
    mesh->_areaCosts.fill(1.0f);
    mesh->_areaCosts[NavArea::Jump] = 2.0f;
    if (error) error->clear();
    if (!(settings.VoxelSize > 0) || !(settings.VoxelHeight > 0) || !(bounds.Size.x > 0) ||
        !(bounds.Size.y > 0) || !(bounds.Size.z > 0)) {
        Fail(error, "voxel size and build box must be positive");
        return mesh;
    }

    rcConfig cfg{};
    cfg.cs = settings.VoxelSize;
    cfg.ch = settings.VoxelHeight;
    cfg.walkableSlopeAngle = std::clamp(settings.AgentSlope, 0.0f, 89.9f);
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.AgentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.AgentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(settings.AgentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(settings.MinRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const Vector3 bmin = bounds.Min(), bmax = bounds.Max();
    rcVcopy(cfg.bmin, &bmin.x);
    rcVcopy(cfg.bmax, &bmax.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Geometry into one triangle soup in world space.
    const float walkableCos = std::cos(cfg.walkableSlopeAngle * Deg2Rad);
    Soup soup;
    std::vector<const NavMeshBuildSource*> modifiers;
    for (const NavMeshBuildSource& src : sources) {
        const unsigned char area = RecastArea(src.Area);
        switch (src.SourceShape) {
        case NavMeshBuildSource::Shape::Box:
            AddBox(soup, src, area, walkableCos);
            break;
        case NavMeshBuildSource::Shape::Sphere:
            AddRound(soup, src, src.Size.x * 0.5f, 0.0f, area, walkableCos);
            break;
        case NavMeshBuildSource::Shape::Capsule: {
            const float r = src.Size.x * 0.5f;
            AddRound(soup, src, r, std::max(0.0f, src.Size.y * 0.5f - r), area, walkableCos);
            break;
        }
        case NavMeshBuildSource::Shape::Mesh:
            AddMesh(soup, src, area, walkableCos);
            break;
        case NavMeshBuildSource::Shape::ModifierBox:
            modifiers.push_back(&src);
            break;
        }
    }
    if (soup.tris.empty()) return mesh;

    rcContext ctx(false);
    RecastScratch r;
    r.hf = rcAllocHeightfield();
    if (!r.hf ||
        !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Fail(error, "heightfield");
        return mesh;
    }
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                              soup.tris.data(), soup.areas.data(), static_cast<int>(soup.areas.size()), *r.hf,
                              cfg.walkableClimb)) {
        Fail(error, "rasterising");
        return mesh;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);

    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf)) {
        Fail(error, "compact heightfield");
        return mesh;
    }
    rcFreeHeightField(r.hf);
    r.hf = nullptr;

    // Modifier boxes before erosion, so agents keep their radius away from not-walkable volumes too.
    for (const NavMeshBuildSource* m : modifiers) {
        const auto corners = BoxCorners(m->Transform, m->Size);
        float hmin = corners[0].y, hmax = corners[0].y;
        for (const Vector3& c : corners) {
            hmin = std::min(hmin, c.y);
            hmax = std::max(hmax, c.y);
        }
        const std::vector<float> poly = Footprint(corners);
        if (poly.size() >= 9)
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3), hmin, hmax,
                                 RecastArea(m->Area), *r.chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) {
        Fail(error, "erosion");
        return mesh;
    }
    if (!rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail(error, "regions");
        return mesh;
    }
    r.cset = rcAllocContourSet();
    if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
        Fail(error, "contours");
        return mesh;
    }
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) {
        Fail(error, "polygons");
        return mesh;
    }
    r.dmesh = rcAllocPolyMeshDetail();
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *r.dmesh)) {
        Fail(error, "detail mesh");
        return mesh;
    }
    if (r.pmesh->npolys == 0) return mesh;
    if (r.pmesh->nverts >= 0xffff) {
        Fail(error, "too many vertices for one tile (use a larger voxel size or a smaller box)");
        return mesh;
    }
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        const int area = r.pmesh->areas[i] == RC_NULL_AREA ? 0 : r.pmesh->areas[i] - 1;
        r.pmesh->areas[i] = static_cast<unsigned char>(area);
        r.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentClimb;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Fail(error, "Detour data");
        return mesh;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFreeNavMesh(nav); // a failed init owns nothing
        dtFree(data);
        Fail(error, "Detour mesh");
        return mesh;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(nav, kQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
        Fail(error, "Detour query");
        return mesh;
    }
    mesh->_nav = nav;
    mesh->_query = query;
    mesh->IndexGroundPolygons();
    return mesh;
}

} // namespace engine
