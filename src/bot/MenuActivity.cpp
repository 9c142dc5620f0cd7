/*
 * Decides which menu block is worth buying, then gets the keeper to buy it by walking to the menu
 * spot, waiting there and tapping buttons. The choice is made afresh each frame, in the order
 * current target, finished park, cheap upgrade. What carries over between frames is the start of
 * the wait on the spot and whether he is stepping off it, so each call advances the visit by one
 * small step.
 */
#include "bot/MenuActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameLoopCode/GameTargets/WorkerTarget.h"
#include "game/Infrastructure/PlayedPark.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuBlocks.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/UI/Menu/MenuParts.h"

#include <algorithm>
#include <cmath>

namespace bot {

std::optional<Intent> MenuActivity::Propose(const View& view) {
    auto* park = view.World.GetSystem<game::PlayedPark>();
    game::Menu* menu = game::ServiceLocator::Get<game::Menu>();
    const game::MenuOpener* opener = view.World.Scenes().FindFirstActive<game::MenuOpener>();
    if (!park || !menu || !opener || !opener->CanInteract()) return std::nullopt;
    const int wallet = park->Wallet().Amount(game::CurrencyType::Dollar);

    // What is worth buying now: the block the current target asks for, else a cheap keeper upgrade.
    const game::ITargetBlockUI* want = nullptr;
    float score = 0;
    std::string label;
    // There is no early exit, so with several affordable target blocks the last one found wins.
    for (const game::WorkerTarget* target : view.World.Scenes().FindAll<game::WorkerTarget>()) {
        const game::ITargetBlockUI* block = target->TargetBlock();
        if (target->IsActive() && block && block->CanBuyMore() && wallet >= block->Price()) {
            want = block;
            score = TargetScore;
            label = "buy " + block->BuyButtonName() + " in the menu";
        }
    }
    if (!want && view.Finished) {
        // The park is done: whatever is left in the menu is bought as soon as the money is there, the
        // cheapest first (keeper upgrades and the levels of hired workers).
        const auto& hired = park->Park().OpenedWorkers.Workers;
        // Keeps the cheapest affordable block, and the first one on equal prices: with 500 in the
        // wallet and prices 600, 300, 200, 200 it ends on the first 200.
        auto consider = [&](const game::ITargetBlockUI* block, const std::string& what) {
            if (!block || !block->CanBuyMore() || block->Price() > wallet) return;
            if (want && want->Price() <= block->Price()) return;
            want = block;
            score = FinishedScore;
            label = what + " " + block->BuyButtonName();
        };
        for (const auto& ref : menu->HeroUpgrades)
            consider(ref.Get(), "upgrade");
        for (const auto& ref : menu->UpgradeBlocks())
            if (const game::WorkerUpgradeUI* block = ref.Get();
                block && std::find(hired.begin(), hired.end(), block->WorkerType()) != hired.end())
                consider(block, "level up");
    }
    if (!want) {
        for (const auto& ref : menu->HeroUpgrades) {
            const game::HeroUpgradeUI* block = ref.Get();
            if (!block || !block->CanBuyMore()) continue;
            // The wallet must hold the price times the factor, so a purchase leaves money for
            // other things; with a factor of 4, a block at 100 would wait for 400.
            if (block->Price() * PayoffFactor > wallet) continue;
            if (want && want->Price() <= block->Price()) continue;
            want = block;
            score = PayoffScore;
            label = "upgrade " + block->BuyButtonName();
        }
    }

    // With the menu open, each frame proposes one tap: close if nothing is wanted, else show the
    // right tab, and buy only once that tab's content is active.
    if (menu->IsOpen()) {
        _onSpotSince = -1;
        if (!want) return Intent::TapButton(OpenMenuScore, "close the menu", "MenuClose");
        const game::Tab* tab = want->Tab.Get();
        if (tab && tab->TabContent && !tab->TabContent->Active())
            return Intent::TapButton(OpenMenuScore, "open the tab of " + want->BuyButtonName(),
                                     tab->Owner().Name());
        return Intent::TapButton(OpenMenuScore, label, want->BuyButtonName());
    }
    // Both visit states are cleared, so a later purchase starts with a plain walk to the spot.
    if (!want) {
        _onSpotSince = -1;
        _steppingOff = false;
        return std::nullopt;
    }

    const engine::Vector3 spot = opener->GetTransform().Position();
    const float distance = FlatDistance(spot, view.Hero);
    // The spot opens the menu once per visit: after a visit he steps off and on again.
    if (_steppingOff) {
        // The walk aims 4 away but ends past 3, so he is released before reaching the goal and
        // turns back in the same frame.
        if (distance > 3.0f) {
            _steppingOff = false;
        } else {
            return Intent::WalkTo(score, "step off the menu spot", spot + engine::Vector3(0, 0, -4.0f));
        }
    }
    if (distance > OnSpotDistance) {
        // Leaving the spot restarts the wait; time from separate visits does not add up.
        _onSpotSince = -1;
        return Intent::WalkTo(score, label, spot);
    }
    // A negative value means no wait is running.
    if (_onSpotSince < 0) _onSpotSince = view.Time;
    // Allows 1.5 seconds beyond the opening time: with a duration of 1, more than 2.5 seconds on
    // the spot without an open menu starts the step off, from the next frame on.
    if (view.Time - _onSpotSince > opener->_openDuration + 1.5) {
        _onSpotSince = -1;
        _steppingOff = true;
    }
    return Intent::HoldStill(score, "wait for the menu to open");
}

} // namespace bot
