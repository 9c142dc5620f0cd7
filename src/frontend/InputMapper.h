#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>

namespace engine {
class Joystick;
class UISystem;
} // namespace engine

namespace frontend {

/// Turns pointer, keyboard and gamepad input into presses of the engine's buttons and moves of the
/// floating stick. Knows nothing of SDL: the window feeds it points in window pixels (y down, as SDL
/// reports them), key states and gamepad axes.
///
/// A press over a button (or any pointer-blocking element) goes to the interface; a press anywhere else
/// puts the stick there, and that pointer drags it until it is released. Keyboard and gamepad set the
/// stick's axes while no pointer holds it; when they fall back to rest the stick is zeroed once, so a
/// script or the bot feeding the same stick is not overridden every frame.
class InputMapper {
public:
    enum Key { Up, Down, Left, Right, KeyCount };

    void SetScreenHeight(float height) { _height = height; }
    /// Window point (y down) to a screen point (y up).
    engine::Vector2 ToScreen(engine::Vector2 windowPoint) const {
        return {windowPoint.x, _height - windowPoint.y};
    }

    void PointerDown(std::int64_t id, engine::Vector2 windowPoint, engine::UISystem* ui,
                     engine::Joystick& stick);
    void PointerMove(std::int64_t id, engine::Vector2 windowPoint, engine::Joystick& stick);
    void PointerUp(std::int64_t id, engine::Vector2 windowPoint, engine::UISystem* ui,
                   engine::Joystick& stick);
    /// Ends every press (focus lost, pause): the stick rests and no button clicks.
    void ReleaseAll(engine::Joystick& stick);

    void SetKey(Key key, bool down) { _keys[key] = down; }
    /// Raw gamepad stick, each axis -1..1 with y down (as game controllers report it).
    void SetGamepadStick(engine::Vector2 raw) { _gamepad = raw; }
    /// Applies keyboard / gamepad to the stick; call once per frame after the events.
    void Update(engine::Joystick& stick);

    /// Radial dead zone with the rest rescaled, so strength still runs from 0 to 1 past the dead zone.
    static engine::Vector2 ApplyDeadZone(engine::Vector2 v, float deadZone);
    static constexpr float GamepadDeadZone = 0.18f;

    bool StickHeld() const { return _stickPointer.has_value(); }

private:
    float _height = 720;
    bool _keys[KeyCount] = {};
    engine::Vector2 _gamepad{0};
    std::optional<std::int64_t> _stickPointer;
    std::optional<std::int64_t> _uiPointer;
    bool _directActive = false; // the last Update put a non-zero keyboard / gamepad reading on the stick
};

} // namespace frontend
