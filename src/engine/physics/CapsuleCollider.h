#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine {

/// A capsule along one local axis. Its height is end to end (caps included) and never shorter than
/// its diameter; the height scales with the axis, the radius with the larger of the two other scales.
class CapsuleCollider : public Collider {
public:
    enum class Axis : std::uint8_t { X = 0, Y = 1, Z = 2 };

    ColliderNumber<Vector3> Center = Vector3(0); ///< local offset of the centre
    ColliderNumber<float> Radius = 0.5f;         ///< local radius
    ColliderNumber<float> Height = 2.0f;         ///< local end-to-end length
    ColliderNumber<Axis> Direction = Axis::Y;

    /// The capsule for a transform, shared with the character controller.
    static CollisionShape MakeShape(const Vector3& worldCenter, const Vector3& worldAxis, float radius,
                                    float height);

protected:
    ShapeKey ShapeNumbers() const override;
    CollisionShape MakeWorldShape() const override;
};

} // namespace engine
