/*
 * Turns the stick's reading into start and stop events by comparing each frame's deflection with
 * the one stored the frame before.
 */
#include "game/Services/InputService.h"

#include <glm/geometric.hpp>

namespace game {

InputService::InputService() : _joystick(&_ownJoystick) {}

void InputService::Awake() {
    Enable();
}

glm::vec2 InputService::JoystickInput() const {
    if (!Enabled) return glm::vec2(0.0f);
    return glm::vec2(_joystick->Horizontal(), _joystick->Vertical());
}

void InputService::Enable() {
    _joystick->Enable();
    _joystick->Reset();
    Enabled = true;
}

void InputService::Disable() {
    _joystick->Reset();
    _joystick->Hide();
    _joystick->Disable();
    Enabled = false;
    // Enabled is already false here, so handlers read zero input. If the stick was deflected,
    // InputStopped follows at the next Update.
    InputDisabled.Raise();
}

void InputService::Update() {
    const glm::vec2 input = JoystickInput();
    const float length = glm::length(input);
    if (!_lastJoystickInput || (glm::length(*_lastJoystickInput) == 0.0f && length != 0.0f))
        InputStarted.Raise();
    if (_lastJoystickInput && glm::length(*_lastJoystickInput) > 0.0f && length == 0.0f) InputStopped.Raise();
    _lastJoystickInput = input;
}

} // namespace game
