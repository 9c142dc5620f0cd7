/*
 * Runs one cleaning at a time for the hero, from stepping onto garbage to its completion or abort.
 * OnEntered checks the tool, the input and the garbage, then puts the hero, the interactable and
 * the animator into their cleaning states together. Either FinishInteraction or Abort must undo
 * all of that, and _cleaning tells whether there is anything to undo. The tool model follows the
 * hero's equipment through EquipmentChanged.
 */
#include "game/Units/HeroCode/HeroCleaner.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Cleaning/Garbage.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/HapticService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/Units/HeroCode/Hero.h"

namespace game {

// The zone is subscribed to in OnEnable, not here, so it has to be set before the component is
// enabled.
void HeroCleaner::Setup(float cleanDuration, TriggerListener& interactZone, engine::SceneObject* toolModel) {
    _cleanDuration = cleanDuration;
    _interactZone = interactZone;
    _toolModel = toolModel;
}

void HeroCleaner::Awake() {
    _hero = GetComponent<Hero>();
    _unitAnimator = GetComponent<UnitAnimator>();
    _input = ServiceLocator::Get<InputService>();
    _haptics = ServiceLocator::Get<HapticService>();
    _sfx = ServiceLocator::Get<SfxPlayService>();
}

void HeroCleaner::OnEnable() {
    if (auto* zone = _interactZone.Get()) {
        _entered = zone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
        _canceled = zone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
    }
    if (auto* input = _input.Get()) _inputDisabled = input->InputDisabled.Subscribe([this] { Abort(); });
    if (auto* hero = _hero.Get())
        _equipmentChanged = hero->EquipmentChanged.Subscribe([this](HeroEquipment) { ShowTool(); });
    ShowTool();
}

void HeroCleaner::OnDisable() {
    if (auto* zone = _interactZone.Get()) {
        zone->Entered.Unsubscribe(_entered);
        zone->Canceled.Unsubscribe(_canceled);
    }
    if (auto* input = _input.Get()) input->InputDisabled.Unsubscribe(_inputDisabled);
    if (auto* hero = _hero.Get()) hero->EquipmentChanged.Unsubscribe(_equipmentChanged);
}

bool HeroCleaner::HasTool() const {
    const Hero* hero = _hero.Get();
    return hero && hero->Equipment == HeroEquipment::CleaningTools;
}

bool HeroCleaner::HandsFree() const {
    // Looks the hero up afresh instead of using _hero, so the answer does not depend on Awake
    // having run. Without a Hero the hands count as free; with one, the cleaning tool itself
    // already makes them not free.
    const auto* hero = Owner().GetComponent<Hero>();
    return !hero || hero->Equipment == HeroEquipment::Nothing;
}

void HeroCleaner::TakeTool() {
    if (auto* hero = _hero.Get()) hero->EquipCleaningTools();
}

void HeroCleaner::PutToolAway() {
    // The cleaning ends first, so the hero is back in his free state before his equipment is
    // reset.
    Abort();
    if (auto* hero = _hero.Get()) hero->ResetEquipment();
}

void HeroCleaner::ShowTool() {
    // Reads the hero's current equipment rather than the event's value, so the same call also sets
    // the right state in OnEnable.
    if (auto* tool = _toolModel.Get()) tool->SetActive(HasTool());
}

void HeroCleaner::OnEntered(engine::Collider& other) {
    Hero* hero = _hero.Get();
    if (!hero || !HasTool()) return;
    if (_input && !_input->Enabled) return;
    // Garbage entered during another interaction is skipped, not queued; it takes a new enter
    // event to start on it.
    if (hero->Interacting() || _cleaning) return;
    if (!other.Owner().GetComponent<Garbage>()) return;
    auto* interactable = other.Owner().GetComponent<Interactable>();
    if (!interactable || interactable->Interact()) return;
    _currentInteractable = interactable;
    _cleaning = true;
    hero->StartInteraction();
    hero->EnterCleaningState();
    interactable->StartInteraction(*this, _cleanDuration);
    if (auto* a = _unitAnimator.Get()) a->ChangeCleaningAnimationState(true);
}

void HeroCleaner::OnCanceled(engine::Collider& other) {
    auto* interactable = other.Owner().GetComponent<Interactable>();
    // The null check matters: if the garbage was destroyed, _currentInteractable gives null, and
    // any collider without an Interactable would otherwise match it and abort.
    if (interactable && interactable == _currentInteractable.Get()) Abort();
}

void HeroCleaner::Abort() {
    if (!_cleaning) return;
    // Flag and reference are cleared before the calls below, so a nested Abort returns at once.
    // The interactable may already be destroyed; the hero and the animation are released all the
    // same.
    _cleaning = false;
    Interactable* interactable = _currentInteractable.Get();
    _currentInteractable.Reset();
    if (interactable) interactable->AbortInteraction();
    if (auto* hero = _hero.Get()) {
        hero->FinishInteraction();
        hero->EnterFreeState();
    }
    if (auto* a = _unitAnimator.Get()) a->ChangeCleaningAnimationState(false);
}

void HeroCleaner::FinishInteraction(Interactable&) {
    if (auto* h = _haptics.Get()) h->PlayCleanHaptic();
    if (auto* s = _sfx.Get()) s->Play(s->SfxData->Clean);
    if (auto* hero = _hero.Get()) hero->EnterFreeState();
    _currentInteractable.Reset();
    _cleaning = false;
    if (auto* hero = _hero.Get()) hero->FinishInteraction();
    if (auto* a = _unitAnimator.Get()) a->ChangeCleaningAnimationState(false);
    // Raised last, so handlers already see Cleaning() as false and the hero free.
    Cleaned.Raise();
}

} // namespace game
