/*
 * Places the local box in the world with its transform's rotation and scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Collider::ShapeKey BoxCollider::ShapeNumbers() const {
    const Vector3 &c = Center, &s = Size;
    return {c.x, c.y, c.z, s.x, s.y, s.z, 0, 0};
}

CollisionShape BoxCollider::MakeWorldShape() const {
    const Transform& t = GetTransform();
    // Size 2 under scale -3 gives half size 3, so mirroring never turns it negative.
    return CollisionShape::Box(t.TransformPoint(Center), t.Rotation(),
                               glm::abs(Size.Get() * t.LossyScale()) * 0.5f);
}

} // namespace engine
