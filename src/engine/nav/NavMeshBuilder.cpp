// Recast build of a NavMesh from sources: geometry is turned into world triangles, then each tile of the
// grid voxelises the triangles reaching into it (with a border, so neighbouring tiles agree on their
// shared edge), filters, marks modifier boxes, and builds regions, contours, polygons and its Detour tile.
// A tile whose input hashes the same as a tile of the previous mesh is copied from it instead; so is one
// whose triangles changed but rasterise to the same voxels (a wall a hair thinner in the middle of its scale
// tween), since everything after the rasteriser sees only the voxels. Most of a tile's rasterising is its few
// big triangles (the ground): the voxels after them are kept, and a rebuild whose tile starts with the same
// triangles starts from those.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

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

// A modifier box as Recast marks it: its footprint on the ground plane and its height range.
struct Modifier {
    std::vector<float> footprint;
    float hmin = 0, hmax = 0;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    unsigned char area = RC_NULL_AREA;
};

// 64-bit hash of a tile's input, word by word.
class Hasher {
public:
    void Word(std::uint32_t w) {
        _h = (_h ^ w) * 0x100000001b3ull;
        _h ^= _h >> 29;
    }
    void Float(float f) {
        std::uint32_t w;
        std::memcpy(&w, &f, sizeof w);
        Word(w);
    }
    void Int(int i) { Word(static_cast<std::uint32_t>(i)); }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 0xcbf29ce484222325ull;
};

// One tile of the grid: its cells [x0, x1) x [z0, z1) in voxels of the whole box.
struct TileBox {
    int tx = 0, tz = 0;
    int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    float bmin[3]{}, bmax[3]{}; // with the border
    float tmin[3]{}, tmax[3]{}; // without
};

} // namespace

// A heightfield's spans column by column: how many in each column, and each span packed into one word.
struct VoxelColumns {
    std::vector<std::uint16_t> counts;
    std::vector<std::uint32_t> spans;
    bool operator==(const VoxelColumns&) const = default;
};

// What a tile's Recast steps after the rasteriser start from, kept to recognise an unchanged result.
struct TileVoxels {
    std::vector<std::uint32_t> frame;     // settings, grid and the tile's box: the heightfield's shape
    std::vector<std::uint32_t> modifiers; // the modifier boxes marked into the tile
    std::vector<std::uint32_t> prefix;    // the leading triangles up to the last big one (10 words each)
    std::shared_ptr<const VoxelColumns> afterPrefix; // the voxels after those (null without a prefix)
    VoxelColumns voxels;                             // after every triangle
};

struct NavMeshTileCache {
    struct Tile {
        std::uint64_t fingerprint = 0;
        std::shared_ptr<const std::vector<unsigned char>>
            data; // Detour tile as built; null: nothing walkable
        int polygons = 0;
        std::shared_ptr<const TileVoxels> voxels; // null: the tile has no triangles
    };
    std::vector<Tile> tiles; // the grid row by row along x
};

namespace {

std::uint32_t Bits(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// One triangle as 10 words: its corners' coordinates and its area.
void AppendTriangle(const Soup& soup, int tri, std::vector<std::uint32_t>& out) {
    const auto k = static_cast<std::size_t>(tri);
    for (std::size_t c = 0; c < 3; ++c) {
        const float* p = &soup.verts[static_cast<std::size_t>(soup.tris[k * 3 + c]) * 3];
        out.insert(out.end(), {Bits(p[0]), Bits(p[1]), Bits(p[2])});
    }
    out.push_back(soup.areas[k]);
}
constexpr std::size_t kTriangleWords = 10;

void ReadColumns(const rcHeightfield& hf, VoxelColumns& out) {
    const std::size_t n = static_cast<std::size_t>(hf.width) * static_cast<std::size_t>(hf.height);
    out.counts.assign(n, 0);
    out.spans.clear();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint16_t count = 0;
        for (const rcSpan* s = hf.spans[i]; s; s = s->next, ++count)
            out.spans.push_back(static_cast<std::uint32_t>(s->smin) |
                                (static_cast<std::uint32_t>(s->smax) << RC_SPAN_HEIGHT_BITS) |
                                (static_cast<std::uint32_t>(s->area) << (2 * RC_SPAN_HEIGHT_BITS)));
        out.counts[i] = count;
    }
}

// Puts kept spans into a heightfield just made (no spans, no pools). A column's spans are apart from each
// other (the rasteriser merges touching ones) and come bottom up, so linking them as they come gives the
// heightfield they were read from, as adding them one by one would, without searching each column; they
// take pools of Recast's kind, which the heightfield frees, and the rest of the last pool is its free list.
bool WriteColumns(const VoxelColumns& in, rcHeightfield& hf) {
    rcSpanPool* pool = nullptr;
    int used = RC_SPANS_PER_POOL;
    std::size_t next = 0;
    const std::size_t n = in.counts.size();
    constexpr std::uint32_t mask = (1u << RC_SPAN_HEIGHT_BITS) - 1;
    for (std::size_t i = 0; i < n; ++i) {
        rcSpan* below = nullptr;
        for (std::uint16_t k = 0; k < in.counts[i]; ++k, ++next) {
            if (used == RC_SPANS_PER_POOL) {
                pool = static_cast<rcSpanPool*>(rcAlloc(sizeof(rcSpanPool), RC_ALLOC_PERM));
                if (!pool) return false;
                pool->next = hf.pools;
                hf.pools = pool;
                used = 0;
            }
            rcSpan* s = &pool->items[used++];
            const std::uint32_t w = in.spans[next];
            s->smin = w & mask;
            s->smax = (w >> RC_SPAN_HEIGHT_BITS) & mask;
            s->area = w >> (2 * RC_SPAN_HEIGHT_BITS);
            s->next = nullptr;
            if (below)
                below->next = s;
            else
                hf.spans[i] = s;
            below = s;
        }
    }
    if (pool)
        for (int j = RC_SPANS_PER_POOL - 1; j >= used; --j) {
            pool->items[j].next = hf.freelist;
            hf.freelist = &pool->items[j];
        }
    return true;
}

// The tile's rcConfig: the shared one with the tile's box and size.
rcConfig TileConfig(const rcConfig& base, const TileBox& t) {
    rcConfig cfg = base;
    rcVcopy(cfg.bmin, t.bmin);
    rcVcopy(cfg.bmax, t.bmax);
    cfg.width = t.x1 - t.x0 + cfg.borderSize * 2;
    cfg.height = t.z1 - t.z0 + cfg.borderSize * 2;
    return cfg;
}

// Rasterises the tile's triangles (`tris` index the triangles of `soup` reaching into it, in source order)
// into `hf`, and fills `voxels` but for its frame and modifiers. When the tile of the previous mesh began
// with the same triangles, its voxels after them are the start.
bool RasteriseTile(rcContext& ctx, const rcConfig& cfg, const Soup& soup, const std::vector<int>& tris,
                   const TileVoxels* before, rcHeightfield& hf, TileVoxels& voxels, bool& fromKept,
                   std::string* error) {
    if (!rcCreateHeightfield(&ctx, hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "heightfield");
    // The prefix ends after the last triangle whose box covers a quarter of the tile.
    const double bigCells = 0.25 * static_cast<double>(cfg.width) * static_cast<double>(cfg.height);
    std::size_t prefix = 0;
    for (std::size_t i = 0; i < tris.size(); ++i) {
        const auto k = static_cast<std::size_t>(tris[i]);
        float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (std::size_t c = 0; c < 3; ++c) {
            const float* p = &soup.verts[static_cast<std::size_t>(soup.tris[k * 3 + c]) * 3];
            lo[0] = std::min(lo[0], p[0]);
            hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]);
            hi[1] = std::max(hi[1], p[2]);
        }
        const double w = std::min(hi[0], cfg.bmax[0]) - std::max(lo[0], cfg.bmin[0]);
        const double d = std::min(hi[1], cfg.bmax[2]) - std::max(lo[1], cfg.bmin[2]);
        if (w > 0 && d > 0 && (w / cfg.cs) * (d / cfg.cs) >= bigCells) prefix = i + 1;
    }
    voxels.prefix.clear();
    voxels.prefix.reserve(prefix * kTriangleWords);
    for (std::size_t i = 0; i < prefix; ++i)
        AppendTriangle(soup, tris[i], voxels.prefix);

    // How far the previous tile's kept voxels take us: all of its prefix, when ours begins with it.
    std::size_t done = 0;
    if (before && before->frame == voxels.frame && before->afterPrefix && !before->prefix.empty() &&
        before->prefix.size() <= voxels.prefix.size() &&
        std::equal(before->prefix.begin(), before->prefix.end(), voxels.prefix.begin())) {
        if (!WriteColumns(*before->afterPrefix, hf)) return Fail(error, "rasterising");
        done = before->prefix.size() / kTriangleWords;
    }
    fromKept = done > 0;

    std::vector<int> idx;
    std::vector<unsigned char> areas;
    auto rasterise = [&](std::size_t from, std::size_t to) {
        if (from >= to) return true;
        idx.clear();
        areas.clear();
        for (std::size_t i = from; i < to; ++i) {
            const auto k = static_cast<std::size_t>(tris[i]);
            idx.insert(idx.end(), {soup.tris[k * 3], soup.tris[k * 3 + 1], soup.tris[k * 3 + 2]});
            areas.push_back(soup.areas[k]);
        }
        return rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                                    idx.data(), areas.data(), static_cast<int>(areas.size()), hf,
                                    cfg.walkableClimb);
    };
    idx.reserve(tris.size() * 3);
    areas.reserve(tris.size());
    if (!rasterise(done, prefix)) return Fail(error, "rasterising");
    voxels.afterPrefix.reset();
    if (prefix > 0) {
        if (done == prefix) {
            voxels.afterPrefix = before->afterPrefix;
        } else {
            auto kept = std::make_shared<VoxelColumns>();
            ReadColumns(hf, *kept);
            voxels.afterPrefix = std::move(kept);
        }
    }
    if (!rasterise(std::max(done, prefix), tris.size())) return Fail(error, "rasterising");
    ReadColumns(hf, voxels.voxels);
    return true;
}

// Recast's steps of one tile after the rasteriser come in three parts, each a step of a build of its own
// (a tile in one go can take longer than a frame should give up): the walkable cells from `r.hf`, their
// regions, and the polygons into `out`.
bool CompactTile(rcContext& ctx, const rcConfig& cfg, const TileBox& t, int gridW, int gridH,
                 RecastScratch& r, const std::vector<const Modifier*>& modifiers, std::string* error) {
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);

    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf))
        return Fail(error, "compact heightfield");
    rcFreeHeightField(r.hf);
    r.hf = nullptr;

    // The border may reach past the build box: nothing is walkable there, so the mesh keeps the agent's
    // radius from the box's edge as it would in one piece.
    const int b = cfg.borderSize;
    for (int z = 0; z < r.chf->height; ++z)
        for (int x = 0; x < r.chf->width; ++x) {
            const int gx = t.x0 - b + x, gz = t.z0 - b + z;
            if (gx >= 0 && gx < gridW && gz >= 0 && gz < gridH) continue;
            const rcCompactCell& c = r.chf->cells[x + z * r.chf->width];
            for (unsigned int i = c.index, n = c.index + c.count; i < n; ++i)
                r.chf->areas[i] = RC_NULL_AREA;
        }

    // Modifier boxes before erosion, so agents keep their radius away from not-walkable volumes too.
    for (const Modifier* m : modifiers)
        rcMarkConvexPolyArea(&ctx, m->footprint.data(), static_cast<int>(m->footprint.size() / 3), m->hmin,
                             m->hmax, m->area, *r.chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return Fail(error, "erosion");
    return true;
}

bool TileRegions(rcContext& ctx, const rcConfig& cfg, RecastScratch& r, std::string* error) {
    if (!rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "regions");
    return true;
}

bool FinishTile(rcContext& ctx, const rcConfig& cfg, const TileBox& t, RecastScratch& r,
                const NavMeshBuildSettings& settings, NavMeshTileCache::Tile& out, std::string* error) {
    r.cset = rcAllocContourSet();
    if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset))
        return Fail(error, "contours");
    if (r.cset->nconts == 0) return true;
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh))
        return Fail(error, "polygons");
    if (r.pmesh->npolys == 0) return true;
    r.dmesh = rcAllocPolyMeshDetail();
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *r.dmesh))
        return Fail(error, "detail mesh");
    if (r.pmesh->nverts >= 0xffff)
        return Fail(error, "too many vertices in a tile (use a smaller tile size)");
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
    params.tileX = t.tx;
    params.tileY = t.tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(error, "Detour data");
    out.data = std::make_shared<const std::vector<unsigned char>>(data, data + dataSize);
    dtFree(data);
    out.polygons = r.pmesh->npolys;
    return true;
}

unsigned int CeilLog2(unsigned int v) {
    unsigned int bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

} // namespace

// A build as a coroutine that pauses between its steps (see NavMeshBuildJob); Build runs it through.
struct NavMeshBuildSteps {
    struct promise_type {
        NavMeshBuildSteps get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(bool) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    std::coroutine_handle<promise_type> handle;

    NavMeshBuildSteps(std::coroutine_handle<promise_type> h) : handle(h) {}
    NavMeshBuildSteps(NavMeshBuildSteps&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    NavMeshBuildSteps(const NavMeshBuildSteps&) = delete;
    NavMeshBuildSteps& operator=(const NavMeshBuildSteps&) = delete;
    ~NavMeshBuildSteps() {
        if (handle) handle.destroy();
    }
    /// Runs to the next pause; true once the build is over.
    bool Resume() {
        if (!handle.done()) handle.resume();
        return handle.done();
    }
};

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshBuildSettings& settings,
                                        const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBounds& bounds, std::string* error,
                                        std::shared_ptr<const NavMeshTileCache> previous) {
    std::unique_ptr<NavMesh> mesh;
    NavMeshBuildSteps steps = BuildInSteps(settings, sources, bounds, error, std::move(previous), mesh);
    while (!steps.Resume()) {
    }
    return mesh;
}

NavMeshBuildSteps NavMesh::BuildInSteps(const NavMeshBuildSettings& settings,
                                        const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBounds& bounds, std::string* error,
                                        std::shared_ptr<const NavMeshTileCache> previous,
                                        std::unique_ptr<NavMesh>& mesh) {
    mesh.reset(new NavMesh());
    mesh->_settings = settings;
    mesh->_bounds = bounds;
    mesh->_areaCosts.fill(1.0f);
    mesh->_areaCosts[NavArea::Jump] = 2.0f;
    if (error) error->clear();
    if (!(settings.VoxelSize > 0) || !(settings.VoxelHeight > 0) || !(bounds.Size.x > 0) ||
        !(bounds.Size.y > 0) || !(bounds.Size.z > 0)) {
        Fail(error, "voxel size and build box must be positive");
        co_return;
    }
    if (settings.TileSize < 16) {
        Fail(error, "tile size must be at least 16 voxels");
        co_return;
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
    cfg.tileSize = settings.TileSize;
    cfg.borderSize = cfg.walkableRadius + 3; // enough for erosion and region edges to match a neighbour's
    const Vector3 bmin = bounds.Min(), bmax = bounds.Max();
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&bmin.x, &bmax.x, cfg.cs, &gridW, &gridH);
    gridW = std::max(gridW, 1);
    gridH = std::max(gridH, 1);
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const unsigned int tileBits = CeilLog2(static_cast<unsigned int>(tilesX * tilesZ));
    // Detour's polygon refs are 32 bits: tile, polygon and (at least 10) salt bits.
    if (tileBits > 14) {
        Fail(error, "too many tiles (use a larger tile size)");
        co_return;
    }
    const unsigned int polyBits = std::min(16u, 22u - tileBits);
    mesh->_gridMin = bmin;
    mesh->_gridMax =
        bmin + Vector3(static_cast<float>(gridW) * cfg.cs, 0, static_cast<float>(gridH) * cfg.cs);
    mesh->_gridMax.y = bmax.y;

    // Geometry into one triangle soup in world space.
    const float walkableCos = std::cos(cfg.walkableSlopeAngle * Deg2Rad);
    Soup soup;
    std::vector<Modifier> modifiers;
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
        case NavMeshBuildSource::Shape::ModifierBox: {
            const auto corners = BoxCorners(src.Transform, src.Size);
            Modifier m;
            m.hmin = m.hmax = corners[0].y;
            for (const Vector3& c : corners) {
                m.hmin = std::min(m.hmin, c.y);
                m.hmax = std::max(m.hmax, c.y);
            }
            m.footprint = Footprint(corners);
            if (m.footprint.size() < 9) break;
            m.minX = m.maxX = m.footprint[0];
            m.minZ = m.maxZ = m.footprint[2];
            for (std::size_t i = 0; i < m.footprint.size(); i += 3) {
                m.minX = std::min(m.minX, m.footprint[i]);
                m.maxX = std::max(m.maxX, m.footprint[i]);
                m.minZ = std::min(m.minZ, m.footprint[i + 2]);
                m.maxZ = std::max(m.maxZ, m.footprint[i + 2]);
            }
            m.area = RecastArea(src.Area);
            modifiers.push_back(std::move(m));
            break;
        }
        }
    }

    co_yield true;

    // The tiles and the triangles reaching into each (with its border), in source order.
    std::vector<TileBox> boxes(static_cast<std::size_t>(tilesX * tilesZ));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) {
            TileBox& t = boxes[static_cast<std::size_t>(tx + tz * tilesX)];
            t.tx = tx;
            t.tz = tz;
            t.x0 = tx * cfg.tileSize;
            t.x1 = std::min(gridW, t.x0 + cfg.tileSize);
            t.z0 = tz * cfg.tileSize;
            t.z1 = std::min(gridH, t.z0 + cfg.tileSize);
            t.tmin[0] = bmin.x + static_cast<float>(t.x0) * cfg.cs;
            t.tmin[1] = bmin.y;
            t.tmin[2] = bmin.z + static_cast<float>(t.z0) * cfg.cs;
            t.tmax[0] = bmin.x + static_cast<float>(t.x1) * cfg.cs;
            t.tmax[1] = bmax.y;
            t.tmax[2] = bmin.z + static_cast<float>(t.z1) * cfg.cs;
            rcVcopy(t.bmin, t.tmin);
            rcVcopy(t.bmax, t.tmax);
            t.bmin[0] -= border;
            t.bmin[2] -= border;
            t.bmax[0] += border;
            t.bmax[2] += border;
        }
    std::vector<std::vector<int>> tileTris(boxes.size());
    const int triCount = static_cast<int>(soup.areas.size());
    for (int i = 0; i < triCount; ++i) {
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = &soup.verts[static_cast<std::size_t>(soup.tris[static_cast<std::size_t>(i * 3 + k)]) * 3];
        float lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min({v[0][a], v[1][a], v[2][a]});
            hi[a] = std::max({v[0][a], v[1][a], v[2][a]});
        }
        if (hi[1] < bmin.y || lo[1] > bmax.y) continue;
        const int txLo = std::max(0, static_cast<int>(std::floor((lo[0] - bmin.x - border) / tileWidth)) - 1);
        const int txHi =
            std::min(tilesX - 1, static_cast<int>(std::floor((hi[0] - bmin.x + border) / tileWidth)) + 1);
        const int tzLo = std::max(0, static_cast<int>(std::floor((lo[2] - bmin.z - border) / tileWidth)) - 1);
        const int tzHi =
            std::min(tilesZ - 1, static_cast<int>(std::floor((hi[2] - bmin.z + border) / tileWidth)) + 1);
        for (int tz = tzLo; tz <= tzHi; ++tz)
            for (int tx = txLo; tx <= txHi; ++tx) {
                const auto k = static_cast<std::size_t>(tx + tz * tilesX);
                const TileBox& t = boxes[k];
                if (lo[0] <= t.bmax[0] && hi[0] >= t.bmin[0] && lo[2] <= t.bmax[2] && hi[2] >= t.bmin[2])
                    tileTris[k].push_back(i);
            }
    }

    co_yield true;

    // What every tile's result depends on, hashed; the previous mesh's tiles by that hash.
    Hasher settingsHash;
    for (float f : {settings.AgentRadius, settings.AgentHeight, settings.AgentClimb, settings.AgentSlope,
                    settings.VoxelSize, settings.VoxelHeight, settings.MinRegionArea})
        settingsHash.Float(f);
    for (int i : {settings.TileSize, gridW, gridH})
        settingsHash.Int(i);
    std::unordered_map<std::uint64_t, const NavMeshTileCache::Tile*> reusable;
    if (previous)
        for (const NavMeshTileCache::Tile& t : previous->tiles)
            reusable.emplace(t.fingerprint, &t);

    // The same as words, compared exactly with the previous tile's before its voxels are.
    std::vector<std::uint32_t> frame;
    for (float f : {settings.AgentRadius, settings.AgentHeight, settings.AgentClimb, settings.AgentSlope,
                    settings.VoxelSize, settings.VoxelHeight, settings.MinRegionArea})
        frame.push_back(Bits(f));
    for (int i : {settings.TileSize, gridW, gridH})
        frame.push_back(static_cast<std::uint32_t>(i));

    rcContext ctx(false);
    auto cache = std::make_shared<NavMeshTileCache>();
    cache->tiles.resize(boxes.size());
    std::vector<const Modifier*> tileModifiers;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (k > 0) co_yield true; // every tile starts a step of its own
        const TileBox& t = boxes[k];
        Hasher h = settingsHash;
        for (int i : {t.tx, t.tz, t.x0, t.x1, t.z0, t.z1})
            h.Int(i);
        for (int a = 0; a < 3; ++a) {
            h.Float(t.bmin[a]);
            h.Float(t.bmax[a]);
        }
        for (int tri : tileTris[k]) {
            const auto ti = static_cast<std::size_t>(tri);
            for (int c = 0; c < 3; ++c) {
                const float* p =
                    &soup.verts[static_cast<std::size_t>(soup.tris[ti * 3 + static_cast<std::size_t>(c)]) *
                                3];
                h.Float(p[0]);
                h.Float(p[1]);
                h.Float(p[2]);
            }
            h.Word(soup.areas[ti]);
        }
        h.Word(0xffffffffu); // triangles end here
        tileModifiers.clear();
        for (const Modifier& m : modifiers) {
            if (m.minX > t.bmax[0] || m.maxX < t.bmin[0] || m.minZ > t.bmax[2] || m.maxZ < t.bmin[2] ||
                m.hmin > t.bmax[1] || m.hmax < t.bmin[1])
                continue;
            tileModifiers.push_back(&m);
            for (float f : m.footprint)
                h.Float(f);
            h.Float(m.hmin);
            h.Float(m.hmax);
            h.Word(m.area);
        }
        NavMeshTileCache::Tile& out = cache->tiles[k];
        out.fingerprint = h.Value();
        if (auto it = reusable.find(out.fingerprint); it != reusable.end()) {
            out.data = it->second->data;
            out.polygons = it->second->polygons;
            out.voxels = it->second->voxels;
            ++mesh->_stats.TilesReused;
            continue;
        }
        if (tileTris[k].empty()) { // nothing to walk on
            ++mesh->_stats.TilesBuilt;
            continue;
        }
        auto voxels = std::make_shared<TileVoxels>();
        voxels->frame = frame;
        for (int i : {t.tx, t.tz, t.x0, t.x1, t.z0, t.z1})
            voxels->frame.push_back(static_cast<std::uint32_t>(i));
        for (int a = 0; a < 3; ++a)
            voxels->frame.insert(voxels->frame.end(), {Bits(t.bmin[a]), Bits(t.bmax[a])});
        for (const Modifier* m : tileModifiers) {
            voxels->modifiers.push_back(static_cast<std::uint32_t>(m->footprint.size()));
            for (float f : m->footprint)
                voxels->modifiers.push_back(Bits(f));
            voxels->modifiers.insert(voxels->modifiers.end(), {Bits(m->hmin), Bits(m->hmax), m->area});
        }
        // The tile of the previous mesh at this place, if that mesh had the same grid.
        const NavMeshTileCache::Tile* before =
            previous && previous->tiles.size() == boxes.size() ? &previous->tiles[k] : nullptr;
        const TileVoxels* beforeVoxels = before ? before->voxels.get() : nullptr;
        const rcConfig tileCfg = TileConfig(cfg, t);
        RecastScratch r;
        r.hf = rcAllocHeightfield();
        if (!r.hf) {
            Fail(error, "heightfield");
            co_return;
        }
        bool fromKept = false;
        if (!RasteriseTile(ctx, tileCfg, soup, tileTris[k], beforeVoxels, *r.hf, *voxels, fromKept, error))
            co_return;
        if (fromKept) ++mesh->_stats.TilesFromKeptGround;
        if (beforeVoxels && beforeVoxels->frame == voxels->frame &&
            beforeVoxels->modifiers == voxels->modifiers && beforeVoxels->voxels == voxels->voxels) {
            // The rest of Recast's steps would make the tile it made last time from these voxels.
            out.data = before->data;
            out.polygons = before->polygons;
            out.voxels = std::move(voxels);
            ++mesh->_stats.TilesSameVoxels;
            continue;
        }
        co_yield true;
        if (!CompactTile(ctx, tileCfg, t, gridW, gridH, r, tileModifiers, error)) co_return;
        co_yield true;
        if (!TileRegions(ctx, tileCfg, r, error)) co_return;
        co_yield true;
        if (!FinishTile(ctx, tileCfg, t, r, settings, out, error)) co_return;
        out.voxels = std::move(voxels);
        if (out.polygons >= (1 << polyBits)) {
            Fail(error, "too many polygons in a tile (use a smaller tile size)");
            co_return;
        }
        ++mesh->_stats.TilesBuilt;
    }
    mesh->_tiles = cache;
    co_yield true;

    bool any = false;
    for (const NavMeshTileCache::Tile& t : cache->tiles)
        any = any || t.data;
    if (!any) co_return;

    dtNavMeshParams np{};
    rcVcopy(np.orig, &bmin.x);
    np.tileWidth = tileWidth;
    np.tileHeight = tileWidth;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << polyBits;
    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(&np))) {
        dtFreeNavMesh(nav);
        mesh->_tiles.reset();
        Fail(error, "Detour mesh");
        co_return;
    }
    // Each mesh gets its own copy of a tile: Detour writes its links into the tile data it is given.
    for (const NavMeshTileCache::Tile& t : cache->tiles) {
        if (!t.data) continue;
        const int size = static_cast<int>(t.data->size());
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
        if (copy) std::memcpy(copy, t.data->data(), t.data->size());
        if (!copy || dtStatusFailed(nav->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            dtFreeNavMesh(nav);
            mesh->_tiles.reset();
            Fail(error, "Detour tile");
            co_return;
        }
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(nav, kQueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
        mesh->_tiles.reset();
        Fail(error, "Detour query");
        co_return;
    }
    mesh->_nav = nav;
    mesh->_query = query;
    mesh->IndexGroundPolygons();
    co_return;
}

NavMeshBuildJob::NavMeshBuildJob(const NavMeshBuildSettings& settings,
                                 std::vector<NavMeshBuildSource> sources, const NavMeshBounds& bounds,
                                 std::shared_ptr<const NavMeshTileCache> previous)
    : _settings(settings), _sources(std::move(sources)), _bounds(bounds),
      _coroutine(std::make_unique<NavMeshBuildSteps>(
          NavMesh::BuildInSteps(_settings, _sources, _bounds, &_error, std::move(previous), _mesh))) {}

NavMeshBuildJob::~NavMeshBuildJob() = default;

bool NavMeshBuildJob::Step(std::chrono::steady_clock::time_point until) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point now = Clock::now();
    // A step is not cut short, so one that would end past `until` waits for the next frame: the steps of
    // a build come in runs of much the same length (the tiles), so the last one says what the next costs.
    bool first = true;
    while (!_done && (first || now + _last <= until)) {
        first = false;
        _done = _coroutine->Resume();
        ++_steps;
        const Clock::time_point after = Clock::now();
        _last = after - now;
        _longest = std::max(_longest, _last);
        now = after;
    }
    return _done;
}

void NavMeshBuildJob::Finish() {
    while (!_done) {
        const auto start = std::chrono::steady_clock::now();
        _done = _coroutine->Resume();
        ++_steps;
        _longest = std::max(_longest, std::chrono::steady_clock::now() - start);
    }
}

std::unique_ptr<NavMesh> NavMeshBuildJob::TakeMesh(std::string* error) {
    if (error) *error = _error;
    return std::move(_mesh);
}

std::vector<std::vector<unsigned char>> NavMesh::TileData() const {
    std::vector<std::vector<unsigned char>> out;
    if (_tiles)
        for (const NavMeshTileCache::Tile& t : _tiles->tiles)
            out.push_back(t.data ? *t.data : std::vector<unsigned char>{});
    return out;
}

std::vector<int> NavMesh::TilePolygonCounts() const {
    std::vector<int> out;
    if (_tiles)
        for (const NavMeshTileCache::Tile& t : _tiles->tiles)
            out.push_back(t.polygons);
    return out;
}

} // namespace engine
