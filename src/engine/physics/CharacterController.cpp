/*
 * Moves an upright capsule through the world by repeated overlap tests instead of sweeps. Move
 * gathers nearby solids once, cuts the displacement into pieces and runs each through Stride,
 * which relies on Resolve to push a trial position out of what it overlaps. Trial positions are
 * plain vectors, and the transform is written once at the end. SimpleMove adds accumulated gravity
 * on top of Move. Resolve and GroundBelow read the gathered list, so they see solids only while
 * Move is running.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Leaving one solid can push the capsule into another, so the solids are gone over again until a
// pass pushes nothing or this count runs out.
constexpr int kResolveIterations = 6;
constexpr int kMaxPieces = 1024;
constexpr float kMinPush = 1e-5f;
// Contacts facing up at least this much hold the capsule while it settles after a step up.
constexpr float kLandingCos = 0.1f;
} // namespace

Collider::ShapeKey CharacterController::ShapeNumbers() const {
    // Only numbers that form the capsule belong in the key; step, skin and slope settings do not
    // change its shape.
    const Vector3& c = Center;
    return {c.x, c.y, c.z, Radius, Height, 0, 0, 0};
}

CollisionShape CharacterController::MakeWorldShape() const {
    return ShapeAt(GetTransform().Position());
}

CollisionShape CharacterController::ShapeAt(const Vector3& position) const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    // Taking the offset apart from the position lets a trial position be tested without moving the
    // transform.
    const Vector3 offset = t.TransformPoint(Center) - t.Position();
    const float r = std::abs(Radius) * std::max(s.x, s.z);
    return CapsuleCollider::MakeShape(position + offset, Vec3::Up, r,
                                      std::max(std::abs(Height) * s.y, 2 * r));
}

float CharacterController::FootOffset() const {
    const CollisionShape shape = WorldShape();
    return std::min(shape.P0.y, shape.P1.y) - shape.Radius - GetTransform().Position().y;
}

float CharacterController::WalkableCos() const {
    // A surface is walkable when its normal's y reaches this value: 45 degrees gives about 0.707.
    // The clamp keeps the cosine above zero.
    return std::cos(std::clamp(SlopeLimit, 0.0f, 89.0f) * Deg2Rad);
}

void CharacterController::OnColliderDisabled() {
    _velocity = Vector3(0);
    _fallVelocity = Vector3(0);
}

Vector3 CharacterController::Resolve(Vector3 p, std::uint8_t& flags, float verticalCos) const {
    const std::optional<float> plane = GetWorld().GetSystem<PhysicsWorld>()->GroundPlane();
    const float foot = FootOffset();
    // The floor of 0.1 bounds the division by n.y below, so a lift is at most ten times the depth.
    const float walk = std::max(verticalCos, kLandingCos);
    for (int iter = 0; iter < kResolveIterations; ++iter) {
        bool pushed = false;
        CollisionShape shape = ShapeAt(p);
        for (const auto& solid : _solids) {
            Vector3 n;
            float depth;
            if (!collision::Penetration(shape, solid.Shape, n, depth) || depth <= kMinPush) continue;
            // Dividing by n.y clears the whole overlap vertically: depth 0.1 with n.y 0.8 lifts by
            // 0.125.
            if (n.y >= walk) {
                // Ground: lift straight up, so standing on a slope does not creep down it.
                p.y += depth / n.y;
                flags |= CollisionBelow;
            } else if (n.y <= -kLandingCos) {
                p += n * depth;
                flags |= n.y < -walk ? CollisionAbove : CollisionSides;
            } else {
                // Wall or too steep: push sideways only, so it cannot be climbed.
                const Vector3 h(n.x, 0, n.z);
                const float hl = glm::length(h);
                if (hl < 1e-4f) continue;
                p += h / hl * (depth / hl);
                flags |= CollisionSides;
            }
            // The next solid must be tested from the pushed position, or two flush walls would
            // each push for the same overlap.
            shape = ShapeAt(p);
            pushed = true;
        }
        if (plane && p.y + foot < *plane) {
            p.y = *plane - foot;
            flags |= CollisionBelow;
            pushed = true;
        }
        if (!pushed) break;
    }
    return p;
}

Vector3 CharacterController::Stride(const Vector3& from, const Vector3& delta, std::uint8_t& flags,
                                    bool grounded) const {
    // Kept apart from the caller's flags, so a side hit is not reported when the step succeeds.
    std::uint8_t plainFlags = 0;
    const Vector3 plain = Resolve(from + delta, plainFlags, WalkableCos());
    const Vector3 horizontal(delta.x, 0, delta.z);
    const float along = glm::length(horizontal);
    if (!(plainFlags & CollisionSides) || StepOffset <= 0 || !grounded || along < 1e-6f) {
        flags |= plainFlags;
        return plain;
    }
    // Blocked on the ground: try up by the step offset, across, and back down onto the step.
    const Vector3 dir = horizontal / along;
    std::uint8_t upFlags = 0, acrossFlags = 0, downFlags = 0;
    const Vector3 up = Resolve(from + Vector3(0, StepOffset, 0), upFlags, WalkableCos());
    const Vector3 across = Resolve(up + horizontal, acrossFlags, WalkableCos());
    Vector3 down = across;
    const float piece = std::max(0.5f * ShapeAt(from).Radius, 0.01f);
    // Undoes the rise really gained, which a ceiling may have cut, then adds the fall and the
    // skin: 0.3 + 0.02 + 0.08 = 0.4.
    const float drop = (up.y - from.y) + std::max(0.0f, -delta.y) + SkinWidth;
    for (float done = 0; done < drop && !(downFlags & CollisionBelow); done += piece) {
        down.y -= std::min(piece, drop - done);
        // The round bottom may meet a step's edge at a steep normal; the lenient limit lifts it
        // there instead of pushing it back off.
        down = Resolve(down, downFlags, kLandingCos);
    }
    const bool landed = (downFlags & CollisionBelow) && down.y - from.y <= StepOffset + 1e-4f;
    // The step must get farther along the stride than the plain move, otherwise the plain result
    // stands.
    if (landed && glm::dot(down - from, dir) > glm::dot(plain - from, dir) + 1e-5f) {
        flags |= CollisionBelow | (acrossFlags & CollisionSides);
        return down;
    }
    flags |= plainFlags;
    return plain;
}

bool CharacterController::GroundBelow(const Vector3& position, float distance) const {
    const std::optional<float> plane = GetWorld().GetSystem<PhysicsWorld>()->GroundPlane();
    if (plane && position.y + FootOffset() - distance <= *plane + 1e-4f) return true;
    const CollisionShape probe = ShapeAt(position - Vector3(0, distance, 0));
    const float walk = WalkableCos();
    for (const auto& solid : _solids) {
        Vector3 n;
        float depth;
        if (collision::Penetration(probe, solid.Shape, n, depth) && n.y >= walk) return true;
    }
    return false;
}

std::uint8_t CharacterController::Move(const Vector3& delta) {
    if (!IsActiveAndEnabled()) return CollisionNone;
    PhysicsWorld& physics = PhysicsWorld::Get(GetWorld());
    Transform& t = GetTransform();
    const Vector3 start = t.Position();

    engine::Bounds area = ShapeAt(start).Aabb();
    area.Encapsulate(ShapeAt(start + delta).Aabb());
    // The margin covers the step up and the probes down, which leave the box around start and end.
    area.Expand(StepOffset + SkinWidth + 0.1f);
    _solids.clear();
    physics.GatherSolids(area, physics.Layers().CollisionMask(Owner().Layer()), &Owner(), _solids);

    // Pieces shorter than half the radius: the capsule's core never gets past a wall's face.
    const float piece = std::max(0.5f * ShapeAt(start).Radius, 0.01f);
    // With radius 0.5 a piece is 0.25, so a move of 1.1 takes 5 pieces of 0.22. A zero move still
    // gets one, which resolves existing overlaps.
    const int pieces = std::clamp(static_cast<int>(std::ceil(glm::length(delta) / piece)), 1, kMaxPieces);
    std::uint8_t flags = CollisionNone;
    bool grounded = _grounded;
    Vector3 p = start;
    for (int i = 0; i < pieces; ++i) {
        p = Stride(p, delta / static_cast<float>(pieces), flags, grounded);
        grounded = grounded || (flags & CollisionBelow);
    }
    // Walking down a slope or off a low step: keep to the ground instead of floating off it.
    if (_grounded && delta.y <= 0 && !(flags & CollisionBelow) && StepOffset > 0) {
        Vector3 probe = p;
        std::uint8_t probeFlags = 0;
        const float drop = StepOffset + SkinWidth;
        for (float done = 0; done < drop && !(probeFlags & CollisionBelow); done += piece) {
            probe.y -= std::min(piece, drop - done);
            probe = Resolve(probe, probeFlags, WalkableCos());
        }
        // Without clean ground within reach the probe is dropped and the capsule stays at its
        // height, leaving the fall to later moves.
        if ((probeFlags & CollisionBelow) && !(probeFlags & CollisionSides)) {
            p = probe;
            flags |= CollisionBelow;
        }
    }
    t.SetPosition(p);
    const float dt = GetWorld().GetTime().DeltaTime();
    _velocity = dt > 0 ? (p - start) / dt : Vector3(0);
    // Must run before the solids are cleared. It also catches resting contact too shallow to have
    // set a flag.
    _grounded = (flags & CollisionBelow) || GroundBelow(p, SkinWidth);
    _flags = flags;
    _solids.clear();
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& velocity) {
    if (!IsActiveAndEnabled()) return false;
    const float dt = GetWorld().GetTime().DeltaTime();
    if (dt <= 0) {
        _velocity = Vector3(0);
        return _grounded;
    }
    // Speed grows before it is used: with gravity -10 and steps of 0.1, the first two frames fall
    // 0.1 and 0.2.
    _fallVelocity += PhysicsWorld::Get(GetWorld()).Gravity() * dt;
    Move(Vector3(velocity.x, 0, velocity.z) * dt + _fallVelocity * dt);
    // Reset on the ground, or the fall speed would keep building while standing.
    if (_grounded || ((_flags & CollisionAbove) && _fallVelocity.y > 0)) _fallVelocity = Vector3(0);
    return _grounded;
}

} // namespace engine
