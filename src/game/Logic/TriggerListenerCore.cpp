/*
 * Turns trigger notices into a list of present colliders and two events. An enter adds its entry
 * before Entered is raised and an exit removes one before Canceled is raised, so a subscriber that
 * asks IsInZone gets an answer from the updated list.
 */
#include "game/Logic/TriggerListenerCore.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace game {

void TriggerListenerCore::OnTriggerEnter(engine::Collider& other) {
    // Colliders destroyed inside send no exit; a zone nobody asks would keep an entry for every one.
    std::erase_if(CollidersInZone, [](const engine::Ref<engine::Collider>& c) { return !c; });
    CollidersInZone.emplace_back(other);
    Entered.Raise(other);
}

void TriggerListenerCore::OnTriggerExit(engine::Collider& other) {
    auto it = std::find_if(CollidersInZone.begin(), CollidersInZone.end(),
                           [&other](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
    // Erases one entry, so a collider listed twice stays listed; Canceled is raised even without a
    // match.
    if (it != CollidersInZone.end()) CollidersInZone.erase(it);
    Canceled.Raise(other);
}

bool TriggerListenerCore::IsInZone(const engine::SceneObject& object) {
    std::erase_if(CollidersInZone, [](const engine::Ref<engine::Collider>& c) { return !c; });
    return std::any_of(CollidersInZone.begin(), CollidersInZone.end(),
                       [&object](const engine::Ref<engine::Collider>& c) { return &c->Owner() == &object; });
}

} // namespace game
