/*
 * Gives each pointer one owner, the interface or the stick, and lets keys or the gamepad drive the
 * stick while no pointer does. A press stores its id in one of two slots, and a later move or
 * release acts only when its id matches. Update turns the stored key and gamepad state into stick
 * axes, and _directActive remembers that the stick still has to be zeroed.
 */
#include "frontend/InputMapper.h"

#include "engine/input/Joystick.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace frontend {

using engine::Vector2;

void InputMapper::PointerDown(std::int64_t id, Vector2 windowPoint, engine::UISystem* ui,
                              engine::Joystick& stick) {
    const Vector2 p = ToScreen(windowPoint);
    // The interface is offered a press only while it holds no other, so a second finger over a
    // button goes to the stick.
    if (ui && !_uiPointer && ui->PointerDown(p)) {
        _uiPointer = id;
        return;
    }
    if (_stickPointer || _uiPointer == id) return; // one thumb steers
    if (!stick.IsEnabled()) return;
    _stickPointer = id;
    stick.Press(p);
}

void InputMapper::PointerMove(std::int64_t id, Vector2 windowPoint, engine::Joystick& stick) {
    if (_stickPointer == id) stick.Drag(ToScreen(windowPoint));
}

void InputMapper::PointerUp(std::int64_t id, Vector2 windowPoint, engine::UISystem* ui,
                            engine::Joystick& stick) {
    if (_uiPointer == id) {
        _uiPointer.reset();
        if (ui) ui->PointerUp(ToScreen(windowPoint));
        return;
    }
    if (_stickPointer == id) {
        _stickPointer.reset();
        stick.Release();
    }
}

void InputMapper::ReleaseAll(engine::Joystick& stick) {
    if (_stickPointer) stick.Release();
    _stickPointer.reset();
    _uiPointer.reset();
    for (bool& k : _keys)
        k = false;
    _gamepad = Vector2(0);
    if (_directActive) stick.SetAxes(0, 0);
    _directActive = false;
}

Vector2 InputMapper::ApplyDeadZone(Vector2 v, float deadZone) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (!std::isfinite(len) || len <= deadZone) return Vector2(0);
    // With a dead zone of 0.18, a length of 0.59 gives 0.41 / 0.82 = 0.5; the cap holds lengths
    // past 1 to full strength.
    const float strength = std::min(1.0f, (len - deadZone) / (1.0f - deadZone));
    return v / len * strength;
}

void InputMapper::Update(engine::Joystick& stick) {
    if (_stickPointer) {
        _directActive = false; // the thumb wins; its release resets the stick
        return;
    }
    Vector2 v((_keys[Right] ? 1.0f : 0.0f) - (_keys[Left] ? 1.0f : 0.0f),
              (_keys[Up] ? 1.0f : 0.0f) - (_keys[Down] ? 1.0f : 0.0f));
    if (v == Vector2(0)) {
        const Vector2 pad = ApplyDeadZone(_gamepad, GamepadDeadZone);
        v = Vector2(pad.x, -pad.y);
    }
    if (v != Vector2(0)) {
        const float len = std::sqrt(v.x * v.x + v.y * v.y);
        // Up and Right together give (1, 1), cut to about (0.71, 0.71); shorter gamepad readings
        // keep their strength.
        if (len > 1.0f) v /= len;
        stick.SetAxes(v.x, v.y);
        _directActive = true;
    } else if (_directActive) {
        stick.SetAxes(0, 0);
        _directActive = false;
    }
}

} // namespace frontend
