#include "bot/MoneyActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/BuyCode/BuyZone.h"
#include "game/Logic/NamedPlace.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyCounter.h"

#include <cmath>
#include <limits>

namespace bot {

namespace {

std::string PlaceName(const engine::SceneObject& object) {
    if (const auto* place = object.GetComponent<game::NamedPlace>()) return place->Name;
    return object.Name();
}

} // namespace

std::optional<Intent> MoneyActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();

    // The nearest money that may be picked up (money already sliding in needs no walk).
    const game::Money* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const game::Money* money : scenes.FindAll<game::Money>()) {
        if (!money->IsActiveAndEnabled() || !money->CanBeCollected || money->Attracted()) continue;
        const float d = FlatDistance(money->GetTransform().Position(), view.Hero);
        if (d < nearestDistance) {
            nearest = money;
            nearestDistance = d;
        }
    }

    // The buy zone of the current target, as the player sees it: shown, with its price.
    std::optional<Intent> best;
    for (const game::BuyZone* zone : scenes.FindAll<game::BuyZone>()) {
        if (!zone->IsActiveAndEnabled() || !zone->Initialized() || !zone->Settings() ||
            !zone->Settings()->MoneyCounter)
            continue;
        const game::IBuyZoneSeller* seller = zone->Seller();
        if (!seller || !seller->SellsCurrentTarget()) continue;
        const int wallet = zone->Settings()->MoneyCounter->Amount(zone->Currency());
        const bool covers = wallet >= zone->ToPay();
        const bool partPay = !covers && wallet > 0 && seller->KeepsPartPayments() && !nearest;
        // A fill under way is waited out, but one that cannot complete the purchase only as a part payment:
        // cash waiting at the desk comes first, or the keeper would feed the zone coin by coin for ever.
        if (!covers && !partPay && !zone->IsInteracting()) continue;
        const float score = covers ? BuyScore : PartPayScore;
        if (best && best->Score >= score) continue;
        const engine::Vector3 at = zone->GetTransform().Position();
        const std::string label = (covers ? "buy " : "pay part of ") + PlaceName(zone->Owner());
        best = FlatDistance(at, view.Hero) <= OnZoneDistance ? Intent::HoldStill(score, label)
                                                             : Intent::WalkTo(score, label, at);
    }
    if (best && best->Score >= BuyScore) return best;
    if (nearest)
        return Intent::WalkTo(PickUpScore, "pick up " + nearest->Owner().Name(),
                              nearest->GetTransform().Position());
    return best;
}

} // namespace bot
