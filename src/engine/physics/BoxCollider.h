#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box: rotates and stretches with its transform.
class BoxCollider : public Collider {
public:
    ColliderNumber<Vector3> Center = Vector3(0); ///< local offset of the box's centre
    ColliderNumber<Vector3> Size = Vector3(1);   ///< local full size

protected:
    ShapeKey ShapeNumbers() const override;
    CollisionShape MakeWorldShape() const override;
};

} // namespace engine
