/*
 * Takes money from the wallet in rounds while the hero stands in a trigger. Entering starts a
 * timed fill, and its end moves money and raises PartPaid or SuccessfullyPaid. A delayed call then
 * starts the next round if the hero is still there and has money. Setup must come before Init,
 * which checks the references and subscribes. Two flags carry the state: _inZone for the hero's
 * presence and _isInteracting for a running fill.
 */
#include "game/BuyCode/BuyZone.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "game/Logic/IHero.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"

#include <string>

namespace game {

void BuyZone::Setup(TriggerListener& zone, engine::Text* costField, MoneyLackVisualizer* moneyLack,
                    const BuyZoneSettings& settings, bool disposable) {
    ZOO_ASSERT(!_initialized, "a buy zone is set up before its owner initialises it");
    _buyZone = zone;
    _costField.Reset(costField);
    _moneyLackVisualizer.Reset(moneyLack);
    _settings = &settings;
    _disposable = disposable;
}

void BuyZone::Init(int toPay) {
    ZOO_ASSERT(!_initialized, "BuyZone::Init is called once");
    ZOO_ASSERT(_settings != nullptr && _settings->MoneyCounter != nullptr, "BuyZone without settings");
    ZOO_ASSERT(_buyZone, "BuyZone without its trigger listener");
    _interactable.Reset(GetComponent<Interactable>());
    ZOO_ASSERT(_interactable, "BuyZone needs an Interactable on its object");
    ZOO_ASSERT(_settings->MoneyCounter->Has(_settings->CurrencyType), "the wallet lacks the zone's currency");
    _coroutineService.Reset(ServiceLocator::Get<CoroutineService>());
    _initialized = true;
    // The amount is in place before the subscriptions, so no handler can run on an unset price.
    _toPay = toPay;
    RefreshLabel();
    _entered = _buyZone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
    _canceled = _buyZone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
    _finished = _interactable->Finished.Subscribe([this] { OnFinished(); });
}

// A running fill goes on, and OnFinished charges whatever amount is set when it ends.
void BuyZone::SetNewCost(int toPay) {
    _toPay = toPay;
    RefreshLabel();
}

int BuyZone::WalletAmount() const {
    return _settings->MoneyCounter->Amount(_settings->CurrencyType);
}

// Compares with the remainder, not the full price: with 80 left to pay, a wallet of 50 gives false
// and one of 80 gives true.
bool BuyZone::CanBeBought() const {
    return _settings && _settings->MoneyCounter && WalletAmount() >= _toPay;
}

void BuyZone::RefreshLabel() {
    if (engine::Text* label = _costField.Get()) label->SetText(std::to_string(_toPay));
}

void BuyZone::OnEntered(engine::Collider& body) {
    if (!body.Owner().GetComponent<IHero>()) return;
    // A wallet that is empty (or below zero) could pay nothing: the price flashes instead.
    if (WalletAmount() <= 0) {
        // This path leaves _inZone false, so money earned while standing here starts nothing until
        // the hero enters again.
        if (auto* flash = _moneyLackVisualizer.Get()) flash->ShowMoneyLack();
        return;
    }
    // A second Entered during a fill must not restart it.
    if (_isInteracting) return;
    _inZone = true;
    StartInteraction();
}

void BuyZone::OnCanceled(engine::Collider& body) {
    if (!body.Owner().GetComponent<IHero>()) return;
    _isInteracting = false;
    _inZone = false;
    // The fill drains and nothing is paid. A pending next start finds _inZone false and does nothing.
    if (auto* interactable = _interactable.Get()) interactable->AbortInteraction();
}

void BuyZone::StartInteraction() {
    _isInteracting = true;
    _interactable->StartInteraction(_settings->Duration, true);
}

// Whatever Remove returns becomes the new remainder: anything but 0 is reported as a part payment,
// and 0 completes the purchase. Handlers run before the next round is scheduled, so they can still
// stop it by hiding the zone.
void BuyZone::OnFinished() {
    // Drops a start still pending from an earlier round, so that two are never queued.
    StopRoutine(_newInteractionRoutine);
    _toPay = _settings->MoneyCounter->Remove(_toPay, _settings->CurrencyType);
    RefreshLabel();
    if (_toPay != 0)
        PartPaid.Raise(_toPay);
    else
        SuccessfullyPaid.Raise();
    _isInteracting = false;
    // The owner may have hidden or removed the zone on payment: nothing more to schedule then.
    if (_disposable || !IsActiveAndEnabled() || !_coroutineService) return;
    _newInteractionRoutine = StartRoutine(_coroutineService->CallWithDelay(
        [this] { TryStartNewInteraction(); }, _settings->NewInteractionDelay));
}

// Conditions may have changed during the delay, so they are checked again. If the wallet is empty,
// nothing is rescheduled and the rounds end until the hero's next entry.
void BuyZone::TryStartNewInteraction() {
    if (!_inZone || _isInteracting || WalletAmount() <= 0) return;
    StartInteraction();
}

void BuyZone::OnDisable() {
    if (!_initialized) return;
    // Hidden objects get no leave notice: forget the keeper, or a fill finished before hiding would pay
    // when the zone shows again.
    const bool wasInteracting = _isInteracting;
    _isInteracting = false;
    _inZone = false;
    if (wasInteracting)
        if (auto* interactable = _interactable.Get()) interactable->AbortInteraction();
}

void BuyZone::OnDestroy() {
    // Without Init there are no subscriptions to undo.
    if (!_initialized) return;
    if (auto* zone = _buyZone.Get()) {
        zone->Entered.Unsubscribe(_entered);
        zone->Canceled.Unsubscribe(_canceled);
    }
    if (auto* interactable = _interactable.Get()) interactable->Finished.Unsubscribe(_finished);
}

} // namespace game
