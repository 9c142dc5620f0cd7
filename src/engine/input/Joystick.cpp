/*
 * Press, Drag and SetAxes each store a vector of length at most 1, and the handle position follows
 * from it as centre plus vector times range. Dead zone and snapping are applied only in Reading,
 * so changing them affects a held stick at once and leaves the handle alone.
 */
#include "engine/input/Joystick.h"

#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void Joystick::SetDeadZone(float deadZone) {
    assert(deadZone >= 0.0f && deadZone <= 1.0f);
    _deadZone = deadZone;
}

void Joystick::SetHandleRange(float pixels) {
    assert(pixels > 0.0f);
    _handleRange = pixels;
    _handle = _centre + _input * _handleRange;
}

void Joystick::SetAxisOptions(JoystickAxes axes) {
    _axes = axes;
    // Narrowing drops the other axis from the held vector, and widening again does not restore it
    // until new input arrives.
    _input = Constrain(_input);
    _handle = _centre + _input * _handleRange;
}

void Joystick::SetSnapping(bool snapping) {
    _snapping = snapping;
}

glm::vec2 Joystick::Constrain(glm::vec2 v) const {
    // A NaN would fail the length test below and stay in the stored input, so non-finite vectors
    // count as rest.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return glm::vec2(0.0f);
    if (_axes == JoystickAxes::HorizontalOnly) v.y = 0.0f;
    if (_axes == JoystickAxes::VerticalOnly) v.x = 0.0f;
    float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

glm::vec2 Joystick::Reading() const {
    if (!_enabled) return glm::vec2(0.0f);
    float length = glm::length(_input);
    if (length == 0.0f || length < _deadZone) return glm::vec2(0.0f);
    if (!_snapping) return _input;
    constexpr float step = 3.14159265358979f / 4.0f;
    // Rounds to a multiple of 45 degrees: (0.8, 0.1) lies at about 7 degrees, so it reads (0.806,
    // 0), its full length.
    float angle = std::round(std::atan2(_input.y, _input.x) / step) * step;
    glm::vec2 snapped(std::cos(angle) * length, std::sin(angle) * length);
    // Kill the rounding dust so a snapped-straight reading is exactly straight.
    if (std::abs(snapped.x) < 1e-6f) snapped.x = 0.0f;
    if (std::abs(snapped.y) < 1e-6f) snapped.y = 0.0f;
    return snapped;
}

void Joystick::Press(glm::vec2 centre) {
    if (!_enabled) return;
    _pressed = true;
    _centre = centre;
    _handle = centre;
    _input = glm::vec2(0.0f);
}

void Joystick::Drag(glm::vec2 point) {
    if (!_enabled || !_pressed) return;
    _input = Constrain((point - _centre) / _handleRange);
    _handle = _centre + _input * _handleRange;
}

void Joystick::Release() {
    if (!_pressed) return;
    Reset();
}

void Joystick::SetAxes(float x, float y) {
    if (!_enabled) return;
    _input = Constrain(glm::vec2(x, y));
    _handle = _centre + _input * _handleRange;
}

void Joystick::Reset() {
    _pressed = false;
    _input = glm::vec2(0.0f);
    _handle = _centre;
}

void Joystick::Disable() {
    Reset();
    _enabled = false;
}

} // namespace engine
