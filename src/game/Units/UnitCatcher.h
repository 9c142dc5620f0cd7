#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Logic/ICatcher.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace game {

class OpenedAnimalsData;
class RotationEffectPlayer;
class TriggerListener;
class UnitLeader;
class WildAnimal;
struct CatchSettings;

/// The catch ring of a unit (the keeper, a catcher worker). An animal that stays inside for the catch
/// time is caught and joins the unit's line; leaving the ring is forgiven for a short grace delay. The
/// ring works only while the unit stands in a catch zone, and several catches run at once up to the
/// leader's free places.
class UnitCatcher : public engine::Component, public ICatcher {
public:
    struct References {
        TriggerListener* CatchZone = nullptr;
        engine::Collider* CatchZoneCollider = nullptr;
        engine::SceneObject* CatchZoneModel = nullptr;
        RotationEffectPlayer* CatchZoneRotationPlayer = nullptr;
        const CatchSettings* Settings = nullptr;
        const OpenedAnimalsData* OpenedAnimals = nullptr;
        bool CanCatchShiny = false;
        bool ShowModel = true;
    };
    void SetReferences(const References& references);

    bool CanCatch() const { return _canCatch; }
    /// A unit that catches only some animals (a worker catches what its rooms want) says which; without
    /// it the ring takes every catchable animal.
    void SetAccepts(std::function<bool(const WildAnimal&)> accepts) { _accepts = std::move(accepts); }
    void Enable() override;
    void Disable() override;

    /// Catches in progress, waiting animals and those outside within their grace delay.
    std::vector<WildAnimal*> CaughtAnimals() const { return Alive(_caughtAnimals); }
    std::vector<WildAnimal*> AnimalsInZone() const { return Alive(_animalsInZone); }
    std::vector<WildAnimal*> AbortTargets() const { return Alive(_abortTargets); }
    /// The effective catch time of this animal.
    float CatchTimeFor(const WildAnimal& animal) const;
    TriggerListener* Zone() const { return _catchZone.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void FinishCatching(WildAnimal& animal);
    UnitLeader* Leader() const { return _leader.Get(); }

private:
    using Calls = std::vector<std::pair<engine::Ref<WildAnimal>, engine::RoutineHandle>>;

    void OnEntered(engine::Collider& collider);
    void OnCanceled(engine::Collider& collider);
    bool CanStartCatch(WildAnimal& animal) const;
    void StartCatch(WildAnimal& animal);
    void TryNext();
    void ContinueCatch(WildAnimal& animal);
    void AbortCatching(WildAnimal& animal);
    void CancelAndForget(Calls& calls, const WildAnimal& animal);
    void ForgetDead();
    static bool Contains(const std::vector<engine::Ref<WildAnimal>>& list, const WildAnimal& animal);
    static void Erase(std::vector<engine::Ref<WildAnimal>>& list, const WildAnimal& animal);
    static std::vector<WildAnimal*> Alive(const std::vector<engine::Ref<WildAnimal>>& list);

    References _refs;
    std::function<bool(const WildAnimal&)> _accepts;
    bool _canCatch = false;
    engine::Ref<TriggerListener> _catchZone;
    engine::Ref<engine::Collider> _catchZoneCollider;
    engine::Ref<engine::SceneObject> _catchZoneModel;
    engine::Ref<RotationEffectPlayer> _catchZoneRotationPlayer;
    engine::Ref<UnitLeader> _leader;
    std::vector<engine::Ref<WildAnimal>> _animalsInZone;
    std::vector<engine::Ref<WildAnimal>> _caughtAnimals;
    std::vector<engine::Ref<WildAnimal>> _abortTargets;
    Calls _finishCalls;
    Calls _abortCalls;
    double _startAbort = 0.0;
    bool _startingCatching = false;
    engine::EventToken _entered, _canceled;
};

} // namespace game
