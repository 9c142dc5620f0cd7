#include "frontend/GroundLayers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace frontend {

using engine::Vector2;

bool GroundFillsView(const std::vector<GroundTile>& tiles, const engine::Matrix4& viewProj) {
    using engine::Vector3;
    using engine::Vector4;
    const engine::Matrix4 inverse = glm::inverse(viewProj);
    // The view's corner rays from the near to the far plane; the ground is flat and the view convex, so
    // a tile under all four corners is under every pixel.
    Vector3 from[4], to[4];
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vector4 n = inverse * Vector4(corners[i], -1.0f, 1.0f);
        const Vector4 f = inverse * Vector4(corners[i], 1.0f, 1.0f);
        if (n.w == 0.0f || f.w == 0.0f) return false;
        from[i] = Vector3(n) / n.w;
        to[i] = Vector3(f) / f.w;
    }
    constexpr float margin = 0.01f;
    for (const GroundTile& t : tiles) {
        bool fills = true;
        for (int i = 0; i < 4 && fills; ++i) {
            // Seen from above, within the view's depth.
            const float dy = to[i].y - from[i].y;
            const float s = dy < 0.0f ? (t.Top - from[i].y) / dy : -1.0f;
            if (s < 0.0f || s > 1.0f) {
                fills = false;
                break;
            }
            const Vector3 hit = from[i] + (to[i] - from[i]) * s;
            fills = hit.x > t.Min.x + margin && hit.x < t.Max.x - margin && hit.z > t.Min.y + margin &&
                    hit.z < t.Max.y - margin;
        }
        if (fills) return true;
    }
    return false;
}

} // namespace frontend

namespace frontend {

std::vector<GroundPiece> VisibleTops(const std::vector<GroundSlab>& slabs) {
    // Cut the ground along every slab's sides into a grid of cells; in each cell the slabs from the top
    // down show until one reaches down to the top below it.
    std::vector<float> xs, zs;
    for (const GroundSlab& s : slabs) {
        xs.insert(xs.end(), {s.Min.x, s.Max.x});
        zs.insert(zs.end(), {s.Min.y, s.Max.y});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
    std::vector<GroundPiece> pieces;
    if (xs.size() < 2 || zs.size() < 2) return pieces;
    const std::size_t nx = xs.size() - 1, nz = zs.size() - 1;
    const auto index = [](const std::vector<float>& v, float x) {
        return static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), x) - v.begin());
    };
    std::vector<int> order(slabs.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return slabs[static_cast<std::size_t>(a)].Top > slabs[static_cast<std::size_t>(b)].Top;
    });
    // The lowest bottom of the slabs above so far, per cell.
    std::vector<float> cover(nx * nz, std::numeric_limits<float>::infinity());
    // This slab's cells that show: 0 hidden, else 1 + the side of its diagonal the cell's middle is on.
    std::vector<std::uint8_t> shows;
    constexpr float touch = 1e-4f;
    for (const int si : order) {
        const GroundSlab& s = slabs[static_cast<std::size_t>(si)];
        const std::size_t x0 = index(xs, s.Min.x), x1 = index(xs, s.Max.x);
        const std::size_t z0 = index(zs, s.Min.y), z1 = index(zs, s.Max.y);
        if (x1 <= x0 || z1 <= z0) continue;
        const std::size_t w = x1 - x0, h = z1 - z0;
        shows.assign(w * h, 0);
        const engine::Vector2 size = s.Max - s.Min;
        for (std::size_t j = 0; j < h; ++j)
            for (std::size_t i = 0; i < w; ++i) {
                float& c = cover[(z0 + j) * nx + x0 + i];
                if (c > s.Top + touch) {
                    // Which side of the diagonal the cell lies on, or 3 when the diagonal runs through it.
                    const float u0 = (xs[x0 + i] - s.Min.x) / size.x,
                                u1 = (xs[x0 + i + 1] - s.Min.x) / size.x;
                    const float v0 = (zs[z0 + j] - s.Min.y) / size.y,
                                v1 = (zs[z0 + j + 1] - s.Min.y) / size.y;
                    // Above the diagonal where d > 0; d is smallest and largest at two opposite corners.
                    const float lo = s.RisingDiagonal ? v0 - u1 : u0 + v0 - 1.0f;
                    const float hi = s.RisingDiagonal ? v1 - u0 : u1 + v1 - 1.0f;
                    shows[j * w + i] = hi <= 0.0f ? 1 : (lo >= 0.0f ? 2 : 3);
                }
                c = std::min(c, s.Bottom);
            }
        // A cell the diagonal runs through is cut where the diagonal meets its sides: every part lies on
        // one side, or has the diagonal from corner to corner, where the piece's own split follows it.
        for (std::size_t j = 0; j < h; ++j)
            for (std::size_t i = 0; i < w; ++i) {
                if (shows[j * w + i] != 3) continue;
                const float ax = xs[x0 + i], bx = xs[x0 + i + 1], az = zs[z0 + j], bz = zs[z0 + j + 1];
                // Where the diagonal crosses the cell's lines, in x for a z and in z for an x.
                const auto xAt = [&](float z) {
                    const float v = (z - s.Min.y) / size.y;
                    return s.Min.x + (s.RisingDiagonal ? v : 1.0f - v) * size.x;
                };
                const auto zAt = [&](float x) {
                    const float u = (x - s.Min.x) / size.x;
                    return s.Min.y + (s.RisingDiagonal ? u : 1.0f - u) * size.y;
                };
                std::vector<float> cx = {ax, bx}, cz = {az, bz};
                for (float z : {az, bz})
                    if (const float x = xAt(z); x > ax && x < bx) cx.push_back(x);
                for (float x : {ax, bx})
                    if (const float z = zAt(x); z > az && z < bz) cz.push_back(z);
                std::sort(cx.begin(), cx.end());
                std::sort(cz.begin(), cz.end());
                for (std::size_t a = 0; a + 1 < cx.size(); ++a)
                    for (std::size_t b = 0; b + 1 < cz.size(); ++b)
                        pieces.push_back({si, {cx[a], cz[b]}, {cx[a + 1], cz[b + 1]}});
                shows[j * w + i] = 0;
            }
        // Runs along x, then runs of the same span and side in the rows above grow into rectangles.
        struct Open {
            std::size_t I0, I1, J0;
            std::uint8_t Side;
        };
        std::vector<Open> open, next;
        const auto close = [&](const Open& o, std::size_t j) {
            pieces.push_back({si, {xs[x0 + o.I0], zs[z0 + o.J0]}, {xs[x0 + o.I1], zs[z0 + j]}});
        };
        for (std::size_t j = 0; j <= h; ++j) {
            next.clear();
            std::size_t i = 0;
            while (j < h && i < w) {
                const std::uint8_t side = shows[j * w + i];
                if (side == 0) {
                    ++i;
                    continue;
                }
                std::size_t e = i;
                while (e < w && shows[j * w + e] == side)
                    ++e;
                next.push_back({i, e, j, side});
                i = e;
            }
            for (const Open& o : open) {
                auto same = std::find_if(next.begin(), next.end(), [&](const Open& n) {
                    return n.I0 == o.I0 && n.I1 == o.I1 && n.Side == o.Side;
                });
                if (same != next.end())
                    same->J0 = o.J0;
                else
                    close(o, j);
            }
            open.swap(next);
        }
    }
    return pieces;
}

} // namespace frontend
