/*
 * Runs a timed interaction: a start launches a tween over the given duration, and that tween's
 * completion, not a per-frame check, leads to the finish. Both public starts go through Begin,
 * which shows the visual, sets up the fill and raises Started; the run then ends in Finish or in
 * AbortInteraction. Each of these two scales the visual back, raises its event and only then
 * clears the running flag. The progress image, the visual and the scaled transform are each
 * optional and are looked up again at every use.
 */
#include "game/Interact/Interactable.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

namespace game {

void Interactable::SetVisual(ImagesVisibilityController* visual, bool showOnStart, bool hideOnAbort,
                             bool hideOnFinish) {
    _interactionVisual.Reset(visual);
    _showVisualOnStart = showOnStart;
    _hideVisualOnAbort = hideOnAbort;
    _hideVisualOnFinish = hideOnFinish;
}

// Before Start has run, the resting scale is left for Start to read, so the scale may still change
// until then; afterwards it must be read here, as Start will not run again.
void Interactable::SetScaleVisual(engine::Transform& visual, const ScaleSettings& settings) {
    _scaleVisual = true;
    _visualForScale = visual;
    _scaleSettings = &settings;
    if (HasStarted()) _defaultScale = visual.LocalScale();
}

void Interactable::Start() {
    if (auto* visual = _interactionVisual.Get()) {
        if (_showVisualOnStart)
            visual->FastShow();
        else
            visual->FastHide();
    }
    if (_scaleVisual && _visualForScale) _defaultScale = _visualForScale->LocalScale();
}

void Interactable::StartInteraction(float duration, bool fromZero) {
    Begin(duration, fromZero, nullptr);
}

void Interactable::StartInteraction(IInteractive& interactive, float duration) {
    Begin(duration, true, &interactive);
}

void Interactable::Begin(float duration, bool fromZero, IInteractive* interactive) {
    _interact = true;
    if (auto* visual = _interactionVisual.Get()) visual->SmoothShow();
    // The starting amount set below is the opposite end: a countdown goes from 1 to 0, so a 4
    // second one stands at 0.5 after 2 seconds with linear easing.
    const float to = fromZero ? 1.0f : 0.0f;
    // The party is kept as a Ref: if it is gone when the fill completes, it is simply not called.
    engine::Ref<IInteractive> party(interactive);
    const bool withInteractive = interactive != nullptr;
    // Earlier fills that a second start left running still complete; none may outlive this component.
    engine::Ref<Interactable> self(this);
    auto onComplete = [self, party, withInteractive] {
        if (self) self->Finish(party, withInteractive);
    };
    if (auto* fill = _interactionProgressFill.Get()) {
        // An earlier abort's drain would otherwise keep writing the fill, and the new fill would start
        // from wherever the drain had got to.
        _resetTween.Kill();
        fill->SetFillAmount(fromZero ? 0.0f : 1.0f);
        _fillTween = engine::Tweens::Fill(*fill, to, duration).OnComplete(std::move(onComplete));
    } else {
        // With no image to fill, a tween with an empty setter serves purely as the timer, so the
        // finish arrives after the same duration.
        _fillTween = engine::Tweens::Float(*this, 0.0f, 1.0f, duration, [](float) {
                     }).OnComplete(std::move(onComplete));
    }
    if (_scaleVisual) ScaleUp();
    Started.Raise(duration);
}

void Interactable::AbortInteraction() {
    if (_hideVisualOnAbort)
        if (auto* visual = _interactionVisual.Get()) visual->SmoothHide();
    // Killed before the drain starts, so that two tweens do not write the same fill amount and the
    // completion callback does not run.
    _fillTween.Kill();
    if (auto* fill = _interactionProgressFill.Get())
        _resetTween = engine::Tweens::Fill(*fill, 0.0f, FillResetDuration);
    if (_scaleVisual) ScaleDown();
    Aborted.Raise();
    _interact = false;
}

// The fill is emptied at once, without the drain an abort uses. The waiting party is told before
// the Finished subscribers.
void Interactable::Finish(const engine::Ref<IInteractive>& interactive, bool withInteractive) {
    if (auto* fill = _interactionProgressFill.Get()) fill->SetFillAmount(0.0f);
    if (_hideVisualOnFinish)
        if (auto* visual = _interactionVisual.Get()) visual->SmoothHide();
    if (_scaleVisual) ScaleDown();
    if (withInteractive)
        if (IInteractive* party = interactive.Get()) party->FinishInteraction(*this);
    Finished.Raise();
    _interact = false;
}

void Interactable::ScaleUp() {
    engine::Transform* visual = _visualForScale.Get();
    if (!visual) return;
    ZOO_ASSERT(_scaleSettings != nullptr, "Interactable scales a visual without scale settings");
    // A start soon after an abort finds the shrink still running; it is dropped and growth
    // continues from the current size.
    engine::Tweens::Kill(*visual);
    engine::Tweens::Scale(*visual, _scaleSettings->Scale, _scaleSettings->Duration)
        .SetEase(_scaleSettings->Ease);
}

void Interactable::ScaleDown() {
    engine::Transform* visual = _visualForScale.Get();
    if (!visual) return;
    ZOO_ASSERT(_scaleSettings != nullptr, "Interactable scales a visual without scale settings");
    // Returns to the remembered resting scale, not to the size at the last start, so interrupted
    // runs cannot make the visual drift.
    engine::Tweens::Kill(*visual);
    engine::Tweens::Scale(*visual, _defaultScale, _scaleSettings->Duration).SetEase(_scaleSettings->Ease);
}

void Interactable::OnDestroy() {
    _fillTween.Kill();
    _resetTween.Kill();
    if (_scaleVisual)
        if (auto* visual = _visualForScale.Get()) engine::Tweens::Kill(*visual);
}

} // namespace game
