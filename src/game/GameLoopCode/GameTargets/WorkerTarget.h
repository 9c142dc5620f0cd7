#pragma once

#include "game/GameLoopCode/GameTarget.h"

#include <vector>

namespace game {

class ITargetBlockUI;
class MenuOpener;
class MoneyCounter;
class Tab;
class WorkerTypeToGameTargetData;
class WorkersProgressData;
class WorkersUIData;

/// The targets met in the upgrade menu (hiring, levelling a worker, keeper upgrades). It guides in three
/// steps: the world pointer over the menu spot while the menu is closed, then a pointer on the tab that
/// holds the block, then a pointer and a dimming overlay on the block itself. Other menu purchases strike
/// their targets from the queue early.
class WorkerTarget : public GameTarget {
public:
    std::vector<GameTargetType> WorkersMenuGroup;
    engine::Ref<MenuOpener> _menuOpener;
    const WorkerTypeToGameTargetData* _workerTypeToGameTargetData = nullptr;
    const WorkersUIData* _workersUIData = nullptr;
    const WorkersProgressData* _workersProgressData = nullptr;
    MoneyCounter* _moneyCounter = nullptr;

    /// The block and tab the loop wants now (empty until the first activation).
    ITargetBlockUI* TargetBlock() const { return _targetWorkerBlock.Get(); }
    game::Tab* TargetTab() const { return _targetTab.Get(); }
    /// The price of the current type (0 when free or at the maximum).
    int TargetPrice() const;

    void Start() override;
    void OnDestroy() override;

protected:
    void CheckForTargetState(GameTargetType type) override;
    void CheckAchievePossibility() override;

private:
    bool InGroup(GameTargetType type) const;
    void OnTabState(bool shown);
    void OnMenuOpened();
    void OnMenuClosed();
    void OnBlockBought();
    void OnMenuPurchase(GameTargetType type);
    void PointAtBlock();
    void StopPointingAtBlock();
    void PointAtTab();
    void StopPointingAtTab();
    void UnsubscribeBlock();

    engine::Ref<ITargetBlockUI> _targetWorkerBlock;
    engine::Ref<game::Tab> _targetTab;
    engine::EventToken _blockBought, _tabState, _opened, _closed, _newBought, _newUpgradeBought, _wallet;
    bool _started = false;
};

} // namespace game
