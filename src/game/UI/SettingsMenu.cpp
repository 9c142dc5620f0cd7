/*
 * Flips the sound, music and vibration switches and opens or closes the settings panel, stopping
 * game time while it is open if PausesGame is set. Each switch flips its flag, changes the
 * button's sprite and passes the new value to its device and to the saved preferences, where those
 * are present. SetPrefs runs the same switches to bring the flags to the saved state, so the
 * buttons and the audio backend should be set before it.
 */
#include "game/UI/SettingsMenu.h"

#include "engine/anim/Animator.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/HapticSink.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/Services/HapticService.h"

namespace game {

void SettingsMenu::SetSoundButton(engine::Button& button, std::string enabledSprite,
                                  std::string disabledSprite) {
    _soundButton = button;
    _enabledSoundSprite = std::move(enabledSprite);
    _disabledSoundSprite = std::move(disabledSprite);
}

void SettingsMenu::SetVibroButton(engine::Button& button, std::string enabledSprite,
                                  std::string disabledSprite) {
    _vibroButton = button;
    _enabledVibroSprite = std::move(enabledSprite);
    _disabledVibroSprite = std::move(disabledSprite);
}

void SettingsMenu::SetMusicButton(engine::Button& button, std::string enabledSprite,
                                  std::string disabledSprite) {
    _musicButton = button;
    _enabledMusicSprite = std::move(enabledSprite);
    _disabledMusicSprite = std::move(disabledSprite);
}

void SettingsMenu::Awake() {
    _animator = GetComponent<engine::Animator>();
}

void SettingsMenu::SetSprite(engine::Button* button, const std::string& sprite) {
    if (!button) return;
    if (auto* image = button->Owner().GetComponent<engine::Image>()) image->Sprite = sprite;
}

// The animation is chosen from the state before the flip, the pause from the state after it.
void SettingsMenu::SwitchSettingsMenu() {
    if (_animator) _animator->Play(_isOpen ? "Close" : "Open");
    _isOpen = !_isOpen;
    if (PausesGame) Pause(_isOpen);
}

void SettingsMenu::OnDisable() {
    Pause(false); // a panel taken away while open (a reset reloads the park) lets the game go on
}

void SettingsMenu::Pause(bool pause) {
    // A repeated Pause(true) would save the zeros as the values to return to, and a Pause(false)
    // with no pause before it would overwrite the current time settings with old ones.
    if (pause == _paused) return;
    engine::Time& time = GetWorld().GetTime();
    if (pause) {
        _pausedScale = time.TimeScale();
        _pausedFixedStep = time.FixedDeltaTime();
        time.SetTimeScale(0.0f);
        time.SetFixedDeltaTime(0.0f);
    } else {
        time.SetTimeScale(_pausedScale);
        time.SetFixedDeltaTime(_pausedFixedStep);
    }
    _paused = pause;
}

void SettingsMenu::SwitchMusic() {
    _musicEnable = !_musicEnable;
    if (_audioBackend) _audioBackend->SetMusicEnabled(_musicEnable);
    SetSprite(_musicButton.Get(), _musicEnable ? _enabledMusicSprite : _disabledMusicSprite);
    if (_prefs) {
        _prefs->Music = _musicEnable;
        _prefs->Save();
    }
}

void SettingsMenu::SwitchSound() {
    _volumeEnable = !_volumeEnable;
    if (_audioBackend) _audioBackend->SetMasterVolume(_volumeEnable ? 1.0f : 0.0f);
    SetSprite(_soundButton.Get(), _volumeEnable ? _enabledSoundSprite : _disabledSoundSprite);
    if (_prefs) {
        _prefs->Sound = _volumeEnable;
        _prefs->Save();
    }
}

void SettingsMenu::SwitchVibro() {
    _vibroEnable = !_vibroEnable;
    SetSprite(_vibroButton.Get(), _vibroEnable ? _enabledVibroSprite : _disabledVibroSprite);
    if (auto* sink = HapticService::Sink()) sink->SetEnabled(_vibroEnable);
    if (_prefs) {
        _prefs->Vibration = _vibroEnable;
        _prefs->Save();
    }
}

void SettingsMenu::SetPrefs(engine::PlayerPrefs* prefs) {
    _prefs = nullptr; // applying the saved state must not write it back
    // The switches toggle, so each runs only where the saved value differs. With Sound saved as
    // false and _volumeEnable still true, one SwitchSound sets the volume to 0 and shows the
    // disabled sprite; with equal values nothing is called.
    if (prefs && prefs->Sound != _volumeEnable) SwitchSound();
    if (prefs && prefs->Vibration != _vibroEnable) SwitchVibro();
    if (prefs && prefs->Music != _musicEnable) SwitchMusic();
    _prefs = prefs;
}

} // namespace game
