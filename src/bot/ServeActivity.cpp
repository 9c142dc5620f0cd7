#include "bot/ServeActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Logic/NamedPlace.h"
#include "game/MoneyCode/Cashier.h"
#include "game/MoneyCode/CashierDeskNames.h"
#include "game/Points/DefaultPointsStorage.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

int Queued(const game::Cashier& desk) {
    int n = 0;
    if (const game::DefaultPointsStorage* queue = desk.QueuePoints.Get())
        for (const auto& p : queue->Points)
            n += p && !p->Available();
    return n;
}

} // namespace

std::optional<Intent> ServeActivity::Propose(const View& view) {
    const bool firstCash = view.Loop && view.Loop->CurrentTargetType == game::GameTargetType::FirstTakeCash;
    std::optional<Intent> best;
    float bestDistance = 0;
    for (const game::Cashier* desk : view.World.Scenes().FindAll<game::Cashier>()) {
        if (!desk->IsActiveAndEnabled()) continue;
        const engine::Transform* zone = desk->GetTransform().Find(game::DeskNames::TransferZone);
        if (!zone) continue;
        const int queued = Queued(*desk);
        // Stay through a transfer under way: the bundles are flying to the keeper.
        if (queued == 0 && desk->Amount <= 0 && !desk->IsTransferring()) continue;
        // With the cashier at the desk the visitors pay without the keeper; he only fetches the cash, the
        // sooner the more of it lies there.
        const bool cashierServes = desk->IsWorkerInZone();
        if (cashierServes && desk->Amount <= 0 && !desk->IsTransferring()) continue;
        float score = queued > 0 && !cashierServes ? ServeScore : CollectScore;
        // Cash that only lies there (a worker serves, or the visitors paid from where they stood) is
        // fetched the sooner the more of it lies there.
        if (cashierServes || queued == 0)
            score = std::min(ServeScore + 5.0f, CollectScore + static_cast<float>(desk->Amount) / 20.0f);
        if (firstCash) score = TargetScore;
        const engine::Vector3 at = zone->Position();
        const float distance = FlatDistance(at, view.Hero);
        if (best && (best->Score > score || (best->Score == score && bestDistance <= distance))) continue;
        const auto* place = zone->Owner().GetComponent<game::NamedPlace>();
        const std::string label = std::string(queued > 0 ? "serve " : "take the cash at ") +
                                  (place ? place->Name : desk->Owner().Name());
        best =
            distance <= InZoneDistance ? Intent::HoldStill(score, label) : Intent::WalkTo(score, label, at);
        bestDistance = distance;
    }
    return best;
}

} // namespace bot
