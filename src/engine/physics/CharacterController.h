#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Which sides a move touched something on.
enum CollisionFlags : std::uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

/// An upright capsule that walks: it moves its transform, slides along solid colliders (walls, desks,
/// fences), climbs steps up to StepOffset, does not climb slopes steeper than SlopeLimit, and stays on
/// the ground (solid colliders below it and the physics world's ground plane). Long moves are split into
/// pieces shorter than half the radius, so it never passes through a wall however thin or fast. It is a
/// solid collider itself (other triggers see it), but not a trigger and not moved by rigidbodies.
/// Colliders on its own object and below it do not block it. Disabled, it does not move.
class CharacterController : public Collider {
public:
    ColliderNumber<Vector3> Center = Vector3(0, 1, 0); ///< local offset of the capsule's centre
    ColliderNumber<float> Radius = 0.5f;               ///< [Limit: > 0]
    ColliderNumber<float> Height = 2.0f; ///< end to end, caps included; never less than the diameter
    float SkinWidth = 0.08f;             ///< a surface this close below counts as ground
    float StepOffset = 0.3f;             ///< highest step climbed in a stride, world units
    float SlopeLimit = 45.0f;            ///< steepest walkable slope, degrees

    /// Moves by `delta` (world units) with collisions; returns the sides touched.
    std::uint8_t Move(const Vector3& delta);
    /// Walks at a horizontal `velocity` (units per second; its y is ignored) for this frame's
    /// Time::DeltaTime, with gravity. Call once per frame. Returns IsGrounded().
    bool SimpleMove(const Vector3& velocity);

    bool IsGrounded() const { return _grounded; }
    /// What the last move actually did, per second (0 when time stood still).
    Vector3 Velocity() const { return _velocity; }
    std::uint8_t LastCollisionFlags() const { return _flags; }

protected:
    void OnColliderDisabled() override;
    ShapeKey ShapeNumbers() const override;
    CollisionShape MakeWorldShape() const override;

private:
    CollisionShape ShapeAt(const Vector3& position) const;
    float FootOffset() const; // from the transform's position down to the capsule's lowest point (signed)
    /// Pushes the capsule at `position` out of everything it overlaps; contacts facing up at least
    /// `verticalCos` lift it straight up (ground).
    Vector3 Resolve(Vector3 position, std::uint8_t& flags, float verticalCos) const;
    Vector3 Stride(const Vector3& from, const Vector3& delta, std::uint8_t& flags, bool grounded) const;
    bool GroundBelow(const Vector3& position, float distance) const;
    float WalkableCos() const;

    std::vector<PhysicsWorld::SolidProxy> _solids; // gathered once per move
    Vector3 _velocity{0};
    Vector3 _fallVelocity{0};
    bool _grounded = false;
    std::uint8_t _flags = CollisionNone;
};

} // namespace engine
