#pragma once

#include <functional>

namespace engine {
class Button;
class IAudioBackend;
class Transform;
} // namespace engine

namespace game {

class SettingsMenu;

/// Builds the settings corner of the HUD under a canvas element: a gear button that opens a small panel
/// with the sound and vibration switches, its "Open" / "Close" animation and the button wiring.
class SettingsMenuBuilder {
public:
    /// `audio` is the device whose global volume the sound switch sets (may be nullptr).
    static SettingsMenu& Build(engine::Transform& parent, engine::IAudioBackend* audio);

    static engine::Button* SoundButton(const SettingsMenu& menu);
    static engine::Button* VibroButton(const SettingsMenu& menu);
    static engine::Button* MusicButton(const SettingsMenu& menu);
    static engine::Button* OpenButton(const SettingsMenu& menu);
    static engine::Transform* Panel(const SettingsMenu& menu);
    /// Adds "Reset progress" to the panel: the button ("ResetProgressButton") asks first in a small dialog
    /// ("ResetConfirm" with "ResetConfirm.Yes" / "ResetConfirm.No"); only Yes calls `erase`.
    static void AddResetButton(SettingsMenu& menu, std::function<void()> erase);
    static engine::Transform* ResetDialog(const SettingsMenu& menu);
};

} // namespace game
