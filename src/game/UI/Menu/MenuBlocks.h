/*
 * Declares the menu's purchase cards for keeper tracks, hiring and worker levels. Each supplies
 * Price, CanBuyMore and Buy to the shared click handling in ITargetBlockUI. Keeper blocks set
 * themselves up in Awake, while the worker cards do not react to a click until Init has subscribed
 * their button.
 */
#pragma once

#include "game/Types/WorkerType.h"
#include "game/UI/Menu/MenuParts.h"

namespace game {

class HeroUpgrade;
class Menu;
class OpenedWorkersData;
class WorkerProgressData;
class WorkersProgressData;
class WorkersUIData;

/// A keeper upgrade track's block (fixed in the upgrade tab).
class HeroUpgradeUI final : public ITargetBlockUI {
public:
    HeroUpgrade* _heroUpgrade = nullptr;

    // Price last read by Refresh and charged by Buy; GetCost asks the track anew and gives 0 at
    // the top level.
    int Cost = 0;
    int GetCost() const;
    bool IsMaxLevel() const;
    int Price() const override { return Cost; }
    bool CanBuyMore() const override { return !IsMaxLevel(); }

    void Awake() override;
    void OnDestroy() override;
    void Refresh();

protected:
    void Buy() override;

private:
    engine::EventToken _upgraded;
};

/// The hiring card of a worker not yet hired.
class WorkerBuyUI final : public ITargetBlockUI {
public:
    const WorkersUIData* _workersUIData = nullptr;
    OpenedWorkersData* _openedWorkersData = nullptr;

    void Init(game::WorkerType workerType, GameTargetType gameTargetType, game::Tab& tab, Menu* menu);
    // The method hides the enum of the same name, so the enum is written game::WorkerType in this
    // class.
    game::WorkerType WorkerType() const { return _workerType; }
    int Price() const override { return _cost; }
    bool CanBuyMore() const override { return true; }
    void OnDestroy() override;

protected:
    void Buy() override;

private:
    game::WorkerType _workerType = game::WorkerType::Cashier;
    int _cost = 0;
};

/// The level card of a hired worker.
class WorkerUpgradeUI final : public ITargetBlockUI {
public:
    const WorkersUIData* _workersUIData = nullptr;
    WorkersProgressData* _workersProgressData = nullptr;

    void Init(game::WorkerType workerType, GameTargetType gameTargetType, game::Tab& tab);
    game::WorkerType WorkerType() const { return _workerType; }
    int Price() const override { return _cost; }
    bool CanBuyMore() const override;
    void OnDestroy() override;
    void Refresh();

protected:
    void Buy() override;

private:
    game::WorkerType _workerType = game::WorkerType::Cashier;
    // Null when Init finds no progress for the worker; then nothing can be bought.
    WorkerProgressData* _workerProgressData = nullptr;
    int _cost = 0;
    engine::EventToken _progressChanged;
};

} // namespace game
