#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box: rotates and stretches with its transform.
class BoxCollider : public Collider {
public:
    Vector3 Center{0}; ///< local offset of the box's centre
    Vector3 Size{1};   ///< local full size

protected:
    ShapeKey ShapeNumbers() const override;
    CollisionShape MakeWorldShape() const override;
};

} // namespace engine
