/*
 * Turns forces into velocity or pending acceleration, and keeps the body registered with the
 * physics world while it is enabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ZOO_ASSERT(Mass > 0, "a Rigidbody needs a positive mass");
    switch (mode) {
    case ForceMode::Force:
        // Calls add up: with Mass 2, a force of 10 adds 5.
        _pendingAcceleration += force / Mass;
        break;
    case ForceMode::Acceleration:
        _pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        _velocity += force / Mass;
        break;
    case ForceMode::VelocityChange:
        _velocity += force;
        break;
    }
}

void Rigidbody::OnEnable() {
    GetWorld().GetOrAddSystem<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    // Looks the system up without adding it, so disabling never creates a physics world.
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->Unregister(*this);
}

} // namespace engine
