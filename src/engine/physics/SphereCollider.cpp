/*
 * Supplies a ball's local centre and radius as its shape numbers, and builds the matching sphere
 * in world space.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Collider::ShapeKey SphereCollider::ShapeNumbers() const {
    const Vector3& c = Center;
    return {c.x, c.y, c.z, Radius, 0, 0, 0, 0};
}

CollisionShape SphereCollider::MakeWorldShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    // The absolute values keep the radius positive under mirroring: radius 0.5 with scale (1, -3,
    // 2) gives 1.5.
    return CollisionShape::Sphere(t.TransformPoint(Center), std::abs(Radius) * std::max({s.x, s.y, s.z}));
}

} // namespace engine
