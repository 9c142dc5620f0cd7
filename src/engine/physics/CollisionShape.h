#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

#include <cstdint>

namespace engine {

/// A collider's shape placed in world space: what the narrow phase, the queries and the character
/// controller work on. Scale is already applied (boxes stretch per axis, spheres and capsule radii take
/// the largest scale across them).
struct CollisionShape {
    enum class Type : std::uint8_t { Sphere, Capsule, Box };

    Type Kind = Type::Sphere;
    Vector3 Center{0};    ///< every kind
    float Radius = 0;     ///< sphere, capsule
    Vector3 P0{0}, P1{0}; ///< capsule: centres of the two end spheres (equal for a ball-shaped capsule)
    Vector3 Axes[3] = {Vec3::Right, Vec3::Up, Vec3::Forward}; ///< box: unit axes in world space
    Vector3 HalfExtents{0};                                   ///< box: half size along each of its axes

    static CollisionShape Sphere(const Vector3& center, float radius);
    static CollisionShape Capsule(const Vector3& p0, const Vector3& p1, float radius);
    static CollisionShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);

    /// The tightest world-space axis-aligned box around the shape.
    Bounds Aabb() const;
    /// The same shape moved by `offset`.
    CollisionShape Translated(const Vector3& offset) const;
};

} // namespace engine
