#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Which axes the stick moves along.
enum class JoystickAxes { Both, HorizontalOnly, VerticalOnly };

/// The floating on-screen stick: a press puts its centre under the thumb, dragging moves the handle up to
/// the handle range and sets direction and strength. Keyboard, gamepad and scripts feed it through
/// SetAxes. The app owns it; the game reads Horizontal / Vertical every frame.
class Joystick {
public:
    float Horizontal() const { return Reading().x; } ///< -1 to 1
    float Vertical() const { return Reading().y; }   ///< -1 to 1, up is positive
    glm::vec2 Reading() const;                       ///< both axes after dead zone and snapping; length <= 1

    void SetDeadZone(float deadZone); ///< 0 to 1: a reading shorter than this reads zero
    float DeadZone() const { return _deadZone; }
    void SetHandleRange(float pixels); ///< > 0: how far the handle moves from the centre at full strength
    float HandleRange() const { return _handleRange; }
    void SetAxisOptions(JoystickAxes axes);
    JoystickAxes AxisOptions() const { return _axes; }
    void SetSnapping(bool snapping); ///< on: the direction snaps to the nearest of eight, strength kept
    bool Snapping() const { return _snapping; }

    /// Pointer input, in screen pixels.
    void Press(glm::vec2 centre);
    void Drag(glm::vec2 point); ///< ignored unless pressed
    void Release();             ///< back to rest: zero reading, handle at the centre

    /// Direct input (keyboard, gamepad, scripts): the vector is clamped to length 1.
    void SetAxes(float x, float y);

    /// Zero reading, handle back to the centre, any press ended (the thumb has to press again).
    void Reset();

    void Enable() { _enabled = true; } ///< does not show a hidden stick
    void Disable();                    ///< resets; a disabled stick ignores input and reads zero
    bool IsEnabled() const { return _enabled; }
    void Show() { _shown = true; }
    void Hide() { _shown = false; }
    bool IsShown() const { return _shown; }
    bool IsPressed() const { return _pressed; }

    glm::vec2 Centre() const { return _centre; }         ///< where the last press put the stick
    glm::vec2 HandlePosition() const { return _handle; } ///< screen pixels, for drawing
    glm::vec2 RawInput() const { return _enabled ? _input : glm::vec2(0.0f); } ///< before dead zone

private:
    glm::vec2 Constrain(glm::vec2 v) const; ///< axis options, then length <= 1

    float _deadZone = 0.0f;
    float _handleRange = 100.0f;
    JoystickAxes _axes = JoystickAxes::Both;
    bool _snapping = false;
    bool _enabled = true;
    bool _shown = true;
    bool _pressed = false;
    glm::vec2 _centre{0.0f};
    glm::vec2 _handle{0.0f};
    glm::vec2 _input{0.0f};
};

} // namespace engine
