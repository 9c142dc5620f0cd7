/*
 * Lets a tool taker swap the tool between the stand and its hands by staying in a trigger zone.
 * Entering remembers the taker and starts a timed interaction on the Interactable, leaving aborts
 * it, and finishing flips HasTool and tells the taker. HasTool decides the direction, and the
 * visible tool is switched along with it.
 */
#include "game/Cleaning/CleaningTools.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Cleaning/IToolTaker.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"

namespace game {

void CleaningTools::Setup(float interactionDuration, TriggerListener& zone,
                          engine::SceneObject* toolForEquip) {
    _interactionDuration = interactionDuration;
    _interactionZone = zone;
    _toolForEquip = toolForEquip;
}

// Found before OnEnable, which subscribes to its Finished event.
void CleaningTools::Awake() {
    _interactable = GetComponent<Interactable>();
}

void CleaningTools::OnEnable() {
    if (auto* zone = _interactionZone.Get()) {
        _entered = zone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
        _canceled = zone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
    }
    if (auto* i = _interactable.Get()) _finished = i->Finished.Subscribe([this] { OnFinished(); });
}

void CleaningTools::OnDisable() {
    if (auto* zone = _interactionZone.Get()) {
        zone->Entered.Unsubscribe(_entered);
        zone->Canceled.Unsubscribe(_canceled);
    }
    if (auto* i = _interactable.Get()) i->Finished.Unsubscribe(_finished);
}

void CleaningTools::OnEntered(engine::Collider& other) {
    auto* cleaner = other.Owner().GetComponent<IToolTaker>();
    // Bodies without an IToolTaker are ignored, so other objects crossing the zone start nothing.
    if (!cleaner || !_interactable) return;
    // The tool is only handed over into free hands; hanging it back is always possible.
    if (HasTool && !cleaner->HandsFree()) return;
    _heroCleaner.Reset(cleaner);
    _interactable->StartInteraction(_interactionDuration, true);
}

void CleaningTools::OnCanceled(engine::Collider& other) {
    auto* cleaner = other.Owner().GetComponent<IToolTaker>();
    // Only the remembered taker can cancel; another one leaving the zone does not disturb the
    // running interaction.
    if (!cleaner || cleaner != _heroCleaner.Get()) return;
    _heroCleaner.Reset();
    if (_interactable && _interactable->Interact()) _interactable->AbortInteraction();
}

void CleaningTools::OnFinished() {
    IToolTaker* cleaner = _heroCleaner.Get();
    // The stand is updated before the taker is called, so a taker that looks back at HasTool sees
    // the new state. The stand flips even when the taker is gone by now.
    if (HasTool) {
        ShowTool(false);
        HasTool = false;
        if (cleaner) cleaner->TakeTool();
    } else {
        ShowTool(true);
        HasTool = true;
        if (cleaner) cleaner->PutToolAway();
    }
    // The taker is forgotten after each exchange, so leaving the zone afterwards aborts nothing,
    // and the next exchange needs a new entry.
    _heroCleaner.Reset();
}

// Changes the stand only: the taker gets no PutToolAway, so the caller has to see to the hands.
// Calling it with the tool already hanging leaves the state as it is.
void CleaningTools::ReturnTool() {
    ShowTool(true);
    HasTool = true;
}

void CleaningTools::ShowTool(bool show) {
    if (auto* tool = _toolForEquip.Get()) tool->SetActive(show);
}

} // namespace game
