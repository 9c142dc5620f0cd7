#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Bounds.h"
#include "game/Animals/Animal.h"

namespace engine {
class ParticleEffect;
class SceneObject;
} // namespace engine

namespace game {

class AnimalRoom;
class AnimalSpawnPointsStorage;
class CatchBar;
class GameTarget;
class WildAnimalsMonitor;
struct WildAnimalSettings;

/// An animal that roams a wild area until a catcher takes it. It wanders between random places of its
/// area, runs from the keeper while he catches it (or when he tries a kind that is not opened: then it
/// also shows its locked sign), shows a draining catch bar and reports the finished catch. Released back
/// to the wild it cannot be caught for a short cooldown.
class WildAnimal : public Animal {
public:
    bool IsCaught() const { return _isCaught; }
    bool IsCatching() const { return _isCatching; }
    bool InCooldown() const;
    /// Big animals take longer to catch.
    bool IsBig = false;

    /// Raised when a catch completes.
    engine::Event<> Caught;

    struct References {
        const WildAnimalSettings* Settings = nullptr;
        CatchBar* Bar = nullptr;
        engine::SceneObject* CatchClosedUI = nullptr; ///< the locked sign
        engine::ParticleEffect* HealingVfx = nullptr;
        engine::ParticleEffect* CatchVfx = nullptr;
        GameTarget* CatchGameTarget = nullptr;
        float DefaultSpeed = 2.0f;
        float DefaultRotationSpeed = 360.0f;
        float EscapeSpeed = 4.5f;
    };
    /// Set up by the template before the object wakes.
    void SetReferences(const References& references);

    /// Remembers the monitor and the area, then wanders unless caught, stopped or inactive. The building
    /// and the storage are handed in by callers but not used here.
    void Initialize(const engine::Bounds& moveZone, WildAnimalsMonitor* monitor,
                    AnimalSpawnPointsStorage* spawnPointsStorage = nullptr);

    void OnStartCatching(engine::Transform& catcher, float duration);
    void AddDuration(float duration);
    void OnAbortCatching();
    void OnFinishCatching();
    /// The catcher tried a kind that is not opened: the locked sign for a while, and away from him.
    void OnCatchClosed(engine::Transform& hero);
    void OnPickUp() override;
    using Animal::OnPickUp;
    /// Back to the wild from a leader's line: cooldown, the monitor again, under its spawn point, wander.
    void OnRelease();
    /// Just before the wild behaviour is removed in a room.
    void OnSettle(AnimalRoom* room);
    void StopEffects();
    void DisableSickChange() { _canSick = false; }

    GameTarget* CatchGameTarget() const { return _catchGameTarget.Get(); }
    WildAnimalsMonitor* Monitor() const { return _monitor.Get(); }
    const engine::Bounds& MoveZone() const { return _moveZoneBounds; }
    bool CatchClosedShown() const;
    bool CanSick() const { return _canSick; }
    CatchBar* Bar() const { return _catchBar.Get(); }

    /// A wandering destination inside the area (at most 21 draws).
    engine::Vector3 RandomDestination() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    engine::Routine ChangeRandomPositionRoutine() override;

private:
    void Escape(const engine::Vector3& from, float multiplier);
    void SetDefaultSpeed();
    void HideCatchClosedUI();

    References _refs;
    engine::Ref<CatchBar> _catchBar;
    engine::Ref<engine::SceneObject> _catchClosedUI;
    engine::Ref<engine::ParticleEffect> _healingVfx;
    engine::Ref<engine::ParticleEffect> _catchVfx;
    engine::Ref<GameTarget> _catchGameTarget;
    engine::Ref<WildAnimalsMonitor> _monitor;
    engine::Bounds _moveZoneBounds;
    engine::Vector3 _spawnPosition{0};
    engine::RoutineHandle _catchClosedRoutine;
    double _cooldownUntil = -1.0; // game time; a time stamp, so the cooldown also ends while disabled
    bool _isCaught = false;
    bool _isCatching = false;
    bool _initialized = false;
    bool _canSick = true;
};

} // namespace game
