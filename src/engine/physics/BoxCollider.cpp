#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Collider::ShapeKey BoxCollider::ShapeNumbers() const {
    return {Center.x, Center.y, Center.z, Size.x, Size.y, Size.z, 0, 0};
}

CollisionShape BoxCollider::MakeWorldShape() const {
    const Transform& t = GetTransform();
    return CollisionShape::Box(t.TransformPoint(Center), t.Rotation(),
                               glm::abs(Size * t.LossyScale()) * 0.5f);
}

} // namespace engine
