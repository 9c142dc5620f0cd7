/*
 * Shows cleaning progress as a shrinking model and removes the garbage at the end. The
 * Interactable's Started and Aborted events start and undo the shrink, while the removal hangs on
 * the shrink tween completing, not on an event of the Interactable. Each new effect first kills
 * the model's running tweens.
 */
#include "game/Cleaning/Garbage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/Interact/Interactable.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"

namespace game {

namespace {
constexpr float kRemoveDelay = 0.05f; // seconds between the last shrink and the garbage going away
} // namespace

void Garbage::Setup(float minScale, engine::Transform& model, const PunchScaleSettings* spawnEffect) {
    _minScale = minScale;
    _model = model;
    _spawnEffectSettings = spawnEffect;
}

void Garbage::Awake() {
    _interactable = GetComponent<Interactable>();
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void Garbage::OnEnable() {
    if (auto* i = _interactable.Get()) {
        _started = i->Started.Subscribe([this](float duration) { OnStarted(duration); });
        _aborted = i->Aborted.Subscribe([this] { OnAborted(); });
    }
}

void Garbage::OnDisable() {
    if (auto* i = _interactable.Get()) {
        i->Started.Unsubscribe(_started);
        i->Aborted.Unsubscribe(_aborted);
    }
}

void Garbage::Start() {
    engine::Transform* model = _model.Get();
    if (!model) return;
    // Read before the punch effect starts to change the scale, because OnAborted restores this
    // value.
    _defaultScale = model->LocalScale();
    if (!_spawnEffectSettings) return;
    engine::Tweens::Kill(*model);
    const PunchScaleSettings& s = *_spawnEffectSettings;
    engine::Tweens::PunchScale(*model, s.Punch, s.Duration, s.Vibrato, s.Elasticity).SetEase(s.Ease);
}

void Garbage::OnStarted(float duration) {
    engine::Transform* model = _model.Get();
    if (!model || _removed) return;
    // Ends a spawn punch that is still running, which would otherwise work on the same scale as
    // the shrink.
    engine::Tweens::Kill(*model);
    engine::Tweens::Scale(*model, engine::Vector3(_minScale), duration).OnComplete([this] {
        // For a cleaning of 2 seconds, Remove runs about 2.05 seconds after the start.
        StartRoutine(_coroutines->CallWithDelay([this] { Remove(); }, kRemoveDelay));
    });
}

void Garbage::OnAborted() {
    engine::Transform* model = _model.Get();
    if (!model || _removed) return;
    engine::Tweens::Kill(*model);
    model->SetLocalScale(_defaultScale);
}

void Garbage::Remove() {
    if (_removed) return;
    // Set before Cleared is raised, so listeners already see Removed() as true, and a repeated
    // call does nothing. Destroy comes last because listeners receive a reference to this object.
    _removed = true;
    Cleared.Raise(*this);
    if (auto* model = _model.Get()) engine::Tweens::Kill(*model);
    GetWorld().Destroy(Owner());
}

} // namespace game
