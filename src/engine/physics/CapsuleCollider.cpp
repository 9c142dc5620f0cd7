/*
 * Turns a local capsule into a world segment between its cap centres plus a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

CollisionShape CapsuleCollider::MakeShape(const Vector3& worldCenter, const Vector3& worldAxis, float radius,
                                          float height) {
    // Height 2 with radius 0.5 gives 0.5; a height below twice the radius gives 0, a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    return CollisionShape::Capsule(worldCenter - worldAxis * half, worldCenter + worldAxis * half, radius);
}

Collider::ShapeKey CapsuleCollider::ShapeNumbers() const {
    const Vector3& c = Center;
    return {c.x, c.y, c.z, Radius, Height, static_cast<float>(Direction.Get()), 0, 0};
}

CollisionShape CapsuleCollider::MakeWorldShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    const int a = static_cast<int>(Direction.Get());
    // A capsule stays round under uneven scale, so the larger cross-axis scale sets its radius: a
    // = 1 compares z and x.
    const float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    Vector3 localAxis(0);
    localAxis[a] = 1;
    return MakeShape(t.TransformPoint(Center), t.Rotation() * localAxis, std::abs(Radius) * radial,
                     std::abs(Height) * s[a]);
}

} // namespace engine
