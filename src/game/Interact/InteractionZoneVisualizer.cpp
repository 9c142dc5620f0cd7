/*
 * Scales a marker up when a hero's collider enters the zone and back when it leaves. The zone's
 * events are followed only between enabling and disabling, and both directions go through one
 * tween helper.
 */
#include "game/Interact/InteractionZoneVisualizer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Logic/IHero.h"

namespace game {

void InteractionZoneVisualizer::Setup(TriggerListener& zone, engine::Transform& visualizer,
                                      const UniformScaleSettings& settings) {
    const bool listening = IsActiveAndEnabled();
    // Must run while _zone is still the old zone, or its handlers would stay subscribed there.
    if (listening) OnDisable();
    _zone = zone;
    _visualizer = visualizer;
    _scaleSettings = &settings;
    _defaultScale = visualizer.LocalScale();
    if (listening) OnEnable();
}

void InteractionZoneVisualizer::Awake() {
    if (_visualizer) _defaultScale = _visualizer->LocalScale();
}

void InteractionZoneVisualizer::OnEnable() {
    if (!_zone) return;
    _entered = _zone->Entered.Subscribe([this](engine::Collider& c) {
        // Multiplies the resting scale, not the current one, so repeated entries do not add up: 1
        // with a Modificator of 1.2 gives 1.2 each time.
        if (c.Owner().GetComponent<IHero>() && _scaleSettings)
            ScaleTo(_defaultScale * _scaleSettings->Modificator);
    });
    _canceled = _zone->Canceled.Subscribe([this](engine::Collider& c) {
        if (c.Owner().GetComponent<IHero>()) ScaleTo(_defaultScale);
    });
}

void InteractionZoneVisualizer::OnDisable() {
    if (!_zone) return;
    _zone->Entered.Unsubscribe(_entered);
    _zone->Canceled.Unsubscribe(_canceled);
}

void InteractionZoneVisualizer::ScaleTo(const engine::Vector3& scale) {
    engine::Transform* v = _visualizer.Get();
    if (!v || !_scaleSettings) return;
    // Ends the running tween so a quick enter and leave do not drive the scale both ways at once.
    engine::Tweens::Kill(*v);
    engine::Tweens::Scale(*v, scale, _scaleSettings->Duration).SetEase(_scaleSettings->Ease);
}

void InteractionZoneVisualizer::OnDestroy() {
    if (auto* v = _visualizer.Get()) engine::Tweens::Kill(*v);
}

} // namespace game
