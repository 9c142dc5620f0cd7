/*
 * Credits money in the collect zone to the wallet and destroys it, with a sound and a haptic for
 * each piece. Money arrives by two paths, the zone's enter event and the repeated sweep in
 * CheckZone, and both go through TryCollect, where CanBeCollected decides. Quick successive
 * pick-ups form a chain in PlayCollectFx that steps the pitch and the haptic value.
 */
#include "game/Units/HeroCode/HeroMoneyCollector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"

#include <algorithm>
#include <vector>

namespace game {

void HeroMoneyCollector::Setup(TriggerListener& zone, MoneyCounter& wallet, const Feedback& feedback) {
    const bool listening = IsActiveAndEnabled();
    // Unsubscribes from the old zone while _collectZone still refers to it; OnEnable then listens
    // to the new one.
    if (listening) OnDisable();
    _collectZone = zone;
    _moneyCounter = &wallet;
    _feedback = feedback;
    if (listening) OnEnable();
}

void HeroMoneyCollector::Awake() {
    _sfx.Reset(ServiceLocator::Get<SfxPlayService>());
    _haptics.Reset(ServiceLocator::Get<HapticService>());
}

void HeroMoneyCollector::OnEnable() {
    TriggerListener* zone = _collectZone.Get();
    if (!zone) return;
    _entered = zone->Entered.Subscribe([this](engine::Collider& c) { TryCollect(c); });
    // The enter event comes once, so money that was already inside, or became collectable only
    // after entering, is found by this sweep.
    StartRoutine(CheckZone());
}

void HeroMoneyCollector::OnDisable() {
    if (TriggerListener* zone = _collectZone.Get()) zone->Entered.Unsubscribe(_entered);
}

void HeroMoneyCollector::TryCollect(engine::Collider& body) {
    Money* money = body.Owner().GetComponent<Money>();
    if (money && money->CanBeCollected) Collect(*money);
}

void HeroMoneyCollector::Collect(Money& money) {
    // Removal waits for the end of the frame: the money stops counting at once so that a second notice
    // in the same frame cannot credit it again.
    money.CanBeCollected = false;
    PlayCollectFx(true, true);
    if (_moneyCounter) _moneyCounter->Add(money.Amount, money.CurrencyType);
    // Tweens on the money's transform are ended before its object is destroyed, so none goes on
    // moving it.
    engine::Tweens::Kill(money.GetTransform());
    GetWorld().Destroy(money.Owner());
}

void HeroMoneyCollector::PlayCollectFx(bool withProgression, bool firstPickUpSfx) {
    SfxPlayService* sfx = _sfx.Get();
    const HapticService* haptics = _haptics.Get();
    const double now = GetWorld().GetTime().TimeSinceStart();
    const engine::AudioClip* clip = nullptr;
    if (sfx && sfx->SfxData) clip = firstPickUpSfx ? &sfx->SfxData->TakeCash : &sfx->SfxData->PickUp2;

    // Each pick-up restarts the window, so a chain lasts as long as every gap is shorter than
    // DurationForAddFx. With a Pitch() of 1.0 and a PitchStep of 0.1, the first sound plays at the
    // default pitch, the next at 1.1 and the third at 1.2, while the haptic value goes from none
    // to one step, then two.
    if (withProgression && now < _lastAddCashTime + _feedback.DurationForAddFx) {
        const float basePitch = _lastPitch ? *_lastPitch : (sfx ? sfx->Pitch() : 1.0f);
        const float pitch = basePitch + _feedback.PitchStep;
        if (sfx && clip) sfx->Play(*clip, pitch);
        _lastPitch = pitch;
        _currentDecreaseHapticPercent =
            _currentDecreaseHapticPercent.value_or(0) + _feedback.DecreaseHapticPercentStep;
        if (haptics) haptics->PlayLightHaptic(*_currentDecreaseHapticPercent);
        _lastAddCashTime = now;
        return;
    }
    if (sfx && clip) sfx->Play(*clip);
    if (haptics) haptics->PlayLightHaptic();
    // A pick-up outside the window starts a new chain, so the stored pitch and haptic value are
    // dropped.
    _lastPitch.reset();
    _currentDecreaseHapticPercent.reset();
    _lastAddCashTime = now;
}

engine::Routine HeroMoneyCollector::CheckZone() {
    std::vector<engine::Ref<engine::Collider>> inside;
    for (;;) {
        // The zone is fetched again on each round, since it may have been replaced by Setup or
        // destroyed during the wait.
        if (TriggerListener* zone = _collectZone.Get(); zone && !zone->CollidersInZone.empty()) {
            auto& list = zone->CollidersInZone;
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c; }),
                       list.end());
            inside = list; // collecting raises wallet events whose handlers may touch the zone
            for (const auto& ref : inside)
                if (engine::Collider* c = ref.Get()) TryCollect(*c);
        }
        co_await engine::WaitForSeconds{CheckPeriod};
    }
}

} // namespace game
