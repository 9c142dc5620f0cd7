#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

CollisionShape SphereCollider::WorldShape() const {
    const ShapeKey key{Center.x, Center.y, Center.z, Radius, 0, 0, 0, 0};
    if (CollisionShape kept; CachedShape(key, kept)) return kept;
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    return KeepShape(key, CollisionShape::Sphere(t.TransformPoint(Center), std::abs(Radius) * std::max({s.x, s.y, s.z})));
}

} // namespace engine
