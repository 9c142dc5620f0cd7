#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

/// An axis-aligned box in world space, kept as centre and half size (like every engine's bounds).
struct Bounds {
    Vector3 Center{0};
    Vector3 Extents{0}; ///< half the size on each axis, never negative

    Bounds() = default;
    /// From a centre and a full size (negative sizes count as their magnitude).
    Bounds(const Vector3& center, const Vector3& size) : Center(center), Extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }

    bool Contains(const Vector3& point) const; ///< faces included
    bool Intersects(const Bounds& o) const {   ///< touching counts
        // An axis at a time, the ground's first: most boxes asked about lie apart across the ground.
        return std::abs(Center.x - o.Center.x) <= Extents.x + o.Extents.x &&
               std::abs(Center.z - o.Center.z) <= Extents.z + o.Extents.z &&
               std::abs(Center.y - o.Center.y) <= Extents.y + o.Extents.y;
    }
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const; ///< 0 inside
    /// Grows to take in a point or another box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    /// Grows every side by `amount` (the size by twice it).
    void Expand(float amount);
};

} // namespace engine
