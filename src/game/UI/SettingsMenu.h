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
/// its object, and holds the sound and vibration switches. The switches are the player's own settings
/// (kept apart from the progress); every start has the panel closed.
class SettingsMenu : public engine::Component {
public:
    void SetSoundButton(engine::Button& button, std::string enabledSprite, std::string disabledSprite);
    void SetVibroButton(engine::Button& button, std::string enabledSprite, std::string disabledSprite);
    /// Where the global volume is set (the app's audio device); without one the sound switch only
    /// changes its icon.
    void SetAudioBackend(engine::IAudioBackend* backend) { _audioBackend = backend; }
    /// The player's saved switches: applied at once, and every switch is written back to them.
    void SetPrefs(engine::PlayerPrefs* prefs);

    void Awake() override;

    void SwitchSettingsMenu();
    void SwitchSound();
    void SwitchVibro();

    bool IsOpen() const { return _isOpen; }
    bool VolumeEnabled() const { return _volumeEnable; }
    bool VibroEnabled() const { return _vibroEnable; }

private:
    static void SetSprite(engine::Button* button, const std::string& sprite);

    engine::Ref<engine::Button> _soundButton;
    std::string _enabledSoundSprite;
    std::string _disabledSoundSprite;
    engine::Ref<engine::Button> _vibroButton;
    std::string _enabledVibroSprite;
    std::string _disabledVibroSprite;
    engine::IAudioBackend* _audioBackend = nullptr; // a device, not a scene thing
    engine::PlayerPrefs* _prefs = nullptr;          // owned by the app, outlives every scene
    engine::Ref<engine::Animator> _animator;
    bool _isOpen = false;
    bool _volumeEnable = true;
    bool _vibroEnable = true;
};

} // namespace game
