#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Bit for bit: a value set again unchanged keeps every pose computed from it, while -0 for 0 still counts
// as a change.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Four floats worked on at once.
using Lanes = float __attribute__((vector_size(16)));

Lanes Column(const Matrix4& m, int i) {
    Lanes v;
    std::memcpy(&v, &m[i], sizeof v);
    return v;
}

// a * b with the same sums in the same order as glm's product, so the same to the bit, a column at a time:
// making the matrices of moved transforms is a large share of a frame.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    static_assert(sizeof(Matrix4) == 16 * sizeof(float), "a matrix is four columns of four floats");
    const Lanes a0 = Column(a, 0), a1 = Column(a, 1), a2 = Column(a, 2), a3 = Column(a, 3);
    Matrix4 out;
    for (int i = 0; i < 4; ++i) {
        const Vector4& c = b[i];
        const Lanes v = a0 * c.x + a1 * c.y + a2 * c.z + a3 * c.w;
        std::memcpy(&out[i], &v, sizeof v);
    }
    return out;
}
} // namespace

void Transform::MarkDirty() {
    // Children of a dirty transform are dirty already; only a pose read from it while dirty (which leaves
    // it dirty) must count this change too, so that what was made from that pose is made again.
    if (_dirty && !_readWhileDirty) return;
    _dirty = true;
    _readWhileDirty = false;
    _rotationKept = false;
    Changed();
    // Asked here too, so that the dirty children a model is full of cost no call.
    for (Transform* c : _children)
        if (!c->_dirty || c->_readWhileDirty) c->MarkDirty();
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
        const Matrix4 local =
            Multiply(Multiply(glm::translate(Matrix4(1), _localPosition), glm::mat4_cast(_localRotation)),
                     glm::scale(Matrix4(1), _localScale));
        _world = _parent ? Multiply(_parent->LocalToWorld(), local) : local;
        _dirty = false;
        _readWhileDirty = false;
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
    if (!_dirty) return Vector3(_world[3]);
    // Movers ask where they are right after moving: of the matrix only the last column is made then, the
    // same sums in the same order as the whole matrix makes, so the same to the bit (the translation's
    // column is the position plus 0, as -0 turns into 0 there). Not finite numbers take the long way.
    const Quaternion& q = _localRotation;
    if (std::isfinite(_localPosition.x) && std::isfinite(_localPosition.y) &&
        std::isfinite(_localPosition.z) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
        std::isfinite(q.w)) {
        MarkReadWhileDirty();
        const Vector4 local(_localPosition + 0.0f, 1.0f);
        if (!_parent) return Vector3(local);
        const Matrix4& p = _parent->LocalToWorld();
        return Vector3(p[0] * local.x + p[1] * local.y + p[2] * local.z + p[3] * local.w);
    }
    return Vector3(LocalToWorld()[3]);
}

Quaternion Transform::Rotation() const {
    if (_rotationKept) return _worldRotation;
    Quaternion q = _localRotation;
    for (const Transform* p = _parent; p; p = p->_parent)
        q = p->_localRotation * q;
    q = glm::normalize(q);
    // Kept only while clean: every change here or above reaches a clean transform and drops it.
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

void Transform::MarkReadWhileDirty() const {
    // Read from the dirty ones up the hierarchy (above them all are clean): their next change counts here.
    for (const Transform* t = this; t && t->_dirty; t = t->_parent)
        t->_readWhileDirty = true;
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
