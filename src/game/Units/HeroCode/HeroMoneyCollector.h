#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Logic/TriggerListener.h"
#include "game/MoneyCode/ICashCollector.h"

#include <optional>

namespace game {

class Money;
class MoneyCounter;
class SfxPlayService;
class HapticService;

/// The keeper's narrow money zone: collectable money that reaches it is credited to the wallet and
/// removed. Each collection plays a sound and a light haptic; collections in quick succession rise in
/// pitch and strength. Every 0.2 s it looks over what is inside again (money that landed inside).
class HeroMoneyCollector : public engine::Component, public ICashCollector {
public:
    static constexpr float CheckPeriod = 0.2f; ///< seconds

    struct Feedback {
        float DurationForAddFx = 0.5f;     ///< seconds within which a collection continues the rise
        float PitchStep = 0.05f;           ///< pitch added per collection in a run
        int DecreaseHapticPercentStep = 5; ///< haptic percent added per collection in a run
    };
    /// `wallet` is a shared asset that outlives the component.
    void Setup(TriggerListener& zone, MoneyCounter& wallet, const Feedback& feedback);

    /// The collection sound and haptic. `withProgression`: continue a rising run; `firstPickUpSfx`: the
    /// take-cash sound rather than the plain pick-up. The cashier plays it when it hands cash over.
    void PlayCollectFx(bool withProgression, bool firstPickUpSfx) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryCollect(engine::Collider& body);
    void Collect(Money& money);
    engine::Routine CheckZone();

    engine::Ref<TriggerListener> _collectZone;
    MoneyCounter* _moneyCounter = nullptr;
    Feedback _feedback;
    double _lastAddCashTime = -1e9;
    std::optional<float> _lastPitch;
    std::optional<int> _currentDecreaseHapticPercent;
    engine::EventToken _entered;
    engine::Ref<SfxPlayService> _sfx;
    engine::Ref<HapticService> _haptics;
};

} // namespace game
