/*
 * Runs the inventory preview as a step of the loop: activation either starts the visualizer at
 * once or waits for the open menu to close, and the visualizer's Finished event then moves the
 * loop on. StopWaiting drops the single menu subscription.
 */
#include "game/GameLoopCode/GameTargets/ShowInventoryUpgradeGameTarget.h"

#include "game/GameLoopCode/GameLoop.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/HeroCode/UpgradeVisualizers/HeroInventoryUpgradeVisualizer.h"

namespace game {

void ShowInventoryUpgradeGameTarget::OnEnable() {
    GameTarget::OnEnable();
    if (HeroInventoryUpgradeVisualizer* v = _visualizer.Get())
        _finished = v->Finished.Subscribe([this] { SetNextTarget(); });
}

void ShowInventoryUpgradeGameTarget::OnDisable() {
    if (HeroInventoryUpgradeVisualizer* v = _visualizer.Get()) v->Finished.Unsubscribe(_finished);
    GameTarget::OnDisable();
}

void ShowInventoryUpgradeGameTarget::OnDestroy() {
    StopWaiting();
}

void ShowInventoryUpgradeGameTarget::Start() {
    // The None check keeps a target without a type from skipping a step when the loop's current
    // type is None too.
    if (TargetType() != GameTargetType::None && Loop().CurrentTargetType == TargetType())
        Loop().SetNextTarget();
}

void ShowInventoryUpgradeGameTarget::ActivateTarget() {
    HeroInventoryUpgradeVisualizer* v = _visualizer.Get();
    MenuOpener* opener = v ? v->GetMenuOpener() : nullptr;
    // A second activation during a wait would otherwise overwrite the token and leave the first
    // subscription behind.
    StopWaiting();
    if (opener && opener->IsOpened()) {
        // The preview stages the keeper at the spot: not while the player is still choosing in the menu.
        _waitingOpener = *opener;
        _closed = opener->Closed.Subscribe([this] {
            // Unsubscribed first, so a later closing of the menu does not begin the preview again.
            StopWaiting();
            Begin();
        });
        return;
    }
    Begin();
}

void ShowInventoryUpgradeGameTarget::Begin() {
    GameTarget::ActivateTarget();
    if (HeroInventoryUpgradeVisualizer* v = _visualizer.Get()) v->Visualize();
}

void ShowInventoryUpgradeGameTarget::StopWaiting() {
    if (MenuOpener* opener = _waitingOpener.Get()) opener->Closed.Unsubscribe(_closed);
    _waitingOpener = nullptr;
}

} // namespace game
