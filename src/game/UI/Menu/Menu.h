#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"
#include "game/Types/GameTargetType.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class GameLoop;
class HeroUpgradeUI;
class ITargetBlockUI;
class OpenedWorkersData;
class Tab;
class WorkerBuyUI;
class WorkerTypeToGameTargetData;
class WorkerUpgradeUI;
class WorkersProgressData;

/// The upgrade menu service: a window with a buy tab (hiring cards of unhired workers, shown when the
/// game loop asks for them) and an upgrade tab (the keeper's tracks and the level cards of hired workers).
/// It lives across scene loads; Init() rebuilds the worker cards for the park that has just started.
class Menu : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "Menu";

    engine::Event<> Closed;
    engine::Event<GameTargetType> NewBought;        ///< a worker hired or a keeper upgrade bought
    engine::Event<GameTargetType> NewUpgradeBought; ///< a worker levelled

    // Wired by the builder.
    engine::Ref<engine::SceneObject> MenuObj;
    engine::Ref<game::Tab> BuyTab;
    engine::Ref<game::Tab> UpgradeTab;
    std::vector<engine::Ref<HeroUpgradeUI>> HeroUpgrades;
    engine::Ref<engine::Transform> _tabsParent;
    std::vector<engine::Ref<engine::Button>> _closeBtns;
    engine::Ref<engine::Transform> _workersListParent;
    engine::Template _workerBuyTemplate;
    engine::Ref<engine::Transform> _upgradesListParent;
    engine::Template _workerUpgradeTemplate;
    OpenedWorkersData* _openedWorkersData = nullptr;
    const WorkerTypeToGameTargetData* _workerTypeToGameTargetData = nullptr;
    WorkersProgressData* _workersProgressData = nullptr;
    GameLoop* _gameLoop = nullptr;

    virtual void Init();
    int InitCount() const { return _initCount; }

    /// The block whose purchase achieves `type`, or nullptr (a worker whose card does not exist).
    ITargetBlockUI* GetTargetBlock(GameTargetType type) const;
    void SetTabsOnTop();
    void SetTabsDefaultSortingOrder();

    bool IsOpen() const;
    /// Shows the window (the menu spot calls it when the keeper has stood on it long enough).
    void Open();
    /// Hides the window and raises Closed, as a close button does.
    void Close();

    const std::vector<engine::Ref<WorkerBuyUI>>& WorkerBlocks() const { return _workerBlocks; }
    const std::vector<engine::Ref<WorkerUpgradeUI>>& UpgradeBlocks() const { return _upgradeBlocks; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddUpgradeBlock(WorkerTypeToGameTargetData const& translator, int workerTypeValue);
    void Layout();
    void Unsubscribe();

    std::vector<engine::Ref<WorkerBuyUI>> _workerBlocks;
    std::vector<engine::Ref<WorkerUpgradeUI>> _upgradeBlocks;
    std::vector<engine::EventToken> _upgradeBlockTokens;
    std::vector<engine::EventToken> _heroTokens;
    std::vector<engine::EventToken> _closeTokens;
    engine::EventToken _newWorker;
    int _defaultTabsParentSiblingIndex = 0;
    int _initCount = 0;
};

} // namespace game
