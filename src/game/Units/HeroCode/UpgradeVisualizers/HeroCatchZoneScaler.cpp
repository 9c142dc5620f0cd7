/*
 * A changed size setting is applied to the catch zone at once, or held while the menu is open.
 * When the menu closes, the held size is played as a delayed growth, after which the ring model is
 * hidden.
 */
#include "game/Units/HeroCode/UpgradeVisualizers/HeroCatchZoneScaler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/HeroCode/Upgrades/HeroCatchZoneSettings.h"

namespace game {

void HeroCatchZoneScaler::Awake() {
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void HeroCatchZoneScaler::OnEnable() {
    if (_refs.Settings) _changed = _refs.Settings->Changed.Subscribe([this] { OnChanged(); });
}

void HeroCatchZoneScaler::OnDisable() {
    if (_refs.Settings) _refs.Settings->Changed.Unsubscribe(_changed);
}

// The menu subscription lasts until destruction, unlike the settings one, which follows enabling
// and disabling.
void HeroCatchZoneScaler::OnDestroy() {
    if (_menuOpener) _menuOpener->Closed.Unsubscribe(_closed);
}

void HeroCatchZoneScaler::SetMenuOpener(MenuOpener& opener) {
    // The first opener stays; a second subscription would overwrite the token needed to remove the
    // first.
    if (_menuOpener) return;
    _menuOpener = opener;
    _closed = opener.Closed.Subscribe([this] { OnClosed(); });
}

void HeroCatchZoneScaler::OnChanged() {
    if (!_refs.Settings || !_refs.CatchZone) return;
    const float scale = _refs.Settings->Scale;
    if (!_menuOpener || !_menuOpener->IsOpened()) {
        // A growth still running would overwrite the scale set below.
        engine::Tweens::Kill(*_refs.CatchZone);
        _refs.CatchZone->SetLocalScale(engine::Vector3(scale));
        return;
    }
    // Only the latest size is kept: changes to 2 and then 3 in one menu visit give a single growth
    // to 3.
    _upgraded = true;
    _newScale = scale;
}

void HeroCatchZoneScaler::OnClosed() {
    if (!_upgraded || !_newScale) return;
    // Cleared so that closing the menu again without a new change plays nothing; _newScale keeps
    // its old value.
    _upgraded = false;
    const float scale = *_newScale;
    // Shown before the start delay, so the ring is first seen at its old size. With the default
    // timings it hides about 2.1 s after closing: 0.3 + 0.8 + 1.0.
    if (_refs.CatchZoneModel) _refs.CatchZoneModel->SetActive(true);
    if (_coroutines)
        StartRoutine(_coroutines->CallWithDelay([this, scale] { Grow(scale); }, _refs.StartDelay));
    else
        Grow(scale);
}

void HeroCatchZoneScaler::Grow(float scale) {
    if (!_refs.CatchZone) return;
    if (_refs.Vfx) _refs.Vfx->Play();
    engine::Ref<engine::SceneObject> model = _refs.CatchZoneModel
                                                 ? engine::Ref<engine::SceneObject>(*_refs.CatchZoneModel)
                                                 : engine::Ref<engine::SceneObject>();
    // The tween may finish after this component is gone, so its callback holds a checked reference
    // instead of a bare pointer.
    engine::Ref<HeroCatchZoneScaler> self(*this);
    engine::Tweens::Scale(*_refs.CatchZone, engine::Vector3(scale), _refs.Duration).OnComplete([self, model] {
        if (!self) return;
        auto hide = [model] {
            if (model) model->SetActive(false);
        };
        if (self->_coroutines)
            self->StartRoutine(self->_coroutines->CallWithDelay(hide, self->_refs.HideDelay));
        else
            hide();
    });
}

} // namespace game
