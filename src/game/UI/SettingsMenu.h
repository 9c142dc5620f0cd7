#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>

namespace engine {
class Animator;
class IAudioBackend;
struct PlayerPrefs;
} // namespace engine

namespace game {

/// The settings panel: opens and closes with the "Open" / "Close" animation states of the animator on
/// its object, and holds the sound, music and vibration switches. The switches are the player's own
/// settings (kept apart from the progress); every start has the panel closed. While it is open the game
/// stands still (time scale 0), as a player expects of a settings panel.
class SettingsMenu : public engine::Component {
public:
    void SetSoundButton(engine::Button& button, std::string enabledSprite, std::string disabledSprite);
    void SetVibroButton(engine::Button& button, std::string enabledSprite, std::string disabledSprite);
    void SetMusicButton(engine::Button& button, std::string enabledSprite, std::string disabledSprite);
    /// Whether opening the panel stops game time (on in the game).
    bool PausesGame = false;
    /// Where the global volume is set (the app's audio device); without one the sound switch only
    /// changes its icon.
    void SetAudioBackend(engine::IAudioBackend* backend) { _audioBackend = backend; }
    /// The player's saved switches: applied at once, and every switch is written back to them.
    void SetPrefs(engine::PlayerPrefs* prefs);

    void Awake() override;
    void OnDisable() override;

    void SwitchSettingsMenu();
    void SwitchSound();
    void SwitchMusic();
    void SwitchVibro();

    bool IsOpen() const { return _isOpen; }
    bool VolumeEnabled() const { return _volumeEnable; }
    bool VibroEnabled() const { return _vibroEnable; }
    bool MusicEnabled() const { return _musicEnable; }

private:
    static void SetSprite(engine::Button* button, const std::string& sprite);

    engine::Ref<engine::Button> _soundButton;
    std::string _enabledSoundSprite;
    std::string _disabledSoundSprite;
    engine::Ref<engine::Button> _vibroButton;
    std::string _enabledVibroSprite;
    std::string _disabledVibroSprite;
    engine::Ref<engine::Button> _musicButton;
    std::string _enabledMusicSprite;
    std::string _disabledMusicSprite;
    engine::IAudioBackend* _audioBackend = nullptr; // a device, not a scene thing
    engine::PlayerPrefs* _prefs = nullptr;          // owned by the app, outlives every scene
    engine::Ref<engine::Animator> _animator;
    bool _isOpen = false;
    bool _volumeEnable = true;
    bool _vibroEnable = true;
    bool _musicEnable = true;
    // The time scale and physics step as they were when the panel stopped the game.
    bool _paused = false;
    float _pausedScale = 1.0f, _pausedFixedStep = 0.02f;
    void Pause(bool pause);
};

} // namespace game
