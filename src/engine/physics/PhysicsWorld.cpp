#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Cells of the broad phase's grid: about the size of a walker's reach, so a moving collider meets few.
constexpr float kCellSize = 4.0f;
// A collider covering more cells than this (a floor, a large zone) waits in the large list instead.
constexpr std::int64_t kMaxCells = 64;
constexpr float kPerCell = 1.0f / kCellSize; // a power of two: multiplying is exact
// Beyond this, cell numbers would not fit; such boxes go to the large list too.
constexpr float kGridReach = 1e8f;

struct CellRange {
    std::int32_t MinX, MinZ, MaxX, MaxZ;
    bool Fits; ///< false: too large or too far out (or not finite) for cells
};

CellRange CellsOf(const Bounds& box) {
    const Vector3 lo = box.Min(), hi = box.Max();
    // Written so that NaN fails too.
    if (!(std::abs(lo.x) < kGridReach && std::abs(lo.z) < kGridReach && std::abs(hi.x) < kGridReach &&
          std::abs(hi.z) < kGridReach))
        return {0, 0, 0, 0, false};
    // floor() by truncation: exact within the reach, and without a library call.
    auto cell = [](float v) {
        const float scaled = v * kPerCell;
        const auto t = static_cast<std::int32_t>(scaled);
        return scaled < static_cast<float>(t) ? t - 1 : t;
    };
    CellRange r{cell(lo.x), cell(lo.z), cell(hi.x), cell(hi.z), true};
    const std::int64_t count = (std::int64_t(r.MaxX) - r.MinX + 1) * (std::int64_t(r.MaxZ) - r.MinZ + 1);
    r.Fits = count <= kMaxCells;
    return r;
}

// The cells are kept in one array over a window of the ground, grown as colliders come out of it; a
// collider that would grow it past this many cells waits in the large list instead.
constexpr std::int64_t kMaxWindowCells = 1 << 16;
// Room added around the window when it grows, so that walkers at its edge do not grow it step by step.
constexpr std::int32_t kWindowSlack = 8;
} // namespace

PhysicsWorld::~PhysicsWorld() {
    // Normally everything has unregistered by now (the World disables all components before its
    // systems go); leave nothing pointing here.
    for (Collider* c : _colliders)
        if (c) {
            c->_registryIndex = -1;
            c->GetTransform().RemoveWatch(c->_watch);
            c->_watch.Marked = false;
        }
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
    if (_freeSlots.empty()) {
        c._slot = static_cast<std::uint32_t>(_proxies.size());
        _proxies.emplace_back();
    } else {
        c._slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    Proxy& p = _proxies[c._slot];
    p = Proxy{};
    p.Owner = &c;
    p.Object = &c.Owner();
    p.Shape = &c._shape;
    p.Serial = c._serial;
    c._watch.Watcher = &c;
    c._watch.Queue = &_moved;
    c._watch.Marked = false;
    c.GetTransform().AddWatch(c._watch);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c._registryIndex < 0) return;
    _colliders[static_cast<std::size_t>(c._registryIndex)] = nullptr;
    c._registryIndex = -1;
    _holes = true;
    _bySerial.erase(c._serial);
    TakeFromGrid(c._slot);
    _proxies[c._slot] = Proxy{};
    _freeSlots.push_back(c._slot);
    c.GetTransform().RemoveWatch(c._watch);
    if (c._watch.Marked) {
        std::erase(_moved, &c._watch);
        c._watch.Marked = false;
    }
    const std::uint32_t s = c._serial;
    std::erase_if(_pairs, [s](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == s || static_cast<std::uint32_t>(key) == s;
    });
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b._registered) return;
    b._registered = true;
    _bodies.push_back(&b);
    ++_bodyChanges;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b._registered) return;
    b._registered = false;
    std::erase(_bodies, &b);
    ++_bodyChanges;
}

SceneObject* PhysicsWorld::BodyObjectOf(const Collider& c) const {
    if (_bodies.empty()) return nullptr;
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (const Rigidbody* b : _bodies)
            if (&b->Owner() == &t->Owner()) return &t->Owner();
    return nullptr;
}

// ---- the step ----

void PhysicsWorld::OnFixedStep(World& world, float step) {
    // Close the holes left by colliders that went away, keeping registration order.
    if (_holes) {
        std::erase(_colliders, nullptr);
        for (std::size_t i = 0; i < _colliders.size(); ++i)
            _colliders[i]->_registryIndex = static_cast<std::int32_t>(i);
        _holes = false;
    }

    IntegrateBodies(step);
    ++_stepCount;
    _layersUnchanged = true;
    for (int layer = 0; layer < PhysicsLayers::Count; ++layer) {
        const std::uint32_t mask = _layers.CollisionMask(layer);
        if (mask != _seenMasks[static_cast<std::size_t>(layer)]) _layersUnchanged = false;
        _seenMasks[static_cast<std::size_t>(layer)] = mask;
    }
    UpdateProxies(world);

    _newPairs.clear();
    if (_broadPhase == BroadPhase::Grid)
        FindPairsGrid(_newPairs);
    else
        FindPairsAll(_newPairs);
    std::sort(_newPairs.begin(), _newPairs.end());
    // The pairs of two colliders that both stayed the same are as they were; of the others, those found
    // now stay or enter and the rest exit. Most steps nothing enters or exits and the list stays as it is.
    _lookedPairs.clear();
    const bool lookAtAll = _broadPhase != BroadPhase::Grid || !_layersUnchanged;
    for (std::uint64_t key : _pairs)
        if (lookAtAll || _changedSerial[key >> 32] || _changedSerial[static_cast<std::uint32_t>(key)])
            _lookedPairs.push_back(key);
    std::vector<Notice> notices;
    for (std::size_t i = 0, j = 0; i < _lookedPairs.size() || j < _newPairs.size();) {
        if (j == _newPairs.size() || (i < _lookedPairs.size() && _lookedPairs[i] < _newPairs[j])) {
            notices.push_back({_lookedPairs[i++], false});
        } else if (i == _lookedPairs.size() || _newPairs[j] < _lookedPairs[i]) {
            _enteredPairs.push_back(_newPairs[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    if (!notices.empty() || !_enteredPairs.empty()) {
        // Exits leave the list, enters join it, keeping it sorted.
        _mergedPairs.clear();
        std::size_t exit = 0;
        auto entered = _enteredPairs.begin();
        for (std::uint64_t key : _pairs) {
            if (exit < notices.size() && notices[exit].Key == key) {
                ++exit;
                continue;
            }
            while (entered != _enteredPairs.end() && *entered < key)
                _mergedPairs.push_back(*entered++);
            _mergedPairs.push_back(key);
        }
        _mergedPairs.insert(_mergedPairs.end(), entered, _enteredPairs.end());
        _pairs.swap(_mergedPairs);
        for (std::uint64_t key : _enteredPairs)
            notices.push_back({key, true});
        _enteredPairs.clear();
    }
    for (std::uint32_t at : _changed) {
        _changedSerial[_proxies[at].Serial] = 0;
        _proxies[at].Changed = false; // the next step may not look at it again
    }
    _changed.clear(); // handlers below may change anything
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

void PhysicsWorld::UpdateProxies(World& world) {
    _changed.clear();
    if (_changedSerial.size() < _nextSerial) _changedSerial.resize(_nextSerial, 0);
    // Colliders whose transform changed were marked. A collider's trigger flag and shape numbers may be set
    // at any time, and each setting is counted (ColliderEdits): after one, every collider's are read again.
    // Layers are read only after some object's layer was set, the attached rigidbody only after rigidbodies
    // came or went. The reference broad phase looks at every collider again.
    for (TransformWatch* w : _moved) {
        w->Marked = false;
        _proxies[static_cast<Collider*>(w->Watcher)->_slot].Moved = true;
    }
    _moved.clear();
    const bool layers = world.LayerChanges() != _seenLayerChanges;
    _seenLayerChanges = world.LayerChanges();
    const bool bodies = _bodyChanges != _seenBodyChanges;
    _seenBodyChanges = _bodyChanges;
    const std::uint64_t edits = ColliderEdits::Count();
    const bool edited = edits != _seenEdits;
    _seenEdits = edits;
    const bool everything = _broadPhase == BroadPhase::AllPairs || bodies;
    // While no collider's numbers or trigger flag were set, no layer and no layer matrix changed, only the
    // colliders that moved or came since the last step can have changed: the still ones are not read.
    const bool onlyMovers = !everything && !layers && !edited && _layersUnchanged;
    for (std::uint32_t slot = 0; slot < _proxies.size(); ++slot) {
        Proxy& p = _proxies[slot];
        const Collider* c = p.Owner;
        if (!c || (onlyMovers && !p.Moved && !p.Fresh)) continue;
        bool look = everything || p.Fresh || p.Moved || c->IsTrigger != p.Trigger ||
                    c->_shapeVersion != p.SeenVersion || (layers && p.Object->Layer() != p.Layer);
        if (!look) {
            const Collider::ShapeKey key = c->ShapeNumbers();
            look = std::memcmp(c->_shapeKey.data(), key.data(), sizeof key) != 0;
        }
        if (look) {
            LookAgain(p);
        } else {
            p.Changed = !_layersUnchanged;
            if (p.Changed) p.Meets = _layers.CollisionMask(p.Layer);
        }
        if (p.Changed) {
            _changed.push_back(slot);
            _changedSerial[p.Serial] = 1;
        }
    }
}

void PhysicsWorld::LookAgain(Proxy& p) {
    Collider& c = *p.Owner;
    const bool fresh = p.Fresh;
    c.RefreshShape();
    SceneObject* body = BodyObjectOf(c);
    const int layer = p.Object->Layer();
    // A shape kept in the same version is the same to the bit; a new version may still be the same.
    const bool sameShape = !fresh && (p.SeenVersion == c._shapeVersion || SameShape(c._seenShape, c._shape));
    const bool unchanged =
        !fresh && p.Body == body && p.Layer == layer && p.Trigger == c.IsTrigger && sameShape;
    if (!sameShape) c._seenShape = c._shape;
    p.SeenVersion = c._shapeVersion;
    p.Body = body;
    p.Layer = layer;
    p.Meets = _layers.CollisionMask(layer);
    p.Trigger = c.IsTrigger;
    p.Box = c._box;
    p.Fresh = p.Moved = false;
    p.Changed = !(unchanged && _layersUnchanged);
    if (!unchanged) PlaceInGrid(c._slot);
}

bool PhysicsWorld::CoverCells(std::int32_t minX, std::int32_t minZ, std::int32_t maxX, std::int32_t maxZ) {
    if (_gridWidth > 0 && minX >= _gridX && minZ >= _gridZ && maxX < _gridX + _gridWidth &&
        maxZ < _gridZ + _gridDepth)
        return true;
    // The window and the new range together, with room to spare, in 64 bits: ranges may be far apart.
    std::int64_t x0 = std::int64_t(minX) - kWindowSlack, z0 = std::int64_t(minZ) - kWindowSlack;
    std::int64_t x1 = std::int64_t(maxX) + kWindowSlack, z1 = std::int64_t(maxZ) + kWindowSlack;
    if (_gridWidth > 0) {
        x0 = std::min<std::int64_t>(x0, _gridX);
        z0 = std::min<std::int64_t>(z0, _gridZ);
        x1 = std::max<std::int64_t>(x1, std::int64_t(_gridX) + _gridWidth - 1);
        z1 = std::max<std::int64_t>(z1, std::int64_t(_gridZ) + _gridDepth - 1);
    }
    const std::int64_t width = x1 - x0 + 1, depth = z1 - z0 + 1;
    if (width * depth > kMaxWindowCells) return false;
    std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(width * depth));
    for (std::int32_t z = 0; z < _gridDepth; ++z)
        for (std::int32_t x = 0; x < _gridWidth; ++x)
            cells[static_cast<std::size_t>((_gridZ + z - z0) * width + (_gridX + x - x0))] =
                std::move(_cells[static_cast<std::size_t>(z * _gridWidth + x)]);
    _cells.swap(cells);
    _gridX = static_cast<std::int32_t>(x0);
    _gridZ = static_cast<std::int32_t>(z0);
    _gridWidth = static_cast<std::int32_t>(width);
    _gridDepth = static_cast<std::int32_t>(depth);
    return true;
}

std::vector<std::uint32_t>& PhysicsWorld::Cell(std::int32_t x, std::int32_t z) {
    return _cells[static_cast<std::size_t>((z - _gridZ) * _gridWidth + (x - _gridX))];
}

void PhysicsWorld::PlaceInGrid(std::uint32_t slot) {
    Proxy& g = _proxies[slot];
    const CellRange r = CellsOf(g.Box);
    if (r.Fits && g.Held && r.MinX == g.MinX && r.MinZ == g.MinZ && r.MaxX == g.MaxX && r.MaxZ == g.MaxZ)
        return;
    const bool fits = r.Fits && CoverCells(r.MinX, r.MinZ, r.MaxX, r.MaxZ);
    if (!fits && g.Large) return;
    TakeFromGrid(slot);
    if (!fits) {
        _large.push_back(slot);
        g.Large = true;
        return;
    }
    for (std::int32_t z = r.MinZ; z <= r.MaxZ; ++z)
        for (std::int32_t x = r.MinX; x <= r.MaxX; ++x)
            Cell(x, z).push_back(slot);
    g.MinX = r.MinX;
    g.MinZ = r.MinZ;
    g.MaxX = r.MaxX;
    g.MaxZ = r.MaxZ;
    g.Held = true;
}

void PhysicsWorld::TakeFromGrid(std::uint32_t slot) {
    Proxy& g = _proxies[slot];
    if (g.Held) {
        for (std::int32_t z = g.MinZ; z <= g.MaxZ; ++z)
            for (std::int32_t x = g.MinX; x <= g.MaxX; ++x) {
                std::vector<std::uint32_t>& cell = Cell(x, z);
                // Order within a cell does not matter: the pairs found are sorted.
                auto at = std::find(cell.begin(), cell.end(), slot);
                if (at == cell.end()) continue;
                *at = cell.back();
                cell.pop_back();
            }
        g.Held = false;
    }
    if (g.Large) {
        std::erase(_large, slot);
        g.Large = false;
    }
}

template <class F> void PhysicsWorld::VisitGrid(std::uint32_t searcher, F&& visit) {
    for (std::uint32_t slot : _large)
        visit(_proxies[slot]);
    const Proxy& r = _proxies[searcher];
    if (!r.Held) {
        // A large searcher meets everything held in cells too.
        for (const Proxy& p : _proxies)
            if (p.Owner && p.Held) visit(p);
        return;
    }
    for (std::int32_t z = r.MinZ; z <= r.MaxZ; ++z)
        for (std::int32_t x = r.MinX; x <= r.MaxX; ++x)
            for (std::uint32_t slot : Cell(x, z)) {
                const Proxy& p = _proxies[slot];
                // Two colliders sharing several cells meet in the first of them only: the cell at the larger
                // of their lowest x and the larger of their lowest z.
                if ((x != r.MinX && p.MinX != x) || (z != r.MinZ && p.MinZ != z)) continue;
                visit(p);
            }
}

bool PhysicsWorld::TestPair(const Proxy& a, const Proxy& b) const {
    if (!a.Trigger && !b.Trigger) return false;
    if (a.Object == b.Object) return false;
    if (a.Body && a.Body == b.Body) return false;
    // The same answer as PhysicsLayers::LayersCollide, from the mask read when the proxy was made.
    if (b.Layer < 0 || b.Layer >= PhysicsLayers::Count || !((a.Meets >> b.Layer) & 1u)) return false;
    if (!a.Box.Intersects(b.Box)) return false;
    return collision::Overlap(*a.Shape, *b.Shape);
}

void PhysicsWorld::FindPairsAll(std::vector<std::uint64_t>& out) const {
    const std::size_t n = _proxies.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (_proxies[i].Owner && _proxies[j].Owner && TestPair(_proxies[i], _proxies[j]))
                out.push_back(KeyOf(_proxies[i].Serial, _proxies[j].Serial));
}

void PhysicsWorld::FindPairsGrid(std::vector<std::uint64_t>& out) {
    // Only pairs with a changed collider are looked for (the others keep their answer). Of two changed
    // ones, the one with the lower serial reports their pair, so each pair is met once.
    for (std::uint32_t at : _changed) {
        const Proxy& a = _proxies[at];
        VisitGrid(at, [&a, &out](const Proxy& b) {
            if (&b == &a) return;
            // TestPair's questions, the cheap ones first: about a third of the colliders met are on layers
            // that do not meet the searcher's.
            if ((b.Changed && b.Serial < a.Serial) || !(a.Trigger || b.Trigger)) return;
            if (b.Layer < 0 || b.Layer >= PhysicsLayers::Count || !((a.Meets >> b.Layer) & 1u)) return;
            if (a.Object == b.Object || (a.Body && a.Body == b.Body) || !a.Box.Intersects(b.Box)) return;
            if (collision::Overlap(*a.Shape, *b.Shape)) out.push_back(KeyOf(a.Serial, b.Serial));
        });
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
        c->RefreshShape();
        if (c->_box.Intersects(box) && collision::Overlap(probe, c->_shape)) out.push_back(c);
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
        c->RefreshShape();
        if (collision::Raycast(c->_shape, origin, dir, limit, d, normal) && (!best || d < best->Distance))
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
        c->RefreshShape();
        if (!c->_box.Intersects(area)) continue;
        if (ignore && c->GetTransform().IsChildOf(ignore->GetTransform())) continue;
        out.push_back({c, c->_shape});
    }
}

} // namespace engine
