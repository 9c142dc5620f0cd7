#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// The physics of a World, made on demand by the first collider or rigidbody
/// (World::GetOrAddSystem<PhysicsWorld>()). Each fixed step it moves the rigidbodies, then finds the
/// overlapping trigger pairs and reports the changes since the previous step.
///
/// Trigger pairs: two registered colliders (enabled, on active objects), at least one a trigger, on
/// layers that meet, not on the same object and not parts of the same Rigidbody. Most colliders stand still
/// from one step to the next: a pair of two that both stayed the same keeps its last answer, and only the
/// colliders that changed look for partners. They look in a grid of square cells on the ground (x, z)
/// that holds every collider in the cells its box covers, kept between steps: only a collider that moved
/// to other cells is taken out and put in again. Colliders too large or too far out for cells sit in a
/// list that every search reads. The exact narrow phase tests what the boxes let through.
///
/// Notices: OnTriggerEnter(other) / OnTriggerExit(other) go to every awake component of the object that
/// holds the collider, disabled ones included, while that object is active and, when the collider belongs to
/// a Rigidbody on an object above it, to that body's object too; each side gets the other collider. They are
/// collected during the step and delivered after it, exits before enters, each in a fixed order, so handlers
/// may destroy, disable or move anything. A notice whose collider has left the simulation before its turn is
/// dropped.
///
/// Leaving the simulation: a collider that is destroyed, disabled or whose object is deactivated while
/// its pairs overlap sends no exit; its pairs are dropped silently. Coming back while still overlapping
/// sends a fresh enter at the next step. (Listeners that keep lists of what is inside must therefore
/// drop entries whose collider no longer exists.) A pair that stops qualifying while both stay (layers no
/// longer meet, neither is a trigger any more) exits normally.
class PhysicsWorld final : public System {
public:
    enum class BroadPhase : std::uint8_t {
        Grid,     ///< the default
        AllPairs, ///< every pair tested exactly, nothing kept: the reference the fast one is checked against
    };

    PhysicsWorld() = default;
    ~PhysicsWorld() override;

    /// The physics of the current world, made if it has none yet.
    static PhysicsWorld& Get(World& world = World::Current()) { return world.GetOrAddSystem<PhysicsWorld>(); }

    PhysicsLayers& Layers() { return _layers; }
    const PhysicsLayers& Layers() const { return _layers; }

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& g) { _gravity = g; }
    /// A level floor under everything for rigidbodies and character controllers; y = 0 by default,
    /// std::nullopt removes it. Queries do not see it.
    std::optional<float> GroundPlane() const { return _groundPlane; }
    void SetGroundPlane(std::optional<float> height) { _groundPlane = height; }

    BroadPhase GetBroadPhase() const { return _broadPhase; }
    void SetBroadPhase(BroadPhase mode) { _broadPhase = mode; }

    void OnFixedStep(World& world, float step) override;

    /// Registered colliders that overlap the sphere, on layers in `layerMask`, in registration order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         std::uint32_t layerMask = LayerMask::Everything,
                                         bool includeTriggers = true) const;
    /// Nearest registered collider along the ray (triggers only when asked). Rays starting inside a
    /// collider do not hit it. `direction` need not be unit length; a zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = LayerMask::Everything,
                                      bool includeTriggers = false) const;

    /// Registered colliders (enabled, on active objects).
    std::size_t ColliderCount() const;
    /// Trigger pairs overlapping at the last step.
    std::size_t TriggerPairCount() const { return _pairs.size(); }
    /// Whether the two colliders were an overlapping trigger pair at the last step.
    bool AreTouching(const Collider& a, const Collider& b) const;

    /// A solid collider's shape as it was gathered.
    struct SolidProxy {
        const Collider* Owner;
        CollisionShape Shape;
    };
    /// Registered solid colliders on layers in `meetMask` whose bounds meet `area` (for movers such as the
    /// character controller). Colliders on `ignore`'s object and below it are left out.
    void GatherSolids(const Bounds& area, std::uint32_t meetMask, const SceneObject* ignore,
                      std::vector<SolidProxy>& out) const;

private:
    friend class Collider;
    friend class Rigidbody;

    // What the step knows of a registered collider, kept from step to step: only colliders that moved or
    // changed are looked at again.
    struct Proxy {
        Collider* Owner = nullptr; ///< nullptr: a free slot
        SceneObject* Object = nullptr;
        SceneObject* Body = nullptr; ///< object of the attached rigidbody, or nullptr
        const CollisionShape* Shape =
            nullptr; ///< the collider's kept shape: nothing changes it during the search
        Bounds Box;
        std::uint64_t SeenVersion = 0; ///< Collider::_shapeVersion when the step last looked
        std::uint32_t Serial = 0;
        int Layer = 0;
        std::uint32_t Meets = 0; ///< the layers its layer meets
        // Where the grid holds it: the cells covered, both ends included.
        std::int32_t MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;
        bool Held = false;  ///< in the grid's cells
        bool Large = false; ///< in the list of colliders too large (or too far out) for cells
        bool Trigger = false;
        bool Fresh = true;    ///< registered since the last step
        bool Moved = false;   ///< its transform changed since the last step
        bool Changed = false; ///< changed since the last step, or the layer matrix did: looks for its pairs
    };
    struct Notice {
        std::uint64_t Key;
        bool Enter;
    };

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

    SceneObject* BodyObjectOf(const Collider& c) const;
    void IntegrateBodies(float step);
    void MoveBody(Rigidbody& body, float step);
    void UpdateProxies(World& world);
    void LookAgain(Proxy& p);
    void FindPairsGrid(std::vector<std::uint64_t>& out);
    /// Grows the window of cells to take in the range, unless it would grow too large (false).
    bool CoverCells(std::int32_t minX, std::int32_t minZ, std::int32_t maxX, std::int32_t maxZ);
    std::vector<std::uint32_t>& Cell(std::int32_t x, std::int32_t z); ///< within the window
    void PlaceInGrid(std::uint32_t slot);
    void TakeFromGrid(std::uint32_t slot);
    /// Calls `visit` with the slot of every collider that shares a cell with the one in `slot` or is large
    /// (everything when it is), once each.
    template <class F> void VisitGrid(std::uint32_t slot, F&& visit);
    void FindPairsAll(std::vector<std::uint64_t>& out) const;
    bool TestPair(const Proxy& a, const Proxy& b) const;
    void Deliver(const std::vector<Notice>& notices);
    void NotifyObject(SceneObject& object, Collider& self, Collider& other, bool enter);

    static std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
    }

    PhysicsLayers _layers;
    Vector3 _gravity{0, -9.81f, 0};
    std::optional<float> _groundPlane = 0.0f;
    BroadPhase _broadPhase = BroadPhase::Grid;

    std::vector<Collider*> _colliders; // registered, in registration order (holes compacted)
    bool _holes = false;
    std::unordered_map<std::uint32_t, Collider*> _bySerial;
    std::uint32_t _nextSerial = 1;
    std::uint64_t _stepCount = 0;
    std::array<std::uint32_t, PhysicsLayers::Count> _seenMasks{}; ///< the layer matrix of the last step
    bool _layersUnchanged = false;
    std::vector<Rigidbody*> _bodies;
    std::uint64_t _bodyChanges = 1, _seenBodyChanges = 0; ///< rigidbodies registered or unregistered
    std::uint64_t _seenLayerChanges = ~std::uint64_t(0);  ///< World::LayerChanges() at the last step
    std::vector<std::uint64_t> _pairs;                    // sorted keys of overlapping trigger pairs

    // Registered colliders by slot (Collider::_slot), kept between steps; free slots are reused.
    std::vector<Proxy> _proxies;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<TransformWatch*> _moved; // watches of colliders whose transform changed since the last step
    std::uint64_t _seenEdits = ~std::uint64_t(0); ///< ColliderEdits::Count() at the last step

    // Scratch reused every step.
    std::vector<std::uint64_t> _newPairs;
    std::vector<std::uint64_t> _lookedPairs, _enteredPairs, _mergedPairs;
    // The grid of the broad phase: slots by cell over a window of `_gridWidth` by `_gridDepth` cells from
    // cell (`_gridX`, `_gridZ`), row by row, and the large ones.
    std::vector<std::vector<std::uint32_t>> _cells;
    std::int32_t _gridX = 0, _gridZ = 0, _gridWidth = 0, _gridDepth = 0;
    std::vector<std::uint32_t> _large;
    std::vector<std::uint32_t> _changed;      // slots of the colliders that look for pairs
    std::vector<std::uint8_t> _changedSerial; // by serial: 1 while that collider is in `_changed`
};

} // namespace engine
