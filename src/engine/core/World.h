#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Transform;
class RoutineScheduler;
class TweenManager;
class World;

/// Engine-wide machinery that is not a component (physics, navigation, input). Hooks run at fixed points
/// of the frame: OnFrameBegin (input), OnFixedStep after each round of FixedUpdate (physics),
/// OnFrameEnd after destructions and scene loads (work swapped in between frames).
class System {
public:
    virtual ~System() = default;
    virtual void OnFrameBegin(World&) {}
    virtual void OnFixedStep(World&, float /*step*/) {}
    virtual void OnFrameEnd(World&) {}
};

/// Owns the scenes, time, random numbers, routines, tweens and systems, and runs the frame loop:
/// input -> fixed steps (FixedUpdate, physics) -> Start -> Update -> routines -> tweens -> LateUpdate
/// -> pending destructions -> pending scene load -> end-of-frame systems. The newest World is "current".
class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    /// Runs one frame that took `unscaledDelta` real seconds.
    void Step(float unscaledDelta);
    /// Runs `frames` frames of `unscaledDelta` each (the headless runner).
    void RunFrames(int frames, float unscaledDelta);

    Time& GetTime() { return _time; }
    RandomGenerator& GetRandom() { return _random; }
    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }

    /// A new object in the active scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds the template on a new root named after it, placed at a world pose (under `parent` if given).
    SceneObject& Instantiate(const Template& t, const Vector3& position = Vec3::Zero,
                             const Quaternion& rotation = IdentityRotation(), Transform* parent = nullptr);
    /// Builds the template under `parent` at the local pose the builder gave its root.
    SceneObject& InstantiateUnder(const Template& t, Transform& parent);
    /// Bumped by every change that can alter what a scene search finds: objects made, moved, activated,
    /// reparented or destroyed, components added, enabled or removed, scenes loaded. Searches cache their
    /// results against it.
    std::uint64_t StructureVersion() const { return _structureVersion; }
    void TouchStructure() { ++_structureVersion; }
    /// Bumped whenever an object's layer is set: what is kept by layer (the physics world's pairs) looks
    /// at layers again only then.
    std::uint64_t LayerChanges() const { return _layerChanges; }
    void TouchLayers() { ++_layerChanges; }
    /// Bumped when scenes come, go or swap objects: the searches' lists of components by type are then
    /// built again from the scenes (components made and freed in between keep them up to date).
    std::uint64_t MembershipEpoch() const { return _membershipEpoch; }
    void TouchMembership() {
        ++_membershipEpoch;
        TouchStructure();
    }

    /// Deferred to the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    /// While a build scope is open, new components wait with Awake/OnEnable until the outermost scope
    /// closes, so builders can set fields and wire references first.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : _w(w) { ++_w._buildDepth; }
        ~BuildScope() { _w.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _w;
    };

    template <class S, class... A> S& AddSystem(A&&... args) {
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        const std::size_t slot = TypeSlot<System, S>();
        if (_systemsBySlot.size() <= slot) _systemsBySlot.resize(slot + 1, nullptr);
        _systemsBySlot[slot] = s.get();
        _systems.push_back(std::move(s));
        return ref;
    }
    template <class S> S* GetSystem() const {
        const std::size_t slot = TypeSlot<System, S>();
        return slot < _systemsBySlot.size() ? static_cast<S*>(_systemsBySlot[slot]) : nullptr;
    }
    template <class S> S& GetOrAddSystem() {
        if (S* s = GetSystem<S>()) return *s;
        return AddSystem<S>();
    }

    std::size_t ObjectCount() const;
    bool InFrame() const { return _inFrame; }

private:
    std::uint64_t _structureVersion = 0;
    std::uint64_t _membershipEpoch = 0;
    std::uint64_t _layerChanges = 0;
    // Numbers objects as they join a scene and components as they join an object: the order of both
    // lists, which is the order searches report in.
    std::uint64_t _orderSequence = 0;
    std::uint64_t NextOrder() { return ++_orderSequence; }
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class Scene;

    void OnComponentAttached(Component& c);
    void RefreshActivity(SceneObject& root);
    void SetComponentActive(Component& c, bool active);
    void EnqueueStart(Component& c);
    void RunStarts();
    void RunList(int which);
    void ProcessDestructions();
    void DestroyNow(SceneObject& root);
    static bool IsDying(const SceneObject& o);
    void EndBuild();
    void CompactLists();
    void RemoveFromLists(Component& c);
    void MoveToScene(SceneObject& root, Scene& target);
    void FlushGraveyard();
    Scene& EnsureActiveScene();

    Time _time;
    RandomGenerator _random;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<std::unique_ptr<System>> _systems;
    std::vector<System*> _systemsBySlot; // by TypeSlot<System, S>; nullptr where none was added

    std::vector<Component*> _lists[3]; // fixed, update, late
    bool _listHoles = false;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _awakeQueue;
    std::vector<std::pair<SceneObject*, std::shared_ptr<LifeState>>> _destroyQueue;
    std::vector<std::pair<Component*, std::shared_ptr<LifeState>>> _componentDestroyQueue;
    std::vector<Scene*> _graveyardScenes; // scenes holding objects that died and wait to be freed
    int _buildDepth = 0;
    bool _inFrame = false;
    World* _previous = nullptr;
};

} // namespace engine
