#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool Collider::CachedShape(const ShapeKey& key, CollisionShape& out) const {
    // Exact comparison: a number changed by a hair computes the shape again.
    if (!_shapeKept || _shapeChanges != GetTransform().Changes() || _shapeKey != key) return false;
    out = _shape;
    return true;
}

CollisionShape Collider::KeepShape(const ShapeKey& key, const CollisionShape& shape) const {
    _shape = shape;
    _shapeKey = key;
    _shapeChanges = GetTransform().Changes();
    ++_shapeVersion;
    _shapeKept = true;
    return shape;
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    return collision::ClosestPoint(WorldShape(), worldPoint);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& c : t->Owner().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    GetWorld().GetOrAddSystem<PhysicsWorld>().Register(*this);
    OnColliderEnabled();
}

void Collider::OnDisable() {
    // Leaving the simulation drops this collider's pairs without exit notices.
    if (auto* physics = GetWorld().GetSystem<PhysicsWorld>()) physics->Unregister(*this);
    OnColliderDisabled();
}

} // namespace engine
