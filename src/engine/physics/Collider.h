#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CollisionShape.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

class Rigidbody;

/// Counts every assignment to any collider's shape numbers or trigger flag, in every world: while it stays,
/// the physics step need not read the numbers of colliders that did not move.
struct ColliderEdits {
    static std::uint64_t Count() { return _count.load(std::memory_order_relaxed); }
    static void Note() { _count.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> _count{0};
};

/// A number a collider's shape is made from (or its trigger flag): read like the value, and every
/// assignment is noted in ColliderEdits. Its parts are not set one by one (`Center.y = 1`): assign the whole.
template <class T> class ColliderNumber {
public:
    constexpr ColliderNumber(const T& value) : _value(value) {}
    ColliderNumber(const ColliderNumber&) = default;
    ColliderNumber& operator=(const ColliderNumber& other) { return *this = other._value; }
    ColliderNumber& operator=(const T& value) {
        _value = value;
        ColliderEdits::Note();
        return *this;
    }
    template <class U> ColliderNumber& operator*=(const U& by) { return *this = T(_value * by); }
    template <class U> ColliderNumber& operator+=(const U& by) { return *this = T(_value + by); }
    template <class U> ColliderNumber& operator-=(const U& by) { return *this = T(_value - by); }
    operator const T&() const { return _value; }
    const T& Get() const { return _value; }
    friend bool operator==(const ColliderNumber& a, const T& b) { return a._value == b; }
    // Arithmetic reads the value (templates such as glm's operators do not see the conversion).
    template <class U> friend auto operator*(const ColliderNumber& a, const U& b) { return a._value * b; }
    template <class U> friend auto operator/(const ColliderNumber& a, const U& b) { return a._value / b; }
    template <class U> friend auto operator+(const ColliderNumber& a, const U& b) { return a._value + b; }
    template <class U> friend auto operator-(const ColliderNumber& a, const U& b) { return a._value - b; }

private:
    T _value;
};

/// Base of the collider components. A collider takes part in physics while it is enabled and its object
/// is active; it is on its object's layer. A trigger reports bodies entering and leaving it (to every
/// awake component of both objects, disabled ones too, see PhysicsWorld) and blocks nothing; a solid collider
/// blocks rigidbodies and character controllers.
class Collider : public Component {
public:
    ColliderNumber<bool> IsTrigger = false;

    /// World-space box around the collider, from the transform as it is now (also while disabled).
    engine::Bounds Bounds() const {
        RefreshShape();
        return _box;
    }
    /// The point of the collider nearest to `worldPoint` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& worldPoint) const;
    /// The nearest active and enabled Rigidbody on this object or above it, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    /// The shape in world space, scale and rotation applied.
    CollisionShape WorldShape() const {
        RefreshShape();
        return _shape;
    }
    /// True while the physics world knows this collider (enabled on an active object).
    bool IsRegistered() const { return _registryIndex >= 0; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// The collider's own numbers its shape is made from. The shape made last is kept while they and the
    /// transform stay the same: the physics step and the movers ask for every shape, and most stand still.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey ShapeNumbers() const = 0;
    /// The shape for the numbers and the transform as they are now.
    virtual CollisionShape MakeWorldShape() const = 0;

    /// For derived components that need the enable / disable hooks themselves.
    virtual void OnColliderEnabled() {}
    virtual void OnColliderDisabled() {}

private:
    friend class PhysicsWorld;
    /// Makes the shape and its box again when the numbers or the transform changed; otherwise leaves them.
    void RefreshShape() const;

    std::uint32_t _serial = 0; // new for every registration, so pairs of an earlier life never match
    std::int32_t _registryIndex = -1;
    std::uint32_t _slot = 0; // its place in the physics world's list of proxies while registered
    // Marked by the transform when its pose may have changed, so the step looks at moved colliders only.
    TransformWatch _watch;
    // The shape the physics step last saw (its proxy keeps the version): when both colliders of a pair are
    // seen the same in two steps running, the pair keeps its last answer untested.
    CollisionShape _seenShape;
    mutable CollisionShape _shape;
    mutable engine::Bounds _box;
    mutable ShapeKey _shapeKey{};
    mutable std::uint64_t _shapeChanges = 0;
    mutable std::uint64_t _shapeVersion = 0; // grows with every shape kept: same version, same shape
    mutable bool _shapeKept = false;
};

} // namespace engine
