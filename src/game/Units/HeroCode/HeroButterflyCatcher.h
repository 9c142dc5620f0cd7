#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <utility>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class Butterfly;
class HeroCatcher;
class TriggerListener;
struct CatchSettings;

/// The keeper's net: a butterfly that stays inside his catch ring for the catch time is caught (it drops
/// its money and is gone). It works while his animal catcher is switched on by a catch zone, needs no
/// free place in his line, and catches any number of butterflies at once. Leaving the ring is forgiven
/// for the same grace delay as with animals.
class HeroButterflyCatcher : public engine::Component {
public:
    /// The ring and settings may be the animal catcher's own (shared assets that outlive the keeper).
    void Setup(TriggerListener& catchZone, HeroCatcher& heroCatcher, const CatchSettings& settings);

    std::vector<Butterfly*> CatchingButterflies() const { return Alive(_catchingButterflies); }
    std::vector<Butterfly*> ButterfliesInZone() const { return Alive(_butterfliesInZone); }
    std::vector<Butterfly*> AbortTargets() const { return Alive(_abortTargets); }
    float CatchTime() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using Calls = std::vector<std::pair<engine::Ref<Butterfly>, engine::RoutineHandle>>;
    using List = std::vector<engine::Ref<Butterfly>>;

    void OnEntered(engine::Collider& collider);
    void OnCanceled(engine::Collider& collider);
    bool CanStartCatch(const Butterfly& butterfly) const;
    void StartCatch(Butterfly& butterfly);
    void TryNext();
    void ContinueCatch(Butterfly& butterfly);
    void FinishCatching(Butterfly& butterfly);
    void AbortCatching(Butterfly& butterfly);
    void CancelAndForget(Calls& calls, const Butterfly& butterfly);
    void ForgetDead();
    static bool Contains(const List& list, const Butterfly& butterfly);
    static void Erase(List& list, const Butterfly& butterfly);
    static std::vector<Butterfly*> Alive(const List& list);

    engine::Ref<TriggerListener> _catchZone;
    engine::Ref<HeroCatcher> _heroCatcher;
    const CatchSettings* _settings = nullptr;
    List _butterfliesInZone;
    List _catchingButterflies;
    List _abortTargets;
    Calls _finishCalls;
    Calls _abortCalls;
    double _startAbort = 0.0;
    engine::EventToken _entered, _canceled;
};

} // namespace game
