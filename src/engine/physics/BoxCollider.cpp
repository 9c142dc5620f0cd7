#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

CollisionShape BoxCollider::WorldShape() const {
    const ShapeKey key{Center.x, Center.y, Center.z, Size.x, Size.y, Size.z, 0, 0};
    if (CollisionShape kept; CachedShape(key, kept)) return kept;
    const Transform& t = GetTransform();
    return KeepShape(key, CollisionShape::Box(t.TransformPoint(Center), t.Rotation(),
                                              glm::abs(Size * t.LossyScale()) * 0.5f));
}

} // namespace engine
