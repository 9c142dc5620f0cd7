#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class Component;

/// A mark that a Transform sets each time its change counter grows (see Transform::Changes): whoever keeps
/// something made from many poses (the physics world) then looks at the marked ones only, instead of
/// asking every transform every step. Marked once until its owner clears `Marked`; it is then in `Queue`.
struct TransformWatch {
    Component* Watcher = nullptr;                  ///< the component the watch is for
    std::vector<TransformWatch*>* Queue = nullptr; ///< where a watch goes when it is marked
    TransformWatch* Next = nullptr;                ///< the next watch of the same transform
    bool Marked = false;
};

/// Position, rotation and scale of a SceneObject relative to its parent. Every object has exactly one,
/// always its first component.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    /// Product of the scales up the hierarchy (ignores skew, like every game engine's "lossy" scale).
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vec3::Forward; }
    Vector3 Right() const { return Rotation() * Vec3::Right; }
    Vector3 Up() const { return Rotation() * Vec3::Up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::Up);
    void Rotate(const Vector3& eulerDegrees); ///< in local space

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }

    Transform* Parent() const { return _parent; }
    Transform& Root();
    /// Reparents; with `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& Child(std::size_t i) const { return *_children[i]; }
    const std::vector<Transform*>& Children() const { return _children; }
    /// Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    /// Moves the object among its siblings (clamped to the ends); later siblings are drawn over earlier ones.
    void SetSiblingIndex(int index);

    /// Starts / stops marking `watch` at every change of this transform's world pose; a watch is on one
    /// transform at a time and must be taken off before either goes.
    void AddWatch(TransformWatch& watch);
    void RemoveWatch(TransformWatch& watch);

private:
    friend class SceneObject;
    friend class World;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();

    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4 _world{1};
    mutable Matrix4 _worldInverse{1}; // of _world, while _inverseKept: moving children asks for it often
    mutable Quaternion _worldRotation{1, 0, 0, 0}; // while _rotationKept: movers ask for it often
    mutable bool _dirty = true;
    mutable bool _inverseKept = false;
    mutable bool _rotationKept = false;   // dropped by every change that reaches it (see MarkDirty)
    mutable bool _readWhileDirty = false; // a pose was read from it without making its matrix
    std::uint64_t _changes = 0;
    TransformWatch* _watches = nullptr;
    void CountChangeOfSubtree();
    void Changed() {
        ++_changes;
        if (_watches) MarkWatches();
    }
    void MarkWatches();
    void MarkReadWhileDirty() const;

public:
    /// Grows whenever the world pose this transform reports may have changed (it, an ancestor or its
    /// parent link changed): what is computed from a pose can be kept while it stays the same.
    std::uint64_t Changes() const { return _changes; }
};

} // namespace engine

namespace engine {

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* child : _transform->Children())
        if (auto* p = child->Owner().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (auto* p : GetComponents<T>())
        out.push_back(p);
    for (Transform* child : _transform->Children())
        for (auto* p : child->Owner().GetComponentsInChildren<T>(includeInactive))
            out.push_back(p);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (auto* p = t->Owner().GetComponent<T>()) return p;
    return nullptr;
}

} // namespace engine
