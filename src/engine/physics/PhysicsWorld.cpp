#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {
constexpr int kResolveIterations = 4;

// Exact comparison on purpose: a shape that moved by a hair is tested again.
bool SameShape(const CollisionShape& a, const CollisionShape& b) {
    return a.Kind == b.Kind && a.Center == b.Center && a.Radius == b.Radius && a.P0 == b.P0 && a.P1 == b.P1 &&
           a.Axes[0] == b.Axes[0] && a.Axes[1] == b.Axes[1] && a.Axes[2] == b.Axes[2] &&
           a.HalfExtents == b.HalfExtents;
}
constexpr int kMaxBodySubsteps = 16;
} // namespace

PhysicsWorld::~PhysicsWorld() {
    // Normally everything has unregistered by now (the World disables all components before its
    // systems go); leave nothing pointing here.
    for (Collider* c : _colliders)
        if (c) c->_registryIndex = -1;
    for (Rigidbody* b : _bodies)
        b->_registered = false;
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
    if (c._registryIndex >= 0) return;
    c._serial = _nextSerial++;
    ZOO_ASSERT(_nextSerial != 0, "collider serials ran out");
    c._registryIndex = static_cast<std::int32_t>(_colliders.size());
    _colliders.push_back(&c);
    _bySerial[c._serial] = &c;
    _registryChanged = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c._registryIndex < 0) return;
    _colliders[static_cast<std::size_t>(c._registryIndex)] = nullptr;
    c._registryIndex = -1;
    _bySerial.erase(c._serial);
    _registryChanged = true;
    const std::uint32_t s = c._serial;
    std::erase_if(_pairs, [s](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == s || static_cast<std::uint32_t>(key) == s;
    });
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b._registered) return;
    b._registered = true;
    _bodies.push_back(&b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b._registered) return;
    b._registered = false;
    std::erase(_bodies, &b);
}

SceneObject* PhysicsWorld::BodyObjectOf(const Collider& c) const {
    if (_bodies.empty()) return nullptr;
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (const Rigidbody* b : _bodies)
            if (&b->Owner() == &t->Owner()) return &t->Owner();
    return nullptr;
}

// ---- the step ----

void PhysicsWorld::OnFixedStep(World&, float step) {
    // Close the holes left by colliders that went away, keeping registration order.
    std::erase(_colliders, nullptr);
    for (std::size_t i = 0; i < _colliders.size(); ++i)
        _colliders[i]->_registryIndex = static_cast<std::int32_t>(i);

    IntegrateBodies(step);
    ++_stepCount;
    _layersUnchanged = true;
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer) {
        const std::uint32_t mask = _layers.CollisionMask(layer);
        if (mask != _seenMasks[static_cast<std::size_t>(layer)]) _layersUnchanged = false;
        _seenMasks[static_cast<std::size_t>(layer)] = mask;
    }
    BuildProxies();

    _newPairs.clear();
    if (_broadPhase == BroadPhase::SweepAndPrune)
        FindPairsSweep(_newPairs);
    else
        FindPairsAll(_newPairs);
    std::sort(_newPairs.begin(), _newPairs.end());
    if (_broadPhase == BroadPhase::SweepAndPrune) {
        // The pairs of two colliders that both stayed the same are as they were; the sweep found the rest.
        _keptPairs.clear();
        if (_layersUnchanged) {
            // Keys are sorted by their lower serial, so that one is found by walking the proxies forward.
            auto low = _proxies.begin();
            for (std::uint64_t key : _pairs) {
                const auto a = static_cast<std::uint32_t>(key >> 32);
                while (low != _proxies.end() && low->Serial < a)
                    ++low;
                if (low == _proxies.end() || low->Serial != a || !low->Unchanged) continue;
                if (UnchangedSerial(static_cast<std::uint32_t>(key))) _keptPairs.push_back(key);
            }
        }
        if (!_keptPairs.empty()) {
            _mergedPairs.clear();
            std::merge(_newPairs.begin(), _newPairs.end(), _keptPairs.begin(), _keptPairs.end(),
                       std::back_inserter(_mergedPairs));
            _newPairs.swap(_mergedPairs);
        }
    }

    std::vector<Notice> notices;
    std::size_t i = 0, j = 0;
    std::vector<Notice> enters;
    while (i < _pairs.size() || j < _newPairs.size()) {
        if (j == _newPairs.size() || (i < _pairs.size() && _pairs[i] < _newPairs[j])) {
            notices.push_back({_pairs[i++], false});
        } else if (i == _pairs.size() || _newPairs[j] < _pairs[i]) {
            enters.push_back({_newPairs[j++], true});
        } else {
            ++i;
            ++j;
        }
    }
    notices.insert(notices.end(), enters.begin(), enters.end());
    _pairs.swap(_newPairs);
    _proxies.clear(); // holds raw pointers; handlers below may change anything
    if (!notices.empty()) Deliver(notices);
}

void PhysicsWorld::IntegrateBodies(float step) {
    if (_bodies.empty()) return;
    const std::vector<Rigidbody*> bodies = _bodies; // no handlers run here, but stay safe against changes
    for (Rigidbody* b : bodies)
        if (b->_registered && !b->IsKinematic) MoveBody(*b, step);
}

void PhysicsWorld::MoveBody(Rigidbody& body, float step) {
    Vector3 v =
        body._velocity + (body._pendingAcceleration + (body.UseGravity ? _gravity : Vector3(0))) * step;
    body._pendingAcceleration = Vector3(0);
    if (body.Drag > 0) v /= 1.0f + body.Drag * step;

    Transform& t = body.GetTransform();
    SceneObject* self = &body.Owner();
    std::vector<Collider*> own;
    for (Collider* c : self->GetComponentsInChildren<Collider>())
        if (c->IsRegistered() && !c->IsTrigger && BodyObjectOf(*c) == self) own.push_back(c);

    const Vector3 displacement = v * step;
    if (own.empty()) {
        t.SetPosition(t.Position() + displacement);
        body._velocity = v;
        body._grounded = false;
        return;
    }

    Bounds area = own[0]->Bounds();
    std::uint32_t meets = 0;
    float smallest = std::numeric_limits<float>::max();
    for (Collider* c : own) {
        const Bounds b = c->Bounds();
        area.Encapsulate(b);
        meets |= _layers.CollisionMask(c->Owner().Layer());
        smallest = std::min({smallest, b.Extents.x, b.Extents.y, b.Extents.z});
    }
    Bounds end = area;
    end.Center += displacement;
    area.Encapsulate(end);
    area.Expand(0.05f);
    std::vector<SolidProxy> others;
    GatherSolids(area, meets, self, others);

    // Short enough sub-steps that a fast body cannot skip through something thinner than itself.
    const float travel = glm::length(displacement);
    const int substeps = std::clamp(static_cast<int>(std::ceil(travel / std::max(0.5f * smallest, 0.01f))), 1,
                                    kMaxBodySubsteps);
    bool grounded = false;
    for (int s = 0; s < substeps; ++s) {
        t.SetPosition(t.Position() + displacement / static_cast<float>(substeps));
        for (int iter = 0; iter < kResolveIterations; ++iter) {
            bool pushed = false;
            for (Collider* c : own) {
                const int layer = c->Owner().Layer();
                for (const SolidProxy& o : others) {
                    if (!_layers.LayersCollide(layer, o.Owner->Owner().Layer())) continue;
                    Vector3 dir;
                    float depth;
                    if (!collision::Penetration(c->WorldShape(), o.Shape, dir, depth) || depth <= 1e-5f)
                        continue;
                    t.SetPosition(t.Position() + dir * depth);
                    const float into = glm::dot(v, dir);
                    if (into < 0) v -= dir * into;
                    if (dir.y > 0.5f) grounded = true;
                    pushed = true;
                }
            }
            if (_groundPlane) {
                float lowest = std::numeric_limits<float>::max();
                for (Collider* c : own)
                    lowest = std::min(lowest, c->Bounds().Min().y);
                if (lowest < *_groundPlane) {
                    t.SetPosition(t.Position() + Vector3(0, *_groundPlane - lowest, 0));
                    if (v.y < 0) v.y = 0;
                    grounded = true;
                    pushed = true;
                }
            }
            if (!pushed) break;
        }
    }
    // Resting on the plane within a hair also counts as held up.
    body._velocity = v;
    body._grounded = grounded;
}

void PhysicsWorld::BuildProxies() {
    _proxies.clear();
    _proxies.reserve(_colliders.size());
    for (Collider* c : _colliders) {
        Proxy p;
        p.Owner = c;
        p.Object = &c->Owner();
        p.Body = BodyObjectOf(*c);
        p.Shape = c->WorldShape();
        p.Serial = c->_serial;
        p.Layer = p.Object->Layer();
        p.Trigger = c->IsTrigger;
        Collider::Seen& seen = c->_seen;
        // Handed out by the collider's cache in the same version as the one seen: the same to the bit.
        const bool fromCache = c->_shapeKept;
        const bool sameShape = fromCache && seen.ShapeFromCache && seen.ShapeVersion == c->_shapeVersion
                                   ? true
                                   : SameShape(seen.Shape, p.Shape);
        p.Box = sameShape ? seen.Box : p.Shape.Aabb();
        p.Unchanged = seen.Step + 1 == _stepCount && seen.Serial == p.Serial && seen.Object == p.Object &&
                      seen.Body == p.Body && seen.Layer == p.Layer && seen.Trigger == p.Trigger && sameShape;
        if (!p.Unchanged) {
            seen.Shape = p.Shape;
            seen.Box = p.Box;
            seen.ShapeVersion = c->_shapeVersion;
            seen.ShapeFromCache = fromCache;
            seen.Object = p.Object;
            seen.Body = p.Body;
            seen.Serial = p.Serial;
            seen.Layer = p.Layer;
            seen.Trigger = p.Trigger;
        }
        seen.Step = _stepCount;
        _proxies.push_back(p);
    }
}

bool PhysicsWorld::TestPair(const Proxy& a, const Proxy& b) const {
    if (!a.Trigger && !b.Trigger) return false;
    if (a.Object == b.Object) return false;
    if (a.Body && a.Body == b.Body) return false;
    if (!_layers.LayersCollide(a.Layer, b.Layer)) return false;
    if (!a.Box.Intersects(b.Box)) return false;
    return collision::Overlap(a.Shape, b.Shape);
}

bool PhysicsWorld::UnchangedSerial(std::uint32_t serial) const {
    // Proxies are in registration order, and serials grow with every registration.
    auto it = std::lower_bound(_proxies.begin(), _proxies.end(), serial,
                               [](const Proxy& p, std::uint32_t s) { return p.Serial < s; });
    return it != _proxies.end() && it->Serial == serial && it->Unchanged;
}

void PhysicsWorld::FindPairsAll(std::vector<std::uint64_t>& out) const {
    const std::size_t n = _proxies.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (TestPair(_proxies[i], _proxies[j]))
                out.push_back(KeyOf(_proxies[i].Serial, _proxies[j].Serial));
}

void PhysicsWorld::FindPairsSweep(std::vector<std::uint64_t>& out) {
    const std::size_t n = _proxies.size();
    if (n < 2) {
        _sweep.clear();
        _sweepAxis = -1;
        _registryChanged = false;
        return;
    }
    // Sweep along the axis on which the boxes spread most, so few of them share an interval.
    Vector3 mean(0), sq(0);
    for (const Proxy& p : _proxies) {
        mean += p.Box.Center;
        sq += p.Box.Center * p.Box.Center;
    }
    mean /= static_cast<float>(n);
    const Vector3 var = sq / static_cast<float>(n) - mean * mean;
    const int axis = var.x >= var.y && var.x >= var.z ? 0 : (var.z >= var.y ? 2 : 1);

    // Compact copies, sorted by their start on the axis: the inner loop reads nothing else until a pair
    // also meets on the other axes. The proxies keep their places while nothing registers or leaves, so
    // the last order is refreshed in place and only the entries that moved travel (insertion sort).
    auto before = [axis](const SweepEntry& a, const SweepEntry& b) {
        return a.Min[axis] < b.Min[axis] || (a.Min[axis] == b.Min[axis] && a.Index < b.Index);
    };
    const bool keepOrder = !_registryChanged && axis == _sweepAxis && _sweep.size() == n;
    if (!keepOrder) _sweep.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        SweepEntry& e = _sweep[i];
        const std::uint32_t index = keepOrder ? e.Index : static_cast<std::uint32_t>(i);
        const Proxy& p = _proxies[index];
        e = {p.Box.Min(), p.Box.Max(), index, p.Trigger, !(p.Unchanged && _layersUnchanged)};
    }
    if (keepOrder) {
        for (std::size_t i = 1; i < n; ++i) {
            if (!before(_sweep[i], _sweep[i - 1])) continue;
            const SweepEntry moving = _sweep[i];
            std::size_t k = i;
            for (; k > 0 && before(moving, _sweep[k - 1]); --k)
                _sweep[k] = _sweep[k - 1];
            _sweep[k] = moving;
        }
    } else {
        std::sort(_sweep.begin(), _sweep.end(), before);
    }
    _sweepAxis = axis;
    _registryChanged = false;

    // Only pairs with a trigger and a changed collider are looked for (the others keep their answer). Each
    // entry looks on through the entries after it that could complete such a pair, so each pair is met once.
    _triggerAt.clear();
    _changedAt.clear();
    _changedTriggerAt.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const auto at = static_cast<std::uint32_t>(i);
        if (_sweep[i].Trigger) _triggerAt.push_back(at);
        if (_sweep[i].Changed) _changedAt.push_back(at);
        if (_sweep[i].Trigger && _sweep[i].Changed) _changedTriggerAt.push_back(at);
    }
    if (_changedAt.empty()) return;
    auto meet = [this, &out](const SweepEntry& a, const SweepEntry& b) {
        if (a.Min.x > b.Max.x || b.Min.x > a.Max.x || a.Min.y > b.Max.y || b.Min.y > a.Max.y ||
            a.Min.z > b.Max.z || b.Min.z > a.Max.z)
            return;
        if (TestPair(_proxies[a.Index], _proxies[b.Index]))
            out.push_back(KeyOf(_proxies[a.Index].Serial, _proxies[b.Index].Serial));
    };
    // Walks the positions in `list` after position i while they start before `end`.
    auto scan = [this, &meet](const SweepEntry& a, std::size_t i, float end, int axisIndex,
                              const std::vector<std::uint32_t>& list, std::size_t& cursor) {
        while (cursor < list.size() && list[cursor] <= i)
            ++cursor;
        for (std::size_t t = cursor; t < list.size() && _sweep[list[t]].Min[axisIndex] <= end; ++t)
            meet(a, _sweep[list[t]]);
    };
    std::size_t nextTrigger = 0, nextChanged = 0, nextChangedTrigger = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const SweepEntry& a = _sweep[i];
        const float end = a.Max[axis];
        if (a.Changed && a.Trigger) {
            for (std::size_t k = i + 1; k < n && _sweep[k].Min[axis] <= end; ++k)
                meet(a, _sweep[k]);
        } else if (a.Changed) {
            scan(a, i, end, axis, _triggerAt, nextTrigger);
        } else if (a.Trigger) {
            scan(a, i, end, axis, _changedAt, nextChanged);
        } else {
            scan(a, i, end, axis, _changedTriggerAt, nextChangedTrigger);
        }
    }
}

// ---- delivery ----

void PhysicsWorld::Deliver(const std::vector<Notice>& notices) {
    for (const Notice& n : notices) {
        auto ia = _bySerial.find(static_cast<std::uint32_t>(n.Key >> 32));
        auto ib = _bySerial.find(static_cast<std::uint32_t>(n.Key));
        if (ia == _bySerial.end() || ib == _bySerial.end()) continue;
        Collider& a = *ia->second;
        Collider& b = *ib->second;
        SceneObject* bodyA = BodyObjectOf(a);
        SceneObject* bodyB = BodyObjectOf(b);
        NotifyObject(a.Owner(), a, b, n.Enter);
        if (bodyA && bodyA != &a.Owner()) NotifyObject(*bodyA, a, b, n.Enter);
        NotifyObject(b.Owner(), b, a, n.Enter);
        if (bodyB && bodyB != &b.Owner()) NotifyObject(*bodyB, b, a, n.Enter);
    }
}

void PhysicsWorld::NotifyObject(SceneObject& object, Collider& self, Collider& other, bool enter) {
    // Handlers may add components; walk a copy. Nothing is freed before the end of the frame.
    std::vector<Component*> receivers;
    receivers.reserve(object.Components().size());
    for (const auto& c : object.Components())
        receivers.push_back(c.get());
    for (Component* c : receivers) {
        if (!self.IsRegistered() || !other.IsRegistered()) return;
        // Disabled components still hear (a zone's list of what is inside stays true while its owner is
        // switched off); components of inactive objects, or not yet awake, do not.
        if (!c->IsAlive() || !c->IsAwake() || !c->Owner().ActiveInHierarchy()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

// ---- queries ----

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::uint32_t layerMask, bool includeTriggers) const {
    std::vector<Collider*> out;
    const CollisionShape probe = CollisionShape::Sphere(center, std::abs(radius));
    const Bounds box = probe.Aabb();
    for (Collider* c : _colliders) {
        if (!c || (c->IsTrigger && !includeTriggers) || !LayerMask::Contains(layerMask, c->Owner().Layer()))
            continue;
        const CollisionShape shape = c->WorldShape();
        if (shape.Aabb().Intersects(box) && collision::Overlap(probe, shape)) out.push_back(c);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool includeTriggers) const {
    const float len = glm::length(direction);
    if (len < 1e-9f || !(maxDistance >= 0)) return std::nullopt;
    const Vector3 dir = direction / len;
    std::optional<RaycastHit> best;
    for (Collider* c : _colliders) {
        if (!c || (c->IsTrigger && !includeTriggers) || !LayerMask::Contains(layerMask, c->Owner().Layer()))
            continue;
        float d;
        Vector3 normal;
        const float limit = best ? best->Distance : maxDistance;
        if (collision::Raycast(c->WorldShape(), origin, dir, limit, d, normal) &&
            (!best || d < best->Distance))
            best = RaycastHit{c, origin + dir * d, normal, d};
    }
    return best;
}

std::size_t PhysicsWorld::ColliderCount() const {
    // The registry keeps holes until the next step.
    return _colliders.size() -
           static_cast<std::size_t>(std::count(_colliders.begin(), _colliders.end(), nullptr));
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    if (!a.IsRegistered() || !b.IsRegistered()) return false;
    return std::binary_search(_pairs.begin(), _pairs.end(), KeyOf(a._serial, b._serial));
}

void PhysicsWorld::GatherSolids(const Bounds& area, std::uint32_t meetMask, const SceneObject* ignore,
                                std::vector<SolidProxy>& out) const {
    for (Collider* c : _colliders) {
        if (!c || c->IsTrigger || !LayerMask::Contains(meetMask, c->Owner().Layer())) continue;
        if (ignore && c->GetTransform().IsChildOf(ignore->GetTransform())) continue;
        const CollisionShape shape = c->WorldShape();
        if (shape.Aabb().Intersects(area)) out.push_back({c, shape});
    }
}

} // namespace engine
