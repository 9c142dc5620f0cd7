#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

CollisionShape SphereCollider::WorldShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    return CollisionShape::Sphere(t.TransformPoint(Center), std::abs(Radius) * std::max({s.x, s.y, s.z}));
}

} // namespace engine
