#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

CollisionShape BoxCollider::WorldShape() const {
    const Transform& t = GetTransform();
    return CollisionShape::Box(t.TransformPoint(Center), t.Rotation(),
                               glm::abs(Size * t.LossyScale()) * 0.5f);
}

} // namespace engine
