/*
 * Money reaches the attraction call by two routes, the zone's enter event and a periodic sweep of
 * its collider list, and both pass through the same collectability check. Subscription and sweep
 * start together on enabling, once a zone is set.
 */
#include "game/Units/HeroCode/MoneyAttractor.h"

#include "engine/core/SceneObject.h"
#include "game/MoneyCode/Money.h"

#include <algorithm>
#include <vector>

namespace game {

void MoneyAttractor::SetZone(TriggerListener& zone) {
    const bool listening = IsActiveAndEnabled();
    // Must run while the old zone is still stored, or its subscription could no longer be removed.
    if (listening) OnDisable();
    _attractZone = zone;
    if (listening) OnEnable();
}

void MoneyAttractor::OnEnable() {
    TriggerListener* zone = _attractZone.Get();
    if (!zone) return;
    _entered = zone->Entered.Subscribe([this](engine::Collider& c) { TryAttract(c); });
    StartRoutine(CheckZone());
}

void MoneyAttractor::OnDisable() {
    if (TriggerListener* zone = _attractZone.Get()) zone->Entered.Unsubscribe(_entered);
}

// The sweep can offer the same money repeatedly, so its attraction handler must tolerate repeated
// calls while CanBeCollected stays true.
void MoneyAttractor::TryAttract(engine::Collider& body) {
    Money* money = body.Owner().GetComponent<Money>();
    if (money && money->CanBeCollected) money->OnAttractionZoneEnter(GetTransform());
}

engine::Routine MoneyAttractor::CheckZone() {
    std::vector<engine::Ref<engine::Collider>> inside;
    for (;;) {
        if (TriggerListener* zone = _attractZone.Get(); zone && !zone->CollidersInZone.empty()) {
            auto& list = zone->CollidersInZone;
            list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c; }),
                       list.end());
            inside = list; // a handler may change the zone's list
            // Each reference is checked again, since handling one body may destroy another.
            for (const auto& ref : inside)
                if (engine::Collider* c = ref.Get()) TryAttract(*c);
        }
        co_await engine::WaitForSeconds{CheckPeriod};
    }
}

} // namespace game
