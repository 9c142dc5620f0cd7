#include "engine/physics/Collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::collision {

namespace {

using Shape = CollisionShape;
constexpr float kEps = 1e-6f;

bool IsRound(const Shape& s) {
    return s.Kind != Shape::Type::Box;
}

Vector3 ToBoxLocal(const Shape& box, const Vector3& p) {
    const Vector3 d = p - box.Center;
    return {glm::dot(d, box.Axes[0]), glm::dot(d, box.Axes[1]), glm::dot(d, box.Axes[2])};
}

Vector3 FromBoxLocal(const Shape& box, const Vector3& l) {
    return box.Center + box.Axes[0] * l.x + box.Axes[1] * l.y + box.Axes[2] * l.z;
}

Vector3 DirFromBoxLocal(const Shape& box, const Vector3& l) {
    return box.Axes[0] * l.x + box.Axes[1] * l.y + box.Axes[2] * l.z;
}

float SqrDistanceToBox(const Vector3& local, const Vector3& he) {
    const Vector3 d = local - glm::clamp(local, -he, he);
    return glm::dot(d, d);
}

// Whether the segment a0-a1 (box-local) meets the box [-he, he] (slab clipping).
bool SegmentHitsBox(const Vector3& a0, const Vector3& a1, const Vector3& he) {
    float t0 = 0, t1 = 1;
    const Vector3 d = a1 - a0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kEps) {
            if (a0[i] < -he[i] || a0[i] > he[i]) return false;
            continue;
        }
        float ta = (-he[i] - a0[i]) / d[i], tb = (he[i] - a0[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Parameter of the segment point nearest to the box. The squared distance along a segment is convex,
// so a golden-section search finds the minimum to far below a millimetre. With `within`, the search stops
// at the first point whose squared distance is below `stopBelow` and sets it.
float SegmentNearestToBox(const Vector3& a0, const Vector3& a1, const Vector3& he, float stopBelow = -1.0f,
                          bool* within = nullptr) {
    const Vector3 d = a1 - a0;
    if (glm::dot(d, d) < kEps * kEps) return 0.0f;
    auto f = [&](float t) { return SqrDistanceToBox(a0 + d * t, he); };
    constexpr float g = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 40; ++i) {
        if (within && (f1 < stopBelow || f2 < stopBelow)) {
            *within = true;
            return 0.0f;
        }
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    float best = 0.5f * (lo + hi), fb = f(best);
    for (float end : {0.0f, 1.0f})
        if (const float fe = f(end); fe < fb) {
            fb = fe;
            best = end;
        }
    return best;
}

bool RoundVsRound(const Shape& a, const Shape& b, Vector3& dir, float& depth) {
    Vector3 ca, cb;
    ClosestPointsOfSegments(a.P0, a.P1, b.P0, b.P1, ca, cb);
    const Vector3 d = ca - cb;
    const float dist = glm::length(d);
    const float r = a.Radius + b.Radius;
    if (dist > r) return false;
    if (dist > kEps) {
        dir = d / dist;
    } else {
        // Cores cross: push sideways from b's axis, or up for coincident spheres.
        const Vector3 axis = b.P1 - b.P0;
        Vector3 side = glm::length(axis) > kEps ? glm::cross(axis, Vec3::Up) : Vector3(0);
        if (glm::length(side) < kEps) side = Vec3::Up;
        dir = glm::normalize(side);
    }
    depth = r - dist;
    return true;
}

bool RoundVsBox(const Shape& a, const Shape& box, Vector3& dir, float& depth) {
    const Vector3 a0 = ToBoxLocal(box, a.P0), a1 = ToBoxLocal(box, a.P1);
    const Vector3& he = box.HalfExtents;
    const float r = a.Radius;
    if (SegmentHitsBox(a0, a1, he)) {
        // The core is inside: leave through the face that needs the shortest push.
        float best = std::numeric_limits<float>::max();
        Vector3 bestLocal(0);
        for (int i = 0; i < 3; ++i) {
            const float lo = std::min(a0[i], a1[i]) - r, hi = std::max(a0[i], a1[i]) + r;
            const float plus = he[i] - lo, minus = hi + he[i];
            if (plus < best) {
                best = plus;
                bestLocal = Vector3(0);
                bestLocal[i] = 1;
            }
            if (minus < best) {
                best = minus;
                bestLocal = Vector3(0);
                bestLocal[i] = -1;
            }
        }
        dir = DirFromBoxLocal(box, bestLocal);
        depth = best;
        return true;
    }
    const float t = a.Kind == Shape::Type::Sphere ? 0.0f : SegmentNearestToBox(a0, a1, he);
    const Vector3 s = a0 + (a1 - a0) * t;
    const Vector3 q = glm::clamp(s, -he, he);
    const Vector3 d = s - q;
    const float dist = glm::length(d);
    if (dist > r) return false;
    dir = DirFromBoxLocal(box, d / std::max(dist, kEps));
    depth = r - dist;
    return true;
}

// Whether a sphere or capsule meets a box: what RoundVsBox answers, to the bit, without the push. The
// trigger search asks this of many walkers beside zones, and the capsule's nearest point costs a search.
bool RoundMeetsBox(const Shape& a, const Shape& box) {
    const Vector3 a0 = ToBoxLocal(box, a.P0), a1 = ToBoxLocal(box, a.P1);
    const Vector3& he = box.HalfExtents;
    const float r = a.Radius;
    if (SegmentHitsBox(a0, a1, he)) return true;
    float stopBelow = -1.0f;
    if (a.Kind != Shape::Type::Sphere) {
        const Vector3 d = a1 - a0;
        // The search ends no farther from the box than either end, so an end within reach decides it.
        for (float end : {0.0f, 1.0f})
            if (std::sqrt(SqrDistanceToBox(a0 + d * end, he)) <= r) return true;
        // The search ends within its tolerance of the nearest point, and no point of the segment is nearer
        // than its middle less half its length. The margin is far above the search's tolerance and its
        // rounding, so only clear answers are given here; the rest is searched as Penetration searches.
        const float margin = 1e-3f + 1e-5f * (glm::length(a0) + glm::length(a1) + glm::length(he));
        const float mid = std::sqrt(SqrDistanceToBox(a0 + d * 0.5f, he));
        if (mid - 0.5f * glm::length(d) > r + margin) return false;
        // A hit is clear when a point is a centimetre (or more, far out) within reach.
        const float hitMargin = 10.0f * margin;
        const bool clearHits = r > 2.0f * hitMargin;
        const float clearReach = (r - hitMargin) * (r - hitMargin);
        if (clearHits && mid * mid < clearReach) return true;
        if (clearHits) stopBelow = clearReach; // the search may stop at the first point clearly within reach
    }
    bool within = false;
    const float t =
        a.Kind == Shape::Type::Sphere ? 0.0f : SegmentNearestToBox(a0, a1, he, stopBelow, &within);
    if (within) return true;
    const Vector3 s = a0 + (a1 - a0) * t;
    const Vector3 q = glm::clamp(s, -he, he);
    return !(glm::length(s - q) > r);
}

bool BoxVsBox(const Shape& a, const Shape& b, Vector3& dir, float& depth) {
    const Vector3 t = b.Center - a.Center;
    float best = std::numeric_limits<float>::max();
    Vector3 bestAxis(0);
    auto test = [&](Vector3 axis, bool edge) {
        const float len = glm::length(axis);
        if (len < 1e-5f) return true; // parallel edges: covered by the face axes
        axis /= len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.HalfExtents[i] * std::abs(glm::dot(a.Axes[i], axis));
            rb += b.HalfExtents[i] * std::abs(glm::dot(b.Axes[i], axis));
        }
        const float dist = glm::dot(t, axis);
        const float overlap = ra + rb - std::abs(dist);
        if (overlap < 0) return false;
        // Faces win near ties so resting boxes keep a steady normal.
        const float score = edge ? overlap * 1.001f + 1e-4f : overlap;
        if (score < best) {
            best = score;
            depth = overlap;
            bestAxis = dist > 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.Axes[i], false) || !test(b.Axes[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.Axes[i], b.Axes[j]), true)) return false;
    dir = bestAxis;
    return true;
}

bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& dir, float& t) {
    const Vector3 m = o - c;
    const float b = glm::dot(m, dir);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

} // namespace

void ClosestPointsOfSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1,
                             Vector3& onP, Vector3& onQ) {
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        onP = p0;
        onQ = q0;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

bool Penetration(const CollisionShape& a, const CollisionShape& b, Vector3& direction, float& depth) {
    if (IsRound(a) && IsRound(b)) return RoundVsRound(a, b, direction, depth);
    if (IsRound(a)) return RoundVsBox(a, b, direction, depth);
    if (IsRound(b)) {
        if (!RoundVsBox(b, a, direction, depth)) return false;
        direction = -direction;
        return true;
    }
    return BoxVsBox(a, b, direction, depth);
}

bool Overlap(const CollisionShape& a, const CollisionShape& b) {
    if (IsRound(a) != IsRound(b)) return IsRound(a) ? RoundMeetsBox(a, b) : RoundMeetsBox(b, a);
    // Two balls, the trigger search's most common pair (walkers beside walkers): what RoundVsRound answers,
    // to the bit, without the push. Ends that are one point make the nearest points the first ends, as in
    // ClosestPointsOfSegments.
    if (IsRound(a)) {
        const Vector3 da = a.P1 - a.P0, db = b.P1 - b.P0;
        if (glm::dot(da, da) <= kEps && glm::dot(db, db) <= kEps)
            return !(glm::length(a.P0 - b.P0) > a.Radius + b.Radius);
    }
    Vector3 dir;
    float depth;
    return Penetration(a, b, dir, depth);
}

Vector3 ClosestPoint(const CollisionShape& s, const Vector3& p) {
    if (s.Kind == Shape::Type::Box)
        return FromBoxLocal(s, glm::clamp(ToBoxLocal(s, p), -s.HalfExtents, s.HalfExtents));
    Vector3 onSeg, onP;
    ClosestPointsOfSegments(s.P0, s.P1, p, p, onSeg, onP);
    const Vector3 d = p - onSeg;
    const float dist = glm::length(d);
    if (dist <= s.Radius) return p;
    return onSeg + d * (s.Radius / dist);
}

bool Raycast(const CollisionShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
             float& distance, Vector3& normal) {
    if (s.Kind == Shape::Type::Box) {
        const Vector3 o = ToBoxLocal(s, origin);
        const Vector3 d{glm::dot(dir, s.Axes[0]), glm::dot(dir, s.Axes[1]), glm::dot(dir, s.Axes[2])};
        const Vector3& he = s.HalfExtents;
        if (SqrDistanceToBox(o, he) == 0.0f) return false; // starts inside
        float tmin = 0, tmax = maxDistance;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < kEps) {
                if (o[i] < -he[i] || o[i] > he[i]) return false;
                continue;
            }
            float ta = (-he[i] - o[i]) / d[i], tb = (he[i] - o[i]) / d[i];
            if (ta > tb) std::swap(ta, tb);
            if (ta > tmin) {
                tmin = ta;
                axis = i;
            }
            tmax = std::min(tmax, tb);
            if (tmin > tmax) return false;
        }
        if (axis < 0) return false;
        Vector3 n(0);
        n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        distance = tmin;
        normal = DirFromBoxLocal(s, n);
        return true;
    }
    // Sphere or capsule.
    Vector3 onSeg, onO;
    ClosestPointsOfSegments(s.P0, s.P1, origin, origin, onSeg, onO);
    if (glm::length(origin - onSeg) <= s.Radius) return false; // starts inside
    float best = std::numeric_limits<float>::max();
    float t;
    if (RaySphere(s.P0, s.Radius, origin, dir, t)) best = std::min(best, t);
    if (RaySphere(s.P1, s.Radius, origin, dir, t)) best = std::min(best, t);
    const Vector3 axisVec = s.P1 - s.P0;
    const float len = glm::length(axisVec);
    if (len > kEps) {
        const Vector3 ax = axisVec / len;
        const Vector3 m = origin - s.P0;
        const Vector3 mp = m - ax * glm::dot(m, ax), dp = dir - ax * glm::dot(dir, ax);
        const float A = glm::dot(dp, dp), B = 2 * glm::dot(mp, dp),
                    C = glm::dot(mp, mp) - s.Radius * s.Radius;
        const float disc = B * B - 4 * A * C;
        if (A > kEps && disc >= 0) {
            const float tc = (-B - std::sqrt(disc)) / (2 * A);
            const float along = glm::dot(m + dir * tc, ax);
            if (tc >= 0 && along >= 0 && along <= len) best = std::min(best, tc);
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    const Vector3 hit = origin + dir * best;
    ClosestPointsOfSegments(s.P0, s.P1, hit, hit, onSeg, onO);
    normal = Normalized(hit - onSeg);
    return true;
}

} // namespace engine::collision
