/*
 * Builds the upgrade window's worker cards and passes purchases on as events. Init replaces the
 * cards with hiring cards for unhired workers and level cards for hired ones below their top
 * level, and Layout gives the active cards their slots. When a worker is hired, the handler set in
 * OnEnable swaps the hiring card for a level card before raising NewBought. Level card
 * subscriptions belong to the cards, so Init and OnDestroy drop them, while the others follow
 * enabling and disabling.
 */
#include "game/UI/Menu/Menu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/TypeTranslators/WorkerTypeToGameTargetData.h"
#include "game/UI/Menu/MenuBlocks.h"
#include "game/UI/PointerUI.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"

#include <algorithm>

namespace game {

namespace {
constexpr WorkerType kAllWorkers[] = {WorkerType::Cashier, WorkerType::CatcherMainRoom,
                                      WorkerType::CatcherLeftRoom, WorkerType::CatcherRightRoom};
// Cards sit in two columns from the top of their list.
constexpr float kCardWidth = 440, kCardHeight = 250, kGap = 24;

// Only active cards with a rect take a slot, so hidden ones leave no hole. Slots fill left to
// right, then down: slot 0 lies at x -232, y -125 and slot 3 at x 232, y -399. With the pivot
// centred, y is the card's middle, hence the extra half height.
template <class T> void PlaceCards(const std::vector<T*>& cards) {
    int slot = 0;
    for (T* c : cards) {
        if (!c || !c->Obj || !c->Obj->ActiveSelf()) continue;
        auto* rect = c->Obj->template GetComponent<engine::UIRect>();
        if (!rect) continue;
        const float x = (slot % 2 == 0 ? -1.0f : 1.0f) * (kCardWidth + kGap) * 0.5f;
        const float y = -static_cast<float>(slot / 2) * (kCardHeight + kGap) - kCardHeight * 0.5f;
        rect->Place({0.5f, 1.0f}, {x, y}, {kCardWidth, kCardHeight});
        rect->Pivot = {0.5f, 0.5f};
        ++slot;
    }
}
} // namespace

void Menu::Awake() {
    // Kept so that SetTabsDefaultSortingOrder can undo SetTabsOnTop.
    if (_tabsParent) _defaultTabsParentSiblingIndex = _tabsParent->SiblingIndex();
}

void Menu::OnEnable() {
    if (_openedWorkersData)
        _newWorker =
            _openedWorkersData->NewWorkerOpened.Subscribe([this](WorkerType type, GameTargetType target) {
                // Drops the card from the list without destroying it, since the card's own Buy
                // adds the worker and still uses the card afterwards.
                std::erase_if(_workerBlocks, [&](const engine::Ref<WorkerBuyUI>& b) {
                    return !b || b->WorkerType() == type;
                });
                const WorkerProgressData* progress =
                    _workersProgressData ? _workersProgressData->GetWorkerProgress(type) : nullptr;
                if (progress && !progress->IsMaxLevel() && _workerTypeToGameTargetData)
                    AddUpgradeBlock(*_workerTypeToGameTargetData, static_cast<int>(type));
                Layout();
                // Raised last, so a listener that calls GetTargetBlock finds the new level card.
                NewBought.Raise(target);
            });
    for (auto& block : HeroUpgrades)
        if (block)
            _heroTokens.push_back(block->Bought.Subscribe([this](GameTargetType t) { NewBought.Raise(t); }));
    for (auto& button : _closeBtns)
        if (button) _closeTokens.push_back(button->Clicked.Subscribe([this] { Close(); }));
}

void Menu::OnDisable() {
    if (_openedWorkersData) _openedWorkersData->NewWorkerOpened.Unsubscribe(_newWorker);
    for (std::size_t i = 0; i < _heroTokens.size() && i < HeroUpgrades.size(); ++i)
        if (HeroUpgrades[i]) HeroUpgrades[i]->Bought.Unsubscribe(_heroTokens[i]);
    _heroTokens.clear();
    for (std::size_t i = 0; i < _closeTokens.size() && i < _closeBtns.size(); ++i)
        if (_closeBtns[i]) _closeBtns[i]->Clicked.Unsubscribe(_closeTokens[i]);
    _closeTokens.clear();
}

void Menu::OnDestroy() {
    Unsubscribe();
}

// Tokens and blocks are paired by index: AddUpgradeBlock appends to both together, so this must
// run before _upgradeBlocks is cleared or reordered.
void Menu::Unsubscribe() {
    for (std::size_t i = 0; i < _upgradeBlockTokens.size() && i < _upgradeBlocks.size(); ++i)
        if (_upgradeBlocks[i]) _upgradeBlocks[i]->Bought.Unsubscribe(_upgradeBlockTokens[i]);
    _upgradeBlockTokens.clear();
}

void Menu::AddUpgradeBlock(const WorkerTypeToGameTargetData& translator, int workerTypeValue) {
    const auto type = static_cast<WorkerType>(workerTypeValue);
    if (!_workerUpgradeTemplate || !_upgradesListParent || !UpgradeTab) return;
    engine::SceneObject& o = GetWorld().InstantiateUnder(_workerUpgradeTemplate, *_upgradesListParent);
    auto* block = o.GetComponent<WorkerUpgradeUI>();
    if (!block) return;
    // True asks for the worker's levelling target; Init passes false to get the hiring one.
    block->Init(type, translator.FindGameTargetType(type, true), *UpgradeTab);
    _upgradeBlocks.emplace_back(*block);
    _upgradeBlockTokens.push_back(
        block->Bought.Subscribe([this](GameTargetType t) { NewUpgradeBought.Raise(t); }));
}

// Old cards are released in order: unsubscribe while blocks and tokens still match, destroy the
// objects through their refs, then clear the lists. If the data or a tab is missing it stops
// there, leaving the menu without worker cards, though InitCount has still gone up.
void Menu::Init() {
    ++_initCount;
    Unsubscribe();
    for (auto& b : _workerBlocks)
        if (b) GetWorld().Destroy(b->Owner());
    for (auto& b : _upgradeBlocks)
        if (b) GetWorld().Destroy(b->Owner());
    _workerBlocks.clear();
    _upgradeBlocks.clear();
    if (!_openedWorkersData || !_workerTypeToGameTargetData || !BuyTab || !UpgradeTab) return;

    if (_workerBuyTemplate && _workersListParent) {
        for (WorkerType type : kAllWorkers) {
            if (_openedWorkersData->IsOpened(type)) continue;
            engine::SceneObject& o = GetWorld().InstantiateUnder(_workerBuyTemplate, *_workersListParent);
            auto* block = o.GetComponent<WorkerBuyUI>();
            if (!block) continue;
            block->Init(type, _workerTypeToGameTargetData->FindGameTargetType(type, false), *BuyTab, this);
            _workerBlocks.emplace_back(*block);
            // Hiring cards stay hidden until the menu target shows the one the game loop asks for.
            o.SetActive(false);
        }
    }
    for (WorkerType type : _openedWorkersData->Workers) {
        const WorkerProgressData* progress =
            _workersProgressData ? _workersProgressData->GetWorkerProgress(type) : nullptr;
        if (progress && !progress->IsMaxLevel())
            AddUpgradeBlock(*_workerTypeToGameTargetData, static_cast<int>(type));
    }

    for (Tab* tab : {BuyTab.Get(), UpgradeTab.Get()})
        if (tab->Pointer) tab->Pointer->Hide();
    BuyTab->DeActivate();
    UpgradeTab->Activate();
    Layout();
}

// Keeper tracks are queued before level cards, so they take the first slots of the upgrade list.
// Null entries are passed on and skipped by PlaceCards.
void Menu::Layout() {
    std::vector<ITargetBlockUI*> buy, upgrade;
    for (auto& b : _workerBlocks)
        buy.push_back(b.Get());
    for (auto& b : HeroUpgrades)
        upgrade.push_back(b.Get());
    for (auto& b : _upgradeBlocks)
        upgrade.push_back(b.Get());
    PlaceCards(buy);
    PlaceCards(upgrade);
}

// Keeper targets are matched by TargetType; other targets are first translated to a worker and a
// flag that picks between level and hiring cards. A hiring card is returned even while it is
// hidden, so the caller can show it.
ITargetBlockUI* Menu::GetTargetBlock(GameTargetType type) const {
    if (_gameLoop && _gameLoop->IsHeroUpgrade(type)) {
        for (auto& b : HeroUpgrades)
            if (b && b->TargetType == type) return b.Get();
        return nullptr;
    }
    if (!_workerTypeToGameTargetData || !_workerTypeToGameTargetData->HasWorkerType(type)) return nullptr;
    const WorkerTypeToGameTarget& row = _workerTypeToGameTargetData->GetWorkerType(type);
    if (row.Upgrade) {
        for (auto& b : _upgradeBlocks)
            if (b && b->WorkerType() == row.WorkerType) return b.Get();
        return nullptr;
    }
    for (auto& b : _workerBlocks)
        if (b && b->WorkerType() == row.WorkerType) return b.Get();
    return nullptr;
}

void Menu::SetTabsOnTop() {
    if (_tabsParent) _tabsParent->SetSiblingIndex(1 << 30);
}

void Menu::SetTabsDefaultSortingOrder() {
    if (_tabsParent) _tabsParent->SetSiblingIndex(_defaultTabsParentSiblingIndex);
}

bool Menu::IsOpen() const {
    return MenuObj && MenuObj->ActiveSelf();
}

void Menu::Open() {
    if (!MenuObj) return;
    // Cards can be shown or hidden after the last layout, so the slots are worked out again before
    // the window appears.
    Layout();
    MenuObj->SetActive(true);
}

// Closed is raised even when the window is missing or already hidden.
void Menu::Close() {
    if (MenuObj) MenuObj->SetActive(false);
    Closed.Raise();
}

} // namespace game
