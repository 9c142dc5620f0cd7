/*
 * Proposes chasing one butterfly and sticks with it from frame to frame. Propose keeps the
 * remembered target while it can still be caught and otherwise picks the nearest one, while Chosen
 * forgets it as soon as another activity wins. The score depends on whether the current purchase
 * is still short of money.
 */
#include "bot/ButterflyActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/Butterfly.h"
#include "game/BuyCode/BuyZone.h"
#include "game/BuyCode/IBuyZoneSeller.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <glm/geometric.hpp>

namespace bot {

namespace {
constexpr float kScore = 12.0f;
// The current step is a purchase the wallet does not cover: a butterfly's money earns toward it.
constexpr float kShortScore = 52.0f;
// Null counts as not catchable, so an empty or expired reference leads straight to a new search.
bool Catchable(const game::Butterfly* b) {
    return b && !b->IsCaught() && !b->Owner().IsDestroying();
}
// Zones that are inactive, not set up or without a money counter are skipped; one unaffordable
// zone selling the current target is enough.
bool ShortForCurrentTarget(engine::SceneManager& scenes) {
    for (const game::BuyZone* zone : scenes.FindAll<game::BuyZone>()) {
        if (!zone->IsActiveAndEnabled() || !zone->Initialized() || !zone->Settings() ||
            !zone->Settings()->MoneyCounter)
            continue;
        const game::IBuyZoneSeller* seller = zone->Seller();
        if (seller && seller->SellsCurrentTarget() && !zone->CanBeBought()) return true;
    }
    return false;
}
} // namespace

std::optional<Intent> ButterflyActivity::Propose(const View& view) {
    game::Butterfly* target = _chosen.Get();
    if (!Catchable(target)) {
        target = nullptr;
        float best = 0;
        for (game::Butterfly* b : view.World.Scenes().FindAll<game::Butterfly>()) {
            if (!Catchable(b)) continue;
            const float d = FlatDistance(view.Hero, b->GetTransform().Position());
            // The first candidate is taken by the null check, since no distance is below the
            // starting 0.
            if (!target || d < best) {
                target = b;
                best = d;
            }
        }
        _chosen.Reset(target);
    }
    if (!target) return std::nullopt;
    const float score = ShortForCurrentTarget(view.World.Scenes()) ? kShortScore : kScore;
    const engine::Vector3 at = target->GetTransform().Position();
    // Close enough, the ring holds it while the net works: stand rather than chase in circles.
    if (target->IsCatching() && FlatDistance(view.Hero, at) < 1.0f)
        return Intent::HoldStill(score, "net a butterfly");
    return Intent::WalkTo(score, "chase a butterfly", at);
}

void ButterflyActivity::Chosen(bool mine) {
    // Losing a single frame is enough: the next search starts from wherever the keeper then
    // stands.
    if (!mine) _chosen.Reset();
}

} // namespace bot
