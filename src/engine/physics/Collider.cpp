#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cstring>

namespace engine {

void Collider::RefreshShape() const {
    // Bit for bit: a number changed by a hair (or 0 turned into -0) makes the shape again.
    const ShapeKey key = ShapeNumbers();
    const std::uint64_t changes = GetTransform().Changes();
    if (_shapeKept && _shapeChanges == changes && std::memcmp(_shapeKey.data(), key.data(), sizeof key) == 0)
        return;
    _shape = MakeWorldShape();
    _box = _shape.Aabb();
    _shapeKey = key;
    _shapeChanges = GetTransform().Changes();
    ++_shapeVersion;
    _shapeKept = true;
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
