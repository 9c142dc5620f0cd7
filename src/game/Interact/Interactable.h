#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/Interact/IInteractive.h"
#include "game/Settings/ScaleSettings.h"
#include "game/UI/ImagesVisibilityController.h"

namespace engine {
class Transform;
}

namespace game {

/// The timed progress of every stand-and-wait interaction: fills a progress image over a duration (or
/// drains it, for a countdown), shows and scales a visual while it runs, and reports start, abort and
/// finish. Its owner decides who interacts: it starts on its zone's Entered and aborts on Canceled.
class Interactable : public engine::Component {
public:
    static constexpr float FillResetDuration = 0.5f; ///< seconds the fill takes to drain on abort

    /// The progress display (a filled image). Without one the interaction is still timed.
    void SetProgressFill(engine::Image* fill) { _interactionProgressFill.Reset(fill); }
    /// Images shown while interacting; `showOnStart`: shown rather than hidden on the first frame.
    void SetVisual(ImagesVisibilityController* visual, bool showOnStart, bool hideOnAbort, bool hideOnFinish);
    /// A transform scaled up to settings.Scale while interacting and back afterwards; the settings are a
    /// shared asset that outlives the component.
    void SetScaleVisual(engine::Transform& visual, const ScaleSettings& settings);

    /// True from a start until the next abort or finish (still true inside Finished / Aborted handlers).
    bool Interact() const { return _interact; }

    /// Fills 0 -> 1 over `duration` (or 1 -> 0 with `fromZero` false), then finishes.
    void StartInteraction(float duration, bool fromZero);
    /// Fills 0 -> 1 over `duration`; at the end `interactive.FinishInteraction(*this)` runs before Finished.
    void StartInteraction(IInteractive& interactive, float duration);
    /// Stops the fill (the finish never comes), drains it over FillResetDuration and raises Aborted, also
    /// when nothing runs.
    void AbortInteraction();

    engine::Event<float> Started; ///< the duration in seconds
    engine::Event<> Aborted;
    engine::Event<> Finished;

    void Start() override;
    void OnDestroy() override;

private:
    void Begin(float duration, bool fromZero, IInteractive* interactive);
    void Finish(const engine::Ref<IInteractive>& interactive, bool withInteractive);
    void ScaleUp();
    void ScaleDown();

    bool _interact = false;
    engine::Ref<engine::Image> _interactionProgressFill;
    engine::Ref<ImagesVisibilityController> _interactionVisual;
    bool _showVisualOnStart = false;
    bool _hideVisualOnAbort = false;
    bool _hideVisualOnFinish = false;
    bool _scaleVisual = false;
    engine::Ref<engine::Transform> _visualForScale;
    const ScaleSettings* _scaleSettings = nullptr;
    engine::Vector3 _defaultScale{1};
    engine::TweenHandle _fillTween;
    engine::TweenHandle _resetTween;
};

} // namespace game
