/*
 * Turns a sprite name and a rectangle into flat geometry, and cuts such geometry down to the
 * visible part of a partly filled image. BuildSprite returns filled polygons and stroked lines,
 * building plain shapes directly in the rectangle and scaling icons up from a unit square.
 * FillRegions describes the visible part as convex regions, which Clip applies to polygons and
 * ClipPolyline to lines; joining the two steps is left to the caller. Points are y-up, and angles
 * are degrees counter-clockwise from the x axis. The functions keep no state between calls.
 */
#include "frontend/UIShapes.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Deg2Rad;
using engine::Vector2;

namespace {

Polygon RectPoly(Vector2 a, Vector2 b) {
    return {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
}

// `a` must be the lower left corner and `b` the upper right, as the clamp needs an upper bound of
// at least zero. A radius over half the shorter side is cut to that half, which gives fully round
// ends.
Polygon RoundedPoly(Vector2 a, Vector2 b, float radius) {
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(b.x - a.x, b.y - a.y));
    if (r <= 0.01f) return RectPoly(a, b);
    Polygon p;
    const Vector2 centres[4] = {
        {b.x - r, a.y + r}, {b.x - r, b.y - r}, {a.x + r, b.y - r}, {a.x + r, a.y + r}};
    // Each quarter turn starts at the angle where the one before it ended, matching the order of
    // the centres, so the outline runs counter-clockwise from the bottom right. Six segments give
    // 7 points a corner, 28 in all; the straight sides are the joins between arcs.
    const float starts[4] = {-90, 0, 90, 180};
    for (int c = 0; c < 4; ++c) {
        const Polygon arc = Arc(centres[c], {r, r}, starts[c], starts[c] + 90, 6);
        p.insert(p.end(), arc.begin(), arc.end());
    }
    return p;
}

// Larger ellipses get more segments, within limits: a radius of 100 gives 60, anything up to 40
// gives 24 and from 120 on 72. Icon circles are built with radii below 1, so they get 24 however
// large the icon ends up.
int SegmentsFor(Vector2 radii) {
    return std::clamp(static_cast<int>(std::max(radii.x, radii.y) * 0.6f), 24, 72);
}

Polygon Ellipse(Vector2 c, Vector2 r) {
    Polygon p = Arc(c, r, 0, 360, SegmentsFor(r));
    p.pop_back(); // the closing point repeats the first
    return p;
}

ShapePart Fill(Polygon p, float shade = 1.0f) {
    ShapePart s;
    s.Points = std::move(p);
    s.Shade = shade;
    return s;
}

// The width is in the same units as the points, so whoever scales the points must scale it too.
ShapePart Line(Polygon p, float width, bool closed = false, float shade = 1.0f) {
    ShapePart s;
    s.Points = std::move(p);
    s.Stroke = true;
    s.Closed = closed;
    s.Width = width;
    s.Shade = shade;
    return s;
}

// Icons are authored in a unit square [-0.5, 0.5]^2, y up.
std::vector<ShapePart> Icon(const std::string& name) {
    namespace S = engine::Sprites;
    // Parts are appended back to front: a later one is meant to lie over those before it, as the
    // coin's smaller disc does over its larger one. Fills are convex, with concave outlines split
    // into several parts. Winding differs between parts. A name without a branch below gives an
    // empty list.
    std::vector<ShapePart> parts;
    const auto circle = [](Vector2 c, float r) { return Ellipse(c, {r, r}); };
    const auto rect = [](Vector2 a, Vector2 b) { return RectPoly(a, b); };
    const auto speaker = [&] {
        parts.push_back(Fill(rect({-0.42f, -0.14f}, {-0.2f, 0.14f})));
        parts.push_back(Fill({{-0.22f, -0.14f}, {0.02f, -0.34f}, {0.02f, 0.34f}, {-0.22f, 0.14f}}));
    };
    const auto notes = [&] { // two eighth notes joined by a beam
        parts.push_back(Fill(Ellipse({-0.2f, -0.26f}, {0.13f, 0.1f})));
        parts.push_back(Fill(Ellipse({0.2f, -0.18f}, {0.13f, 0.1f})));
        parts.push_back(Fill(rect({-0.1f, -0.26f}, {-0.04f, 0.32f})));
        parts.push_back(Fill(rect({0.3f, -0.18f}, {0.36f, 0.4f})));
        parts.push_back(Fill({{-0.1f, 0.22f}, {0.36f, 0.3f}, {0.36f, 0.42f}, {-0.1f, 0.34f}}));
    };
    const auto phone = [&] {
        parts.push_back(Fill(RoundedPoly({-0.17f, -0.36f}, {0.17f, 0.36f}, 0.07f)));
        parts.push_back(Fill(rect({-0.11f, -0.26f}, {0.11f, 0.28f}), 0.75f));
    };
    if (name == S::Coin) {
        parts.push_back(Fill(circle({0, 0}, 0.48f), 0.82f));
        parts.push_back(Fill(circle({0, 0}, 0.38f)));
        parts.push_back(Line({{0.1f, 0.16f},
                              {-0.08f, 0.16f},
                              {-0.12f, 0.04f},
                              {0.1f, -0.04f},
                              {0.08f, -0.16f},
                              {-0.12f, -0.16f}},
                             0.07f, false, 0.7f));
        parts.push_back(Line({{0, 0.24f}, {0, -0.24f}}, 0.05f, false, 0.7f));
    } else if (name == S::Diamond) {
        parts.push_back(Fill({{0, -0.45f}, {0.42f, 0.1f}, {0.25f, 0.3f}, {-0.25f, 0.3f}, {-0.42f, 0.1f}}));
        parts.push_back(Fill({{0, -0.45f}, {0.16f, 0.1f}, {-0.16f, 0.1f}}, 1.2f));
    } else if (name == S::Star) {
        // The star's outline is concave, so it is split into five triangular points and the
        // pentagon between them. Each tip is at radius 0.5 and its base corners at 0.2, 36 degrees
        // to either side; collecting one base corner per tip yields the whole pentagon.
        Polygon inner;
        for (int i = 0; i < 5; ++i) {
            const float a = (90.0f + 72.0f * static_cast<float>(i)) * Deg2Rad;
            const float b = a + 36.0f * Deg2Rad;
            const float c = a - 36.0f * Deg2Rad;
            parts.push_back(Fill({{std::cos(a) * 0.5f, std::sin(a) * 0.5f},
                                  {std::cos(c) * 0.2f, std::sin(c) * 0.2f},
                                  {std::cos(b) * 0.2f, std::sin(b) * 0.2f}}));
            inner.push_back({std::cos(b) * 0.2f, std::sin(b) * 0.2f});
        }
        parts.push_back(Fill(inner));
    } else if (name == S::Heart) {
        parts.push_back(Fill(circle({-0.2f, 0.12f}, 0.23f)));
        parts.push_back(Fill(circle({0.2f, 0.12f}, 0.23f)));
        // The top corners, at x = ±0.41, lie just inside the circles, which reach about ±0.416 at
        // that height, so they do not stick out.
        parts.push_back(Fill({{-0.41f, 0.04f}, {0.41f, 0.04f}, {0, -0.42f}}));
    } else if (name == S::Check) {
        parts.push_back(Line({{-0.36f, 0.0f}, {-0.1f, -0.28f}, {0.38f, 0.3f}}, 0.14f));
    } else if (name == S::Cross) {
        parts.push_back(Line({{-0.3f, -0.3f}, {0.3f, 0.3f}}, 0.14f));
        parts.push_back(Line({{-0.3f, 0.3f}, {0.3f, -0.3f}}, 0.14f));
    } else if (name == S::Plus) {
        parts.push_back(Fill(rect({-0.08f, -0.36f}, {0.08f, 0.36f})));
        parts.push_back(Fill(rect({-0.36f, -0.08f}, {0.36f, 0.08f})));
    } else if (name == S::Lock) {
        parts.push_back(Line(Arc({0, 0.1f}, {0.18f, 0.2f}, 0, 180, 16), 0.09f));
        // The legs run down to y = 0 while the body's top is at 0.04, so the body, added after
        // them, covers their ends.
        parts.push_back(Line({{-0.18f, 0.1f}, {-0.18f, 0.0f}}, 0.09f));
        parts.push_back(Line({{0.18f, 0.1f}, {0.18f, 0.0f}}, 0.09f));
        parts.push_back(Fill(RoundedPoly({-0.32f, -0.42f}, {0.32f, 0.04f}, 0.06f)));
        parts.push_back(Fill(circle({0, -0.18f}, 0.06f), 0.6f));
    } else if (name == S::Gear) {
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i) * Deg2Rad;
            const Vector2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
            // A tooth starts at radius 0.25, inside the 0.32 disc added later, so no gap shows at
            // its root; it narrows slightly towards 0.46.
            parts.push_back(Fill({d * 0.25f - n * 0.08f, d * 0.46f - n * 0.07f, d * 0.46f + n * 0.07f,
                                  d * 0.25f + n * 0.08f}));
        }
        parts.push_back(Fill(circle({0, 0}, 0.32f)));
        parts.push_back(Fill(circle({0, 0}, 0.13f), 0.6f));
    } else if (name == S::SoundOn) {
        speaker();
        parts.push_back(Line(Arc({0.02f, 0}, {0.16f, 0.16f}, -50, 50, 10), 0.06f));
        parts.push_back(Line(Arc({0.02f, 0}, {0.3f, 0.3f}, -50, 50, 14), 0.06f));
    } else if (name == S::SoundOff) {
        speaker();
        parts.push_back(Line({{0.14f, -0.14f}, {0.4f, 0.14f}}, 0.07f));
        parts.push_back(Line({{0.14f, 0.14f}, {0.4f, -0.14f}}, 0.07f));
    } else if (name == S::MusicOn) {
        notes();
    } else if (name == S::MusicOff) {
        notes();
        parts.push_back(Line({{-0.42f, -0.42f}, {0.42f, 0.42f}}, 0.08f));
    } else if (name == S::VibrationOn) {
        phone();
        parts.push_back(Line({{-0.28f, -0.16f}, {-0.28f, 0.16f}}, 0.06f));
        parts.push_back(Line({{0.28f, -0.16f}, {0.28f, 0.16f}}, 0.06f));
        parts.push_back(Line({{-0.4f, -0.1f}, {-0.4f, 0.1f}}, 0.05f));
        parts.push_back(Line({{0.4f, -0.1f}, {0.4f, 0.1f}}, 0.05f));
    } else if (name == S::VibrationOff) {
        phone();
        parts.push_back(Line({{-0.38f, -0.38f}, {0.38f, 0.38f}}, 0.08f));
    } else if (name == S::Hand) {
        parts.push_back(Fill(RoundedPoly({-0.26f, -0.44f}, {0.22f, 0.02f}, 0.1f)));
        parts.push_back(Fill(RoundedPoly({-0.26f, -0.06f}, {-0.08f, 0.46f}, 0.09f)));
        parts.push_back(Fill(RoundedPoly({-0.08f, -0.06f}, {0.06f, 0.14f}, 0.06f)));
        parts.push_back(Fill(RoundedPoly({0.07f, -0.08f}, {0.21f, 0.1f}, 0.06f)));
        parts.push_back(Fill({{-0.26f, -0.3f}, {-0.4f, -0.08f}, {-0.34f, -0.02f}, {-0.2f, -0.16f}}));
    } else if (name == S::Timer) {
        parts.push_back(Line(Ellipse({0, -0.04f}, {0.36f, 0.36f}), 0.08f, true));
        parts.push_back(Fill(rect({-0.08f, 0.36f}, {0.08f, 0.46f})));
        parts.push_back(Line({{0, -0.04f}, {0, 0.2f}}, 0.07f));
        parts.push_back(Line({{0, -0.04f}, {0.14f, -0.12f}}, 0.07f));
    } else if (name == S::Pause) {
        parts.push_back(Fill(rect({-0.3f, -0.36f}, {-0.08f, 0.36f})));
        parts.push_back(Fill(rect({0.08f, -0.36f}, {0.3f, 0.36f})));
    } else if (name == S::Play) {
        parts.push_back(Fill({{-0.26f, -0.38f}, {0.38f, 0}, {-0.26f, 0.38f}}));
    }
    return parts;
}

} // namespace

// Both ends are included, so the result has one point more than `segments`; a full turn therefore
// repeats its first point, which callers wanting a closed outline remove. If `toDegrees` is the
// smaller angle, the points run clockwise.
Polygon Arc(Vector2 centre, Vector2 radii, float fromDegrees, float toDegrees, int segments) {
    Polygon p;
    segments = std::max(segments, 1);
    p.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float a =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / segments) * Deg2Rad;
        p.push_back(centre + Vector2(std::cos(a) * radii.x, std::sin(a) * radii.y));
    }
    return p;
}

std::vector<ShapePart> BuildSprite(const engine::Image& image, Vector2 min, Vector2 max) {
    namespace S = engine::Sprites;
    const std::string& name = image.Sprite;
    const Vector2 c = (min + max) * 0.5f;
    const Vector2 r = (max - min) * 0.5f;
    std::vector<ShapePart> parts;
    if (name == S::Circle) {
        parts.push_back(Fill(Ellipse(c, r)));
    } else if (name == S::Ring) {
        // The thickness is a fraction of the smaller radius. The stroke is centred on its path, so
        // the path is pulled in by half the thickness to keep the outer edge on the rectangle.
        // With radius 50 and thickness 0.2 the stroke is 10 wide along radius 45, covering 40 to
        // 50.
        const float t = std::clamp(image.RingThickness, 0.01f, 1.0f) * std::min(r.x, r.y);
        const Vector2 mid = r - Vector2(t * 0.5f);
        Polygon p = Arc(c, mid, 0, 360, SegmentsFor(r));
        p.pop_back();
        parts.push_back(Line(std::move(p), t, true));
    } else if (name == S::RoundedRect) {
        parts.push_back(Fill(RoundedPoly(min, max, image.CornerRadius)));
    } else if (name == S::Arrow) {
        const float w = max.x - min.x, h = max.y - min.y;
        const float headBase = min.y + h * 0.45f;
        parts.push_back(Fill({{min.x, headBase}, {max.x, headBase}, {c.x, max.y}}));
        // The shaft reaches half a unit into the head so that no seam shows between the two fills.
        parts.push_back(Fill(RectPoly({c.x - w * 0.2f, min.y}, {c.x + w * 0.2f, headBase + 0.5f})));
    } else if (name == S::Rect || !S::IsKnown(name)) {
        // An unknown name is drawn as a plain rectangle. A name that IsKnown accepts goes on to
        // Icon instead, so a new one needs a branch there or it yields no parts.
        parts.push_back(Fill(RectPoly(min, max)));
    } else {
        // Icons keep their aspect inside the rectangle.
        const float side = std::min(max.x - min.x, max.y - min.y);
        // The unit square is scaled by the shorter side and centred: in a 200 by 100 rectangle the
        // icon is 100 wide, and a stroke of 0.14 becomes 14.
        parts = Icon(name);
        for (ShapePart& part : parts) {
            for (Vector2& p : part.Points)
                p = c + p * side;
            part.Width *= side;
        }
    }
    return parts;
}

// The visible part is the union of the returned regions, each the intersection of its half-planes,
// where a point is kept when dot(Normal, p) >= Offset. One region without planes therefore keeps
// everything, while an empty list keeps nothing.
std::vector<ConvexRegion> FillRegions(engine::FillMethod method, engine::FillOrigin origin, bool clockwise,
                                      float amount, Vector2 min, Vector2 max) {
    using engine::FillMethod;
    using engine::FillOrigin;
    amount = engine::Clamp01(amount);
    if (method == FillMethod::None || amount >= 1.0f) return {ConvexRegion{}};
    if (amount <= 0.0f) return {};
    const Vector2 size = max - min;
    switch (method) {
    case FillMethod::Horizontal:
        if (origin == FillOrigin::Right) return {{{{1, 0}, max.x - amount * size.x}}};
        // "At most" is written by negating both sides. From x = 10 to 110 with amount 0.25, this
        // keeps -x >= -35, so x <= 35; from the right it would be x >= 85.
        return {{{{-1, 0}, -(min.x + amount * size.x)}}};
    case FillMethod::Vertical:
        if (origin == FillOrigin::Top) return {{{{0, 1}, max.y - amount * size.y}}};
        return {{{{0, -1}, -(min.y + amount * size.y)}}};
    default:
        break;
    }
    // Radial: a wedge around the centre, split in two convex halves when it is wider than half a turn.
    const Vector2 c = (min + max) * 0.5f;
    float lo = 0, hi = 0;
    RadialRange(origin, clockwise, amount, lo, hi);
    const float sweep = hi - lo;
    const auto wedge = [&](float a0, float a1) {
        const Vector2 d0(std::cos(a0 * Deg2Rad), std::sin(a0 * Deg2Rad));
        const Vector2 d1(std::cos(a1 * Deg2Rad), std::sin(a1 * Deg2Rad));
        // Left of the ray at a0 and right of the ray at a1 (counter-clockwise from a0 to a1).
        const Vector2 n0(-d0.y, d0.x), n1(d1.y, -d1.x);
        return ConvexRegion{{n0, glm::dot(n0, c)}, {n1, glm::dot(n1, c)}};
    };
    // Two half-planes can only bound a wedge of up to half a turn. For a sweep of 270 degrees
    // their intersection would leave just 90, hence the split at `lo` + 180.
    if (sweep <= 180.0f) return {wedge(lo, hi)};
    return {wedge(lo, lo + 180.0f), wedge(lo + 180.0f, hi)};
}

// `lo` never exceeds `hi`; a clockwise fill keeps its start as `hi` and grows downwards. From the
// top, clockwise, 0.25 gives 0 to 90, the upper right quarter. Angles may drop below -180, which
// sine and cosine accept.
void RadialRange(engine::FillOrigin origin, bool clockwise, float amount, float& lo, float& hi) {
    using engine::FillOrigin;
    float start = -90.0f;
    if (origin == FillOrigin::Right) start = 0.0f;
    if (origin == FillOrigin::Top) start = 90.0f;
    if (origin == FillOrigin::Left) start = 180.0f;
    const float sweep = engine::Clamp01(amount) * 360.0f;
    lo = clockwise ? start - sweep : start;
    hi = clockwise ? start : start + sweep;
}

// Walks the edges, keeping each corner on the inner side and adding a point where an edge crosses
// the line. Corners exactly on the line count as inside, and one followed by an outside corner is
// emitted twice. The polygon should be convex, since a concave one can come out with its pieces
// joined along the line.
Polygon Clip(const Polygon& poly, const HalfPlane& plane) {
    Polygon out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % n];
        const float da = glm::dot(plane.Normal, a) - plane.Offset;
        const float db = glm::dot(plane.Normal, b) - plane.Offset;
        if (da >= 0) out.push_back(a);
        // The signs differ here, so the divisor is not zero. With distances -2 and 3 the crossing
        // lies at -2 / -5 = 0.4 of the way from `a` to `b`.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Cuts by one half-plane after another. Whatever falls below three corners is returned as an empty
// polygon, so callers need only test for that.
Polygon Clip(Polygon poly, const ConvexRegion& region) {
    for (const HalfPlane& h : region) {
        if (poly.size() < 3) return {};
        poly = Clip(poly, h);
    }
    return poly.size() < 3 ? Polygon{} : poly;
}

// Selects whole points and computes no crossings, so a run ends at its last inside point and its
// precision depends on how finely the line is divided. A lone inside point makes no run.
std::vector<Polygon> ClipPolyline(const Polygon& line, bool closed, const ConvexRegion& region) {
    const auto inside = [&](Vector2 p) {
        for (const HalfPlane& h : region)
            if (glm::dot(h.Normal, p) < h.Offset) return false;
        return true;
    };
    std::vector<Polygon> runs;
    Polygon current;
    const std::size_t n = line.size();
    // A closed line visits its first point again so that the closing edge is included. A ring
    // wholly inside comes back as one run whose last point equals its first.
    const std::size_t count = closed ? n + 1 : n;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 p = line[i % n];
        if (inside(p)) {
            current.push_back(p);
        } else if (!current.empty()) {
            if (current.size() > 1) runs.push_back(std::move(current));
            // Drops a lone point, and also brings the vector back to a known empty state after the
            // move.
            current.clear();
        }
    }
    if (current.size() > 1) runs.push_back(std::move(current));
    return runs;
}

// Sums the cross products of neighbouring corners, which gives twice the signed area; the absolute
// value makes winding irrelevant. A 2 by 3 rectangle at the origin sums to 12 and gives 6.
// Repeated corners add nothing, and fewer than three corners give 0.
float Area(const Polygon& poly) {
    float a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

} // namespace frontend
