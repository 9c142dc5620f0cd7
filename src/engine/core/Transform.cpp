#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Bit for bit: a value set again unchanged keeps every pose computed from it, while -0 for 0 still counts
// as a change.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

void Transform::MarkDirty() {
    if (_dirty) return; // children of a dirty transform are dirty already
    _dirty = true;
    _rotationKept = false;
    Changed();
    for (Transform* c : _children)
        c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(p, _localPosition)) return;
    _localPosition = p;
    _dirty = false;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    const Quaternion n = glm::normalize(q);
    if (SameBits(n, _localRotation)) return;
    _localRotation = n;
    _dirty = false;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    if (SameBits(s, _localScale)) return;
    _localScale = s;
    _dirty = false;
    MarkDirty();
}

const Matrix4& Transform::LocalToWorld() const {
    if (_dirty) {
        Matrix4 local = glm::translate(Matrix4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                        glm::scale(Matrix4(1), _localScale);
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
        _inverseKept = false;
    }
    return _world;
}

Matrix4 Transform::WorldToLocal() const {
    const Matrix4& world = LocalToWorld();
    if (!_inverseKept) {
        _worldInverse = glm::inverse(world);
        _inverseKept = true;
    }
    return _worldInverse;
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

Quaternion Transform::Rotation() const {
    if (_rotationKept && !_dirty) return _worldRotation;
    Quaternion q = _localRotation;
    for (const Transform* p = _parent; p; p = p->_parent)
        q = p->_localRotation * q;
    q = glm::normalize(q);
    // Kept only while clean: any change here or above marks this transform dirty again.
    if (!_dirty) {
        _worldRotation = q;
        _rotationKept = true;
    }
    return q;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? Vector3(_parent->WorldToLocal() * Vector4(p, 1)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 dir = worldPoint - Position();
    if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    SetLocalRotation(_localRotation * EulerToQuaternion(eulerDegrees));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

void Transform::CountChangeOfSubtree() {
    Changed();
    _rotationKept = false;
    for (Transform* c : _children)
        c->CountChangeOfSubtree();
}

void Transform::MarkWatches() {
    for (TransformWatch* w = _watches; w; w = w->Next) {
        if (w->Marked) continue;
        w->Marked = true;
        if (w->Queue) w->Queue->push_back(w);
    }
}

void Transform::AddWatch(TransformWatch& watch) {
    ZOO_ASSERT(watch.Next == nullptr && _watches != &watch, "a watch is on one transform at a time");
    watch.Next = _watches;
    _watches = &watch;
}

void Transform::RemoveWatch(TransformWatch& watch) {
    for (TransformWatch** at = &_watches; *at; at = &(*at)->Next)
        if (*at == &watch) {
            *at = watch.Next;
            watch.Next = nullptr;
            return;
        }
}

void Transform::DetachFromParent() {
    Owner().GetWorld().TouchStructure();
    if (!_parent) return;
    // The rotation and scale of the subtree are no longer its old parent's (its matrices stay as they are).
    CountChangeOfSubtree();
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + clamped, this);
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->Owner().Name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    ZOO_ASSERT(!parent || !parent->IsChildOf(*this), "an object cannot become a child of its own subtree");
    const Vector3 pos = Position();
    const Quaternion rot = Rotation();
    const Vector3 scale = LossyScale();
    const bool wasActive = Owner().ActiveInHierarchy();

    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    }
    // Objects live in the scene of their root.
    World& world = Owner().GetWorld();
    Scene* target = parent ? &parent->Owner().GetScene() : &Owner().GetScene();
    if (target != &Owner().GetScene()) world.MoveToScene(Owner(), *target);

    if (worldPositionStays) {
        _localPosition = parent ? Vector3(parent->WorldToLocal() * Vector4(pos, 1)) : pos;
        _localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rot) : rot;
        const Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        _localScale = Vector3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z);
    }
    _dirty = false;
    MarkDirty();
    if (wasActive != Owner().ActiveInHierarchy()) world.RefreshActivity(Owner());
}

} // namespace engine
