#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A ball; under non-uniform scale its radius takes the largest scale (it stays a ball).
class SphereCollider : public Collider {
public:
    ColliderNumber<Vector3> Center = Vector3(0); ///< local offset of the centre
    ColliderNumber<float> Radius = 0.5f;         ///< local radius

protected:
    ShapeKey ShapeNumbers() const override;
    CollisionShape MakeWorldShape() const override;
};

} // namespace engine
