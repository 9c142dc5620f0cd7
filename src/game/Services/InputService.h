#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Joystick.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

#include <glm/vec2.hpp>
#include <optional>

namespace game {

/// The keeper's stick: its reading while input is on, switching input off and on, and notices when the
/// stick starts or stops being deflected and when input is switched off.
class InputService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "InputService";

    InputService();

    void Awake() override;
    void Update() override;

    /// (horizontal, vertical) of the stick while Enabled, else zero.
    glm::vec2 JoystickInput() const;
    void Enable();  ///< enables and resets the stick; does not show a hidden one
    void Disable(); ///< resets, hides and disables the stick, then raises InputDisabled

    bool Enabled = true;

    /// The stick the app owns. Without one the service uses a stick of its own (headless tests).
    void SetJoystick(engine::Joystick* joystick) { _joystick = joystick ? joystick : &_ownJoystick; }
    engine::Joystick& Joystick() const { return *_joystick; }

    engine::Event<> InputStarted;
    engine::Event<> InputStopped;
    engine::Event<> InputDisabled;

private:
    engine::Joystick _ownJoystick;
    engine::Joystick* _joystick;
    std::optional<glm::vec2> _lastJoystickInput;
};

} // namespace game
