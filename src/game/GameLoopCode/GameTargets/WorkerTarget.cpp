/*
 * Ties one target object to whichever menu purchase the loop currently wants. CheckForTargetState
 * looks up the block and tab of the type and activates the target; from then on the menu's open
 * and close events and the tab content's StateChanged move the guidance between the world pointer,
 * the tab and the block. Buying the block passes the target, and wallet changes decide again
 * whether its price is covered. The menu and wallet subscriptions are made once in Start, while
 * those on the block and tab are replaced with each new type.
 */
#include "game/GameLoopCode/GameTargets/WorkerTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/TypeTranslators/WorkerTypeToGameTargetData.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuBlocks.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/UI/PointerUI.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/AI/Workers/WorkersUIData.h"

#include <algorithm>

namespace game {

bool WorkerTarget::InGroup(GameTargetType type) const {
    return std::find(WorkersMenuGroup.begin(), WorkersMenuGroup.end(), type) != WorkersMenuGroup.end();
}

void WorkerTarget::Start() {
    // Set before the call below, because CheckForTargetState ignores everything until then, and a
    // type that was already current is picked up here.
    _started = true;
    CheckForTargetState(Loop().CurrentTargetType);
    if (MenuOpener* opener = _menuOpener.Get()) {
        _opened = opener->Opened.Subscribe([this] { OnMenuOpened(); });
        _closed = opener->Closed.Subscribe([this] { OnMenuClosed(); });
        if (Menu* menu = opener->Menu()) {
            _newBought = menu->NewBought.Subscribe([this](GameTargetType t) { OnMenuPurchase(t); });
            _newUpgradeBought =
                menu->NewUpgradeBought.Subscribe([this](GameTargetType t) { OnMenuPurchase(t); });
        }
    }
    if (_moneyCounter) _wallet = _moneyCounter->Changed.Subscribe([this] { CheckAchievePossibility(); });
}

void WorkerTarget::OnDestroy() {
    if (MenuOpener* opener = _menuOpener.Get()) {
        opener->Opened.Unsubscribe(_opened);
        opener->Closed.Unsubscribe(_closed);
        if (Menu* menu = opener->Menu()) {
            menu->NewBought.Unsubscribe(_newBought);
            menu->NewUpgradeBought.Unsubscribe(_newUpgradeBought);
        }
    }
    if (_moneyCounter) _moneyCounter->Changed.Unsubscribe(_wallet);
    UnsubscribeBlock();
}

// Must run while _targetWorkerBlock and _targetTab still hold the old objects, since the tokens
// belong to their events. CheckForTargetState therefore calls it before resetting either.
void WorkerTarget::UnsubscribeBlock() {
    if (_targetWorkerBlock) _targetWorkerBlock->Bought.Unsubscribe(_blockBought);
    if (_targetTab && _targetTab->TabContent) _targetTab->TabContent->StateChanged.Unsubscribe(_tabState);
}

void WorkerTarget::CheckForTargetState(GameTargetType type) {
    // The menu blocks of a park exist from its first frame on.
    if (!_started || !InGroup(type)) return;
    UnsubscribeBlock();
    Menu* menu = _menuOpener ? _menuOpener->Menu() : nullptr;
    ITargetBlockUI* block = menu ? menu->GetTargetBlock(type) : nullptr;
    AssignTargetType(type);
    _targetWorkerBlock.Reset(block);
    _targetTab.Reset(block ? block->Tab.Get() : nullptr);
    if (block) {
        if (block->Obj) block->Obj->SetActive(true);
        _blockBought = block->Bought.Subscribe([this](GameTargetType) { OnBlockBought(); });
    }
    if (_targetTab && _targetTab->TabContent)
        _tabState = _targetTab->TabContent->StateChanged.Subscribe([this](bool shown) { OnTabState(shown); });
    ActivateTarget();
    // Applies the state the tab is in now instead of waiting for its next change. It follows
    // ActivateTarget because OnTabState does nothing while the target is inactive.
    if (_targetTab && _targetTab->TabContent) OnTabState(_targetTab->TabContent->Active());
}

void WorkerTarget::OnTabState(bool shown) {
    if (!IsActive()) return;
    if (shown) {
        StopPointingAtTab();
        PointAtBlock();
    } else {
        StopPointingAtBlock();
        PointAtTab();
    }
}

void WorkerTarget::OnMenuOpened() {
    if (!IsActive()) return;
    if (Pointer* p = PointerOf()) p->Hide();
    // A missing tab or tab content also ends in PointAtTab, which returns quietly when there is no
    // tab.
    if (_targetTab && _targetTab->TabContent && _targetTab->TabContent->Active())
        PointAtBlock();
    else
        PointAtTab();
}

void WorkerTarget::OnMenuClosed() {
    if (!IsActive()) return;
    if (Pointer* p = PointerOf()) p->Show();
}

void WorkerTarget::PointAtBlock() {
    ITargetBlockUI* block = _targetWorkerBlock.Get();
    if (!block) return;
    block->SetOnTop();
    if (block->Fade) block->Fade->SetActive(true);
    if (block->Pointer) block->Pointer->Show();
    // Keyboard and gamepad players land on the card the arrow shows: Enter buys it.
    if (engine::Button* buy = block->_buyButton.Get()) engine::UISystem::Of(GetWorld()).SetFocus(buy);
}

void WorkerTarget::StopPointingAtBlock() {
    ITargetBlockUI* block = _targetWorkerBlock.Get();
    if (!block) return;
    if (block->Fade) block->Fade->SetActive(false);
    if (block->Pointer) block->Pointer->Hide();
}

void WorkerTarget::PointAtTab() {
    Tab* tab = _targetTab.Get();
    if (!tab) return;
    // The whole row of tabs is raised first, so that the wanted tab's own raise comes last.
    if (Menu* menu = _menuOpener ? _menuOpener->Menu() : nullptr) menu->SetTabsOnTop();
    tab->SetOnTop();
    if (tab->Fade) tab->Fade->SetActive(true);
    if (tab->Pointer) tab->Pointer->Show();
    if (auto* button = tab->GetComponent<engine::Button>()) engine::UISystem::Of(GetWorld()).SetFocus(button);
}

void WorkerTarget::StopPointingAtTab() {
    Tab* tab = _targetTab.Get();
    if (!tab) return;
    // Undoes the SetTabsOnTop of PointAtTab; without it the tabs would keep their raised order
    // after this step.
    if (Menu* menu = _menuOpener ? _menuOpener->Menu() : nullptr) menu->SetTabsDefaultSortingOrder();
    if (tab->Fade) tab->Fade->SetActive(false);
    if (tab->Pointer) tab->Pointer->Hide();
}

// Either guide may be showing, so both are cleared. SetNextTarget comes last because moving the
// loop on can bring the next type into CheckForTargetState, which replaces the block and tab that
// the stop calls work on.
void WorkerTarget::OnBlockBought() {
    StopPointingAtBlock();
    StopPointingAtTab();
    if (Pointer* p = PointerOf()) p->Hide();
    SetNextTarget();
}

void WorkerTarget::OnMenuPurchase(GameTargetType type) {
    if (type == GameTargetType::None) return;
    // While this target is active, a purchase of another type is passed as well; while it is
    // inactive, only the types that the loop allows beforehand are.
    if (IsActive() || Loop().IsBeforehandPassable(type)) Loop().SetTargetPassed(type);
}

// Looks for a translator row first and for a keeper upgrade second. A missing table, card,
// progress entry or menu gives 0, which CheckAchievePossibility treats as affordable.
int WorkerTarget::TargetPrice() const {
    const GameTargetType type = TargetType();
    if (_workerTypeToGameTargetData && _workerTypeToGameTargetData->HasWorkerType(type)) {
        const WorkerTypeToGameTarget& row = _workerTypeToGameTargetData->GetWorkerType(type);
        // An upgrade row is priced by the worker's next level, a hiring row by the fixed cost on
        // the worker's card.
        if (row.Upgrade) {
            const WorkerProgressData* p =
                _workersProgressData ? _workersProgressData->GetWorkerProgress(row.WorkerType) : nullptr;
            return !p || p->IsMaxLevel() ? 0 : p->GetNextLevelCost();
        }
        const WorkerUI* card = _workersUIData ? _workersUIData->GetWorkerData(row.WorkerType) : nullptr;
        return card ? card->Cost : 0;
    }
    // Reached only by types without a translator row.
    if (Loop().IsHeroUpgrade(type)) {
        Menu* menu = _menuOpener ? _menuOpener->Menu() : nullptr;
        if (!menu) return 0;
        for (auto& block : menu->HeroUpgrades)
            if (block && block->TargetType == type) return block->IsMaxLevel() ? 0 : block->GetCost();
    }
    return 0;
}

// A missing wallet or dollar entry counts as 0 money. The price itself is enough: 100 against a
// price of 100 can be achieved, 99 cannot.
void WorkerTarget::CheckAchievePossibility() {
    const bool before = CanBeAchieved();
    const int money = _moneyCounter && _moneyCounter->Has(CurrencyType::Dollar)
                          ? _moneyCounter->Amount(CurrencyType::Dollar)
                          : 0;
    SetCanBeAchieved(money >= TargetPrice());
    // Raised only on the change from unaffordable to affordable. With a price of 50, going from 40
    // to 60 raises it and going on to 80 does not; after a drop to 30, reaching 50 raises it
    // again.
    if (!before && CanBeAchieved()) AchieveBecamePossible.Raise(*this, WithCamera(), WithPointer());
}

} // namespace game
