#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/GameLoopCode/GameTarget.h"

namespace game {

class HeroInventoryUpgradeVisualizer;
class MenuOpener;

/// The tutorial step that shows how many animals the keeper's stack holds. It waits for the menu to close
/// if it becomes current while the menu is open, and passes when the preview ends. A restart on this step
/// skips it: the preview is not replayed.
class ShowInventoryUpgradeGameTarget : public GameTarget {
public:
    engine::Ref<HeroInventoryUpgradeVisualizer> _visualizer;

    /// Waiting for the menu to close before the preview starts.
    bool IsWaitingForMenu() const { return _waitingOpener.Get() != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void ActivateTarget() override;

private:
    void Begin();
    void StopWaiting();

    engine::Ref<MenuOpener> _waitingOpener;
    engine::EventToken _finished, _closed;
};

} // namespace game
