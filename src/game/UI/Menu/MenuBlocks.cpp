/*
 * Fills in the menu's three kinds of card and carries out their purchases. The base class calls
 * Buy once it has checked CanBuyMore, the wallet and the price, so Buy does not test them again.
 * Keeper and level cards redraw when their data reports a change; a hiring card is filled once by
 * Init and hides after its sale.
 */
#include "game/UI/Menu/MenuBlocks.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/AI/Workers/WorkersUIData.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include <fmt/format.h>

namespace game {

namespace {
void ShowBuyOrMax(engine::Button* buy, engine::Button* max, bool atMax) {
    if (buy) buy->Owner().SetActive(!atMax);
    if (max) max->Owner().SetActive(atMax);
}
} // namespace

// Keeper upgrades.

int HeroUpgradeUI::GetCost() const {
    return _heroUpgrade && !_heroUpgrade->IsMaxLevel() ? _heroUpgrade->GetNextLevelCost() : 0;
}

bool HeroUpgradeUI::IsMaxLevel() const {
    // A missing track counts as finished, so CanBuyMore is false and a click does not reach Buy,
    // which needs the track.
    return !_heroUpgrade || _heroUpgrade->IsMaxLevel();
}

void HeroUpgradeUI::Awake() {
    SubscribeButton();
    if (_heroUpgrade) _upgraded = _heroUpgrade->Upgraded.Subscribe([this](HeroUpgrade&) { Refresh(); });
    Refresh();
}

void HeroUpgradeUI::OnDestroy() {
    UnsubscribeButton();
    if (_heroUpgrade) _heroUpgrade->Upgraded.Unsubscribe(_upgraded);
}

void HeroUpgradeUI::Refresh() {
    if (!_heroUpgrade) return;
    if (_levelField)
        _levelField->SetText(fmt::format("{} - Lvl.{}", _heroUpgrade->Title, _heroUpgrade->CurrentLevel));
    const bool atMax = _heroUpgrade->IsMaxLevel();
    ShowBuyOrMax(_buyButton.Get(), _maxLevelButton.Get(), atMax);
    // Past this point a next level exists to ask the cost of. At the top level Cost keeps its last
    // value.
    if (atMax) return;
    Cost = _heroUpgrade->GetNextLevelCost();
    if (_costField) _costField->SetText(Cost == 0 ? "FREE" : std::to_string(Cost));
}

// Cost is charged before the level rises, because Refresh, run on Upgraded, replaces Cost with the
// next level's price. Listeners of Bought are called while the track is still on its old level.
void HeroUpgradeUI::Buy() {
    PlayBuyEffects();
    _moneyCounter->Remove(Cost, _currencyType);
    Bought.Raise(TargetType);
    _heroUpgrade->IncreaseLevel();
}

// Hiring.

void WorkerBuyUI::Init(game::WorkerType workerType, GameTargetType gameTargetType, game::Tab& tab, Menu*) {
    Tab = tab;
    _workerType = workerType;
    TargetType = gameTargetType;
    // The cards are copies of one template, so the worker's name is what tells their buttons
    // apart; BuyButtonName returns it.
    if (_buyButton) _buyButton->Owner().SetName("MenuHire." + std::string(ToString(workerType)));
    if (const WorkerUI* card = _workersUIData ? _workersUIData->GetWorkerData(workerType) : nullptr) {
        _cost = card->Cost;
        if (_costField) _costField->SetText(std::to_string(_cost));
        if (_titleField) _titleField->SetText(card->Title);
        if (_icon) _icon->Sprite = card->Icon;
    }
    SubscribeButton();
}

void WorkerBuyUI::OnDestroy() {
    UnsubscribeButton();
}

void WorkerBuyUI::Buy() {
    PlayBuyEffects();
    _moneyCounter->Remove(_cost, _currencyType);
    // Inside this class WorkerType() calls the member function and gives this card's worker, not a
    // default enum value.
    _openedWorkersData->Add(WorkerType(), TargetType);
    Bought.Raise(TargetType);
    if (Obj) Obj->SetActive(false);
}

// Worker levels.

void WorkerUpgradeUI::Init(game::WorkerType workerType, GameTargetType gameTargetType, game::Tab& tab) {
    Tab = tab;
    _workerType = workerType;
    TargetType = gameTargetType;
    if (_buyButton) _buyButton->Owner().SetName("MenuLevel." + std::string(ToString(workerType)));
    const WorkerUI* card = _workersUIData ? _workersUIData->GetWorkerData(workerType) : nullptr;
    _workerProgressData =
        _workersProgressData ? _workersProgressData->GetWorkerProgress(workerType) : nullptr;
    if (card) {
        if (_titleField) _titleField->SetText(card->Title);
        if (_icon) _icon->Sprite = card->Icon;
    }
    // Refresh returns early without _workerProgressData, so the lookup above has to come first.
    Refresh();
    if (_workerProgressData)
        _progressChanged = _workerProgressData->ProgressChanged.Subscribe([this] { Refresh(); });
    SubscribeButton();
}

bool WorkerUpgradeUI::CanBuyMore() const {
    return _workerProgressData && !_workerProgressData->IsMaxLevel();
}

void WorkerUpgradeUI::OnDestroy() {
    UnsubscribeButton();
    // The progress data would otherwise keep a callback to a destroyed card.
    if (_workerProgressData) _workerProgressData->ProgressChanged.Unsubscribe(_progressChanged);
}

void WorkerUpgradeUI::Refresh() {
    if (!_workerProgressData) return;
    if (_levelField) _levelField->SetText(fmt::format("Speed - Lvl.{}", _workerProgressData->CurrentLevel));
    const bool atMax = _workerProgressData->IsMaxLevel();
    ShowBuyOrMax(_buyButton.Get(), _maxLevelButton.Get(), atMax);
    if (atMax) return;
    _cost = _workerProgressData->GetNextLevelCost();
    if (_costField) _costField->SetText(std::to_string(_cost));
}

// Paying comes first, as the level change can refresh _cost to the next price. Unlike in the
// keeper block, Bought is raised after the level has gone up.
void WorkerUpgradeUI::Buy() {
    PlayBuyEffects();
    _moneyCounter->Remove(_cost, _currencyType);
    _workerProgressData->IncreaseLevel();
    Bought.Raise(TargetType);
}

} // namespace game
