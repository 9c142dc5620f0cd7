/*
 * Carries each component from attachment to its freeing and drives the frame. A new component is
 * woken at once or when the outermost build scope closes; SetComponentActive then runs its enable
 * hooks and queues its first Start, and RunStarts and RunList call the rest from Step. Destroy
 * only marks and queues: ProcessDestructions runs the closing hooks late in the frame and
 * FlushGraveyard frees the memory last. Hooks may call back into nearly every method here, so
 * loops go by index or over snapshots, and flags are set before the hook they guard. All Worlds
 * share gCurrent, which Step and the destructor set and put back.
 */
#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

namespace {
World* gCurrent = nullptr;
// Bounds the catch-up work of one frame: with a fixed step of 0.02 s, at most 0.16 s is simulated.
constexpr int kMaxFixedStepsPerFrame = 8;

// Lists parents before their children. The result is a snapshot, so hooks run while walking it may
// reparent objects.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.GetTransform().Children())
        CollectSubtree(c->Owner(), out);
}
} // namespace

World::World(std::uint64_t seed)
    : _random(seed), _scenes(std::make_unique<SceneManager>(*this)),
      _routines(std::make_unique<RoutineScheduler>(*this)), _tweens(std::make_unique<TweenManager>(*this)) {
    _previous = gCurrent;
    gCurrent = this;
}

World::~World() {
    // Shut down like a quitting game: every live component is disabled and destroyed.
    {
        // Hooks run during the teardown may call Current(), which must give the World being
        // destroyed even if another one is current.
        World* outer = gCurrent;
        gCurrent = this;
        // Hooks of dying objects may make new ones (in a fresh active scene once the old one is gone).
        for (;;) {
            _scenes->UnloadActive();
            const std::vector<SceneObject*> kept = _scenes->KeptScene().RootObjects();
            if (kept.empty()) break;
            // A hook of an earlier root may have destroyed or moved a later one, hence the check
            // on each. DestroyNow frees nothing itself, so the pointers can still be asked.
            for (SceneObject* root : kept)
                if (root->IsAlive() && &root->GetScene() == &_scenes->KeptScene()) DestroyNow(*root);
            ProcessDestructions();
        }
        FlushGraveyard();
        gCurrent = outer;
    }
    // The systems are cleared only after the hooks above, so OnDisable and OnDestroy can still
    // reach them.
    _tweens->KillAll();
    _systems.clear();
    _routines.reset();
    _scenes.reset();
    // Hands the place back only if this World holds it; another current World is left alone.
    if (gCurrent == this) gCurrent = _previous;
}

World& World::Current() {
    ZOO_ASSERT(gCurrent != nullptr, "no World exists");
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

Scene& World::EnsureActiveScene() {
    if (!_scenes->_active) _scenes->_active = std::make_unique<Scene>(*this, "Untitled", -1);
    return *_scenes->_active;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    return EnsureActiveScene().CreateObject(std::move(name), parent);
}

SceneObject& World::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    ZOO_ASSERT(static_cast<bool>(t.Build), "Instantiate of an empty template");
    // Opened before the object exists and closed after the pose is set, so each Awake sees the
    // finished object at its final place.
    BuildScope scope(*this);
    SceneObject& root = CreateObject(t.Name, parent);
    t.Build(root);
    // Comes after Build and so overrides any position and rotation the builder gave the root; its
    // scale stays.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return root;
}

SceneObject& World::InstantiateUnder(const Template& t, Transform& parent) {
    ZOO_ASSERT(static_cast<bool>(t.Build), "Instantiate of an empty template");
    BuildScope scope(*this);
    SceneObject& root = CreateObject(t.Name, &parent);
    t.Build(root);
    return root;
}

// ---- lifecycle ----

void World::OnComponentAttached(Component& c) {
    TouchStructure();
    c._order = NextOrder();
    if (_scenes) _scenes->ComponentAdded(c);
    for (int i = 0; i < 3; ++i) {
        // Bit i of _hooks stands for list i: a value of 5 (bits 0 and 2) enters the component in
        // the fixed and late lists but not in the update list.
        if (!(c._hooks & (1 << i))) continue;
        c._listIndex[i] = static_cast<std::int32_t>(_lists[i].size());
        _lists[i].push_back(&c);
    }
    // The lists already hold the component, but RunList passes over it until it is active and
    // started.
    if (_buildDepth > 0) {
        c._awaitingBuild = true;
        _awakeQueue.push_back(&c);
        return;
    }
    if (!c.Owner().ActiveInHierarchy()) return; // Awake waits for the first activation
    if (IsDying(c.Owner())) return;             // added from a destruction hook: it goes unwoken
    // Set before the call, so that an Awake which switches its own object off and on is not run a
    // second time by RefreshActivity.
    c._awoken = true;
    c.Awake();
    // Everything is asked again because Awake may have disabled or destroyed the component, or
    // deactivated its object.
    if (c._enabled && !c._pendingDestroy && c.Owner().ActiveInHierarchy()) SetComponentActive(c, true);
}

void World::EndBuild() {
    ZOO_ASSERT(_buildDepth > 0, "unbalanced build scope");
    if (--_buildDepth > 0) return;
    std::vector<Component*> queue;
    // Awake hooks may open build scopes of their own. Those fill and empty the member queue, while
    // this batch stays untouched in the local one.
    queue.swap(_awakeQueue);
    // All flags are cleared before the first Awake, so a hook that activates another object of the
    // batch gets its components woken by RefreshActivity instead of skipped.
    for (Component* c : queue)
        c->_awaitingBuild = false;
    for (Component* c : queue) {
        // A component on an inactive object is dropped here for good; RefreshActivity wakes it
        // when the object is first activated.
        if (c->_pendingDestroy || c->_awoken || !c->Owner().ActiveInHierarchy() || IsDying(c->Owner()))
            continue;
        c->_awoken = true;
        c->Awake();
        if (c->_enabled && !c->_pendingDestroy && c->Owner().ActiveInHierarchy())
            SetComponentActive(*c, true);
    }
}

bool World::IsDying(const SceneObject& o) {
    // Looks at the ancestors too, since something attached under a dying parent has not been
    // marked itself until DestroyNow collects it.
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (t->Owner()._dying) return true;
    return false;
}

void World::SetComponentActive(Component& c, bool active) {
    if (c._activeAndEnabled == active) return;
    if (active && (c._destroyedHookRun || IsDying(c.Owner()))) return; // no coming back from destruction
    // Changed before the hooks, so a hook that asks for the same state again returns at once, and
    // one that asks for the opposite is carried out.
    c._activeAndEnabled = active;
    if (active) {
        c.OnEnable();
        // Start happens once in a lifetime: enabling again after it has run gives only OnEnable.
        if (!c._started) EnqueueStart(c);
    } else {
        _routines->StopAll(c);
        c.OnDisable();
    }
}

void World::RefreshActivity(SceneObject& root) {
    TouchStructure();
    std::vector<SceneObject*> objects;
    CollectSubtree(root, objects);
    for (SceneObject* o : objects) {
        // By index with the size read each time, because a hook may add components to this object.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Components awaiting a build are left to EndBuild; waking them here would show them
            // half wired.
            if (c._awaitingBuild || &c == o->_transform) continue;
            // Asked per component: a hook of an earlier one may have switched the object again.
            if (o->ActiveInHierarchy() && !IsDying(*o)) {
                if (!c._awoken) {
                    c._awoken = true;
                    c.Awake();
                }
                // Passes the activity as it is now, not true, since the Awake just above may have
                // deactivated the object.
                if (c._enabled && !c._pendingDestroy) SetComponentActive(c, o->ActiveInHierarchy());
            } else {
                SetComponentActive(c, false);
            }
        }
    }
}

void World::EnqueueStart(Component& c) {
    if (c._startQueued) return;
    c._startQueued = true;
    _startQueue.push_back(&c);
}

void World::RunStarts() {
    // The size is read anew each turn, so a component enabled by another's Start gets its own
    // Start in this same call.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        c->_startQueued = false;
        // One disabled since it was queued loses its place without being started; its next
        // enabling queues it again.
        if (c->_activeAndEnabled && !c->_started) {
            c->_started = true;
            c->Start();
        }
    }
    _startQueue.clear();
}

void World::RunList(int which) {
    auto& list = _lists[which];
    // Components attached by a hook during the pass lie beyond n and wait for the next one.
    // Reading list[i] afresh matters, as such an addition may move the storage.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled during Update has not started yet, so it is passed over by this
        // frame's LateUpdate too and begins after the next RunStarts.
        if (!c || !c->_activeAndEnabled || !c->_started) continue;
        switch (which) {
        case 0:
            c->FixedUpdate();
            break;
        case 1:
            c->Update();
            break;
        default:
            c->LateUpdate();
            break;
        }
    }
}

void World::RemoveFromLists(Component& c) {
    for (int i = 0; i < 3; ++i) {
        if (c._listIndex[i] < 0) continue;
        // Emptied rather than erased: erasing would shift later components under a running RunList
        // and make their stored indices wrong.
        _lists[i][static_cast<std::size_t>(c._listIndex[i])] = nullptr;
        c._listIndex[i] = -1;
        _listHoles = true;
    }
    if (c._startQueued) {
        std::erase(_startQueue, &c);
        c._startQueued = false;
    }
    if (c._awaitingBuild) std::erase(_awakeQueue, &c);
}

void World::CompactLists() {
    if (!_listHoles) return;
    for (int i = 0; i < 3; ++i) {
        auto& list = _lists[i];
        // Keeps the order of the rest: [A, null, C] becomes [A, C], and the index stored in C goes
        // from 2 to 1.
        std::erase(list, nullptr);
        for (std::size_t k = 0; k < list.size(); ++k)
            list[k]->_listIndex[i] = static_cast<std::int32_t>(k);
    }
    _listHoles = false;
}

// ---- destruction ----

void World::Destroy(SceneObject& object) {
    if (object._pendingDestroy) return;
    TouchStructure();
    // Only a mark: the object stays active and keeps getting its hooks until ProcessDestructions.
    object._pendingDestroy = true;
    // The shared life state outlasts the object, so the queue can tell that an entry died earlier
    // without touching freed memory.
    _destroyQueue.emplace_back(&object, object.Life());
}

void World::Destroy(Component& component) {
    ZOO_ASSERT(&component != &component.Owner().GetTransform(), "a Transform goes only with its object");
    if (component._pendingDestroy) return;
    TouchStructure();
    component._pendingDestroy = true;
    _componentDestroyQueue.emplace_back(&component, component.Life());
}

void World::DestroyNow(SceneObject& root) {
    // Everything that is or comes under the tree while its hooks run goes, also what the hooks move out
    // of it: they have had their OnDestroy. `objects` stays closed under children.
    TouchStructure();
    std::vector<SceneObject*> objects;
    auto take = [&objects](SceneObject& o) {
        // _dying is set before any hook runs; through IsDying it keeps hooks from waking or
        // enabling anything in the tree.
        o._pendingDestroy = o._dying = true;
        objects.push_back(&o);
    };
    take(root);
    // Repeats until a round runs no hook. If an OnDestroy hangs a new child under a dying object,
    // the next round takes that child as well, and a later quiet round ends the loop.
    for (bool hooksRan = true; hooksRan;) {
        hooksRan = false;
        // The vector grows while it is walked, so children just taken are searched for their own
        // children in the same loop.
        for (std::size_t k = 0; k < objects.size(); ++k)
            for (Transform* child : objects[k]->GetTransform().Children())
                if (!child->Owner()._dying) take(child->Owner());
        for (std::size_t k = 0; k < objects.size(); ++k)
            for (std::size_t i = 0; i < objects[k]->_components.size(); ++i) {
                Component& c = *objects[k]->_components[i];
                if (!c._activeAndEnabled) continue;
                SetComponentActive(c, false);
                hooksRan = true;
            }
        // Starts only after the whole tree has been disabled, so an OnDestroy does not meet active
        // components that were there when the round began.
        for (std::size_t k = 0; k < objects.size(); ++k)
            for (std::size_t i = 0; i < objects[k]->_components.size(); ++i) {
                Component& c = *objects[k]->_components[i];
                // What never had Awake gets no OnDestroy, and the flag keeps later rounds from
                // repeating the hook.
                if (!c._awoken || c._destroyedHookRun) continue;
                c._destroyedHookRun = true;
                c.OnDestroy();
                hooksRan = true;
            }
    }
    for (SceneObject* o : objects) {
        for (auto& c : o->_components) {
            RemoveFromLists(*c);
            _routines->StopAll(*c);
            c->MarkDead();
        }
        o->MarkDead();
        if (std::find(_graveyardScenes.begin(), _graveyardScenes.end(), o->_scene) == _graveyardScenes.end())
            _graveyardScenes.push_back(o->_scene);
    }
    // Nothing that lives on may keep a dead child.
    for (SceneObject* o : objects) {
        Transform& t = o->GetTransform();
        // Applies only where a live parent holds a dying child. Links inside the dying tree can
        // stay, as both ends go.
        if (t.Parent() && !t.Parent()->Owner()._dying) t.DetachFromParent();
    }
}

void World::FlushGraveyard() {
    if (!_graveyardScenes.empty()) TouchStructure();
    for (Scene* s : _graveyardScenes)
        std::erase_if(s->_objects, [this](const std::unique_ptr<SceneObject>& o) {
            // Living objects of the same scene stay. For the dead, the scene manager is told of
            // each component while it still exists.
            if (o->IsAlive()) return false;
            if (_scenes)
                for (const auto& c : o->_components)
                    _scenes->ComponentRemoved(*c);
            return true;
        });
    _graveyardScenes.clear();
}

void World::ProcessDestructions() {
    // Destroy calls made from OnDisable / OnDestroy land in the same queues and are handled in this pass.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        for (std::size_t i = 0; i < _componentDestroyQueue.size(); ++i) {
            // A copy, not a reference: the hooks below may queue more entries and move the
            // storage.
            auto [c, life] = _componentDestroyQueue[i];
            // The life state is asked first because c may point to freed memory. If the whole
            // object is pending, its components are left to DestroyNow.
            if (!life->alive || c->Owner()._pendingDestroy) continue;
            SetComponentActive(*c, false);
            if (c->_awoken && !c->_destroyedHookRun) {
                c->_destroyedHookRun = true;
                c->OnDestroy();
            }
            RemoveFromLists(*c);
            _routines->StopAll(*c);
            TouchStructure();
            if (_scenes) _scenes->ComponentRemoved(*c);
            SceneObject& owner = c->Owner();
            // Frees the component, so c must not be used after this; the owner was fetched
            // beforehand.
            std::erase_if(owner._components,
                          [c = c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            owner.ComponentsChanged();
        }
        _componentDestroyQueue.clear();
        for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
            auto [o, life] = _destroyQueue[i];
            // An object may already have died with an ancestor queued before it.
            if (life->alive) DestroyNow(*o);
        }
        _destroyQueue.clear();
    }
    FlushGraveyard();
}

void World::MoveToScene(SceneObject& root, Scene& target) {
    if (!root.IsAlive()) return; // freed with the scene it died in
    TouchMembership();
    std::vector<SceneObject*> objects;
    CollectSubtree(root, objects);
    for (SceneObject* o : objects) {
        Scene& from = *o->_scene;
        // Also keeps `it` valid below: source and target are different vectors, so the push_back
        // cannot move the one being searched.
        if (&from == &target) continue;
        auto it = std::find_if(from._objects.begin(), from._objects.end(),
                               [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        ZOO_ASSERT(it != from._objects.end(), "object missing from its scene");
        // The object is appended to the target's list, so it needs a new, higher number to keep
        // that list sorted by order.
        o->_order = NextOrder();
        target._objects.push_back(std::move(*it));
        from._objects.erase(it);
        o->_scene = &target;
    }
}

std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    for (Scene* s : _scenes->LoadedScenes())
        n += s->Objects().size();
    return n;
}

// ---- frame loop ----

void World::Step(float unscaledDelta) {
    ZOO_ASSERT(!_inFrame, "World::Step called from inside a frame");
    _inFrame = true;
    World* outer = gCurrent;
    gCurrent = this;

    Time& t = _time;
    t._unscaledDeltaTime = unscaledDelta;
    // With 0.5 s elapsed, a maximum of 0.1 and a time scale of 2, the game advances 0.2 s while
    // unscaled time advances the full 0.5.
    t._deltaTime = std::min(unscaledDelta, t._maximumDeltaTime) * t._timeScale;
    t._time += t._deltaTime;
    t._unscaledTime += unscaledDelta;
    ++t._frameCount;

    // By index: a hook may add a system (the first collider makes the physics world).
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->OnFrameBegin(*this);

    // At time scale 0 no fixed step runs, but Start, Update and LateUpdate still do.
    if (t._fixedDeltaTime > 0 && t._deltaTime > 0) {
        t._fixedAccumulator += t._deltaTime;
        int steps = 0;
        // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over. The small
        // tolerance lets a sum that rounding left just short of a step still count.
        while (t._fixedAccumulator + 1e-7 >= t._fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
            t._inFixedStep = true;
            // Repeated for each step, so what one step enables is started before the next
            // FixedUpdate.
            RunStarts();
            RunList(0);
            for (std::size_t i = 0; i < _systems.size(); ++i)
                _systems[i]->OnFixedStep(*this, t._fixedDeltaTime);
            t._inFixedStep = false;
            t._fixedAccumulator -= t._fixedDeltaTime;
            ++steps;
        }
        // If 0.5 s is due at a step of 0.02, eight steps use 0.16 and the remaining 0.34 is cut to
        // 0.02, one step for the next frame.
        if (steps == kMaxFixedStepsPerFrame) // fell behind: drop the backlog instead of spiralling
            t._fixedAccumulator = std::min<double>(t._fixedAccumulator, t._fixedDeltaTime);
    }

    RunStarts();
    RunList(1);
    _routines->Tick();
    _tweens->Tick(t._deltaTime, unscaledDelta);
    RunList(2);
    // Placed after the last component pass, so what Update or LateUpdate destroyed is gone before
    // a pending scene load.
    ProcessDestructions();
    _scenes->ProcessPendingLoad();
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->OnFrameEnd(*this);
    // Must come when no RunList is under way, since it moves components to new indices.
    CompactLists();

    gCurrent = outer;
    _inFrame = false;
}

void World::RunFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i)
        Step(unscaledDelta);
}

} // namespace engine
