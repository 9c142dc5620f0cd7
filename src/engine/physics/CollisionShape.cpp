/*
 * Builds shapes whose Kind decides which fields count, then derives bounds or a moved copy from
 * them. Aabb branches on Kind, so Kind and its fields must agree.
 */
#include "engine/physics/CollisionShape.h"

namespace engine {

CollisionShape CollisionShape::Sphere(const Vector3& center, float radius) {
    CollisionShape s;
    s.Kind = Type::Sphere;
    s.Center = s.P0 = s.P1 = center;
    s.Radius = radius;
    return s;
}

CollisionShape CollisionShape::Capsule(const Vector3& p0, const Vector3& p1, float radius) {
    CollisionShape s;
    s.Kind = Type::Capsule;
    s.P0 = p0;
    s.P1 = p1;
    s.Center = (p0 + p1) * 0.5f;
    s.Radius = radius;
    return s;
}

CollisionShape CollisionShape::Box(const Vector3& center, const Quaternion& rotation,
                                   const Vector3& halfExtents) {
    CollisionShape s;
    s.Kind = Type::Box;
    s.Center = center;
    // Normalizing first keeps the columns unit length, so box size comes from HalfExtents alone.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    for (int i = 0; i < 3; ++i)
        s.Axes[i] = m[i];
    s.HalfExtents = glm::abs(halfExtents);
    return s;
}

Bounds CollisionShape::Aabb() const {
    switch (Kind) {
    case Type::Sphere:
        return Bounds(Center, Vector3(Radius * 2.0f));
    case Type::Capsule:
        return Bounds::FromMinMax(glm::min(P0, P1) - Vector3(Radius), glm::max(P0, P1) + Vector3(Radius));
    case Type::Box:
    default: {
        Bounds b;
        b.Center = Center;
        // Sums each half edge's reach along the world axes: half extents of 1 turned 45 degrees
        // about Y reach about 1.414 in x and z.
        b.Extents = glm::abs(Axes[0]) * HalfExtents.x + glm::abs(Axes[1]) * HalfExtents.y +
                    glm::abs(Axes[2]) * HalfExtents.z;
        return b;
    }
    }
}

CollisionShape CollisionShape::Translated(const Vector3& offset) const {
    // Moves all three points whatever the kind; axes and sizes do not depend on position.
    CollisionShape s = *this;
    s.Center += offset;
    s.P0 += offset;
    s.P1 += offset;
    return s;
}

} // namespace engine
