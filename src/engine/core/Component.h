#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;

/// Behaviour attached to a SceneObject. Hooks run in this order: Awake (on creation, or when the object
/// first becomes active), OnEnable, Start (once, before the first Update), FixedUpdate / Update / LateUpdate
/// (only while active and enabled), OnDisable, OnDestroy. Trigger hooks run during the physics step.
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    /// Disabling runs OnDisable (and stops this component's routines); enabling runs OnEnable.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy (and awake).
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }
    bool HasStarted() const { return _started; }
    bool IsAwake() const { return _awoken; }

    template <class T> T* GetComponent() const;

    /// Runs the routine up to its first wait now; it then resumes between frames until it ends, is stopped,
    /// or this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    /// Bits of the per-frame hooks a component type overrides (filled by AddComponent).
    enum Hook : std::uint8_t { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4 };
    template <class T> static constexpr std::uint8_t HooksOf() {
        std::uint8_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= HookLateUpdate;
        return m;
    }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class World;
    SceneObject* _owner = nullptr;
    std::uint8_t _hooks = 0;
    std::uint64_t _order = 0; ///< place in its object's list (World::NextOrder); 0 for the Transform
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _activeAndEnabled = false;
    bool _pendingDestroy = false;
    bool _awaitingBuild = false;
    bool _startQueued = false;
    bool _destroyedHookRun = false;
    std::int32_t _listIndex[3] = {-1, -1, -1};
};

} // namespace engine

// GetComponent's body needs the full SceneObject; it is defined there.
#include "engine/core/SceneObject.h"
