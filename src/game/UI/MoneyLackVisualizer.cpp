/*
 * Flashes a price text in a warning colour and then returns it to its own. ShowMoneyLack tints the
 * text and starts a delayed routine that fades it back, and _flashing marks the time in between so
 * that OnDisable knows whether there is a colour to restore.
 */
#include "game/UI/MoneyLackVisualizer.h"

#include "engine/core/Assert.h"
#include "engine/tween/Tween.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/UI/ColorTween.h"

namespace game {

void MoneyLackVisualizer::Start() {
    TakeDefaults();
}

void MoneyLackVisualizer::TakeDefaults() {
    // The colour is read once only; reading it again during a flash would store the warning colour
    // as the default.
    if (_started) return;
    _started = true;
    if (_textField) _defaultTextColor = _textField->GetColor();
    _coroutineService.Reset(ServiceLocator::Get<CoroutineService>());
}

void MoneyLackVisualizer::ShowMoneyLack() {
    ZOO_ASSERT(_settings != nullptr, "MoneyLackVisualizer without settings");
    // A flash asked for before the first frame still knows the text's own colour.
    TakeDefaults();
    engine::Text* text = _textField.Get();
    if (!text || !IsActiveAndEnabled() || !_coroutineService) return;
    // A new flash cancels the pending return of the previous one. With a ColoredDuration of 0.6,
    // flashes at 0 and 0.4 seconds lead to a single fade back at 1.0.
    StopAllRoutines();
    engine::Tweens::Kill(*text);
    const auto& fade = _settings->FadeSettings;
    TweenColor(*text, _settings->EffectTextColor, fade.ShowDuration).SetEase(fade.Ease);
    _flashing = true;
    StartRoutine(_coroutineService->CallWithDelay(
        [this] {
            engine::Text* t = _textField.Get();
            if (!t) return;
            engine::Tweens::Kill(*t);
            TweenColor(*t, _defaultTextColor, _settings->FadeSettings.HideDuration)
                .SetEase(_settings->FadeSettings.Ease)
                .OnComplete([self = engine::Ref<MoneyLackVisualizer>(this)] {
                    if (self) self->_flashing = false;
                });
        },
        _settings->ColoredDuration));
}

// An interrupted flash would leave the text tinted, so its own colour is put back at once, without
// a fade.
void MoneyLackVisualizer::OnDisable() {
    if (!_flashing) return;
    _flashing = false;
    if (engine::Text* text = _textField.Get()) {
        engine::Tweens::Kill(*text);
        text->SetColor(_defaultTextColor);
    }
}

} // namespace game
