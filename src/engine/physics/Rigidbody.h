#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

/// How AddForce reads its vector.
enum class ForceMode : std::uint8_t {
    Force,          ///< newtons, applied over the next step (divided by mass)
    Acceleration,   ///< metres per second squared over the next step, mass ignored
    Impulse,        ///< newton-seconds, changes the velocity at once (divided by mass)
    VelocityChange, ///< metres per second, added to the velocity at once
};

/// Moves its object under gravity and forces each physics step, with the solid colliders on this object
/// and below it (down to the next Rigidbody) as its body. It is pushed out of other solid colliders along
/// the shortest way and loses the velocity into them, so it falls onto them and rests there: no bounce,
/// no friction, no spin. A kinematic body is moved only by its transform (it still carries triggers and
/// blocks others).
class Rigidbody : public Component {
public:
    float Mass = 1.0f;      ///< kilograms, > 0
    bool UseGravity = true; ///< the physics world's gravity
    bool IsKinematic = false;
    float Drag = 0.0f; ///< linear damping per second, >= 0

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(const Vector3& v) { _velocity = v; }
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Whether the last step ended on something that holds it up (a solid collider or the ground plane).
    bool IsGrounded() const { return _grounded; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 _velocity{0};
    Vector3 _pendingAcceleration{0}; // forces and accelerations of the coming step
    bool _grounded = false;
    bool _registered = false;
};

} // namespace engine
