/*
 * Opens the menu when the keeper stays in the trigger zone. Entering starts a timed interaction,
 * leaving aborts it, and its finish opens the menu and raises Opened; the menu's own Closed is
 * passed on. Start decides whether the spot is usable yet, and until Show sets _canInteract,
 * entering has no effect.
 */
#include "game/UI/Menu/MenuOpener.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/IHero.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/Menu/IUpgradeVisualizer.h"
#include "game/UI/Menu/Menu.h"

#include <algorithm>

namespace game {

// These lookups must come before OnEnable, which subscribes only to what was found.
void MenuOpener::Awake() {
    _interactable.Reset(GetComponent<Interactable>());
    _menu.Reset(ServiceLocator::Get<game::Menu>());
}

bool MenuOpener::IsOpened() const {
    return _menu && _menu->IsOpen();
}

void MenuOpener::OnEnable() {
    if (_interactionZone) {
        _entered = _interactionZone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
        _canceled = _interactionZone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
    }
    if (_interactable)
        _finished = _interactable->Finished.Subscribe([this] {
            if (_menu) _menu->Open();
            Opened.Raise();
        });
    if (_menu) _closed = _menu->Closed.Subscribe([this] { Closed.Raise(); });
}

void MenuOpener::OnDisable() {
    if (_interactionZone) {
        _interactionZone->Entered.Unsubscribe(_entered);
        _interactionZone->Canceled.Unsubscribe(_canceled);
    }
    if (_interactable) _interactable->Finished.Unsubscribe(_finished);
    if (_menu) _menu->Closed.Unsubscribe(_closed);
}

// The loop may have reached or passed a menu target before this runs, so its present state is
// checked first; waiting for NewTargetSet alone could miss that target.
void MenuOpener::Start() {
    bool show = false;
    if (_gameLoop) {
        show =
            std::any_of(_menuGroup.begin(), _menuGroup.end(),
                        [this](GameTargetType t) { return _gameLoop->IsPassed(t); }) ||
            std::find(_menuGroup.begin(), _menuGroup.end(), _gameLoop->CurrentTargetType) != _menuGroup.end();
    }
    if (show) {
        Show();
        return;
    }
    if (_visual) _visual->SetActive(false);
    _canInteract = false;
    if (_gameLoop)
        _newTarget = _gameLoop->NewTargetSet.Subscribe([this](GameTargetType t) {
            // Targets outside the group are ignored; the first one inside it ends the wait.
            if (std::find(_menuGroup.begin(), _menuGroup.end(), t) == _menuGroup.end()) return;
            _gameLoop->NewTargetSet.Unsubscribe(_newTarget);
            Show();
        });
}

void MenuOpener::OnDestroy() {
    if (_gameLoop) _gameLoop->NewTargetSet.Unsubscribe(_newTarget);
}

void MenuOpener::Show() {
    if (_visual) _visual->SetActive(true);
    _canInteract = true;
}

void MenuOpener::OnEntered(engine::Collider& other) {
    engine::SceneObject& body = other.Owner();
    if (!body.GetComponent<IHero>()) return;
    if (_isInteracting || !_canInteract || !_interactable) return;
    // The visualizers get this spot before the interaction starts, so they hold it by the time the
    // menu opens.
    for (IUpgradeVisualizer* v : body.GetComponents<IUpgradeVisualizer>())
        v->SetMenuOpener(*this);
    // Stays set after the menu opens and is cleared only in OnCanceled, so the keeper must leave
    // the zone before the spot can start again.
    _isInteracting = true;
    _interactable->StartInteraction(_openDuration, true);
}

void MenuOpener::OnCanceled(engine::Collider& other) {
    if (!other.Owner().GetComponent<IHero>()) return;
    if (!_isInteracting || !_canInteract || !_interactable) return;
    _isInteracting = false;
    _interactable->AbortInteraction();
}

} // namespace game
