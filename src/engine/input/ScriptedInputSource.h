#pragma once

#include "engine/input/InputScript.h"

#include <functional>
#include <string>

namespace engine {

class Joystick;

/// Plays an input script against game time, like a person holding the stick and tapping buttons.
class ScriptedInputSource {
public:
    using TapHandler = std::function<void(const std::string&)>;
    /// Told of each walkTo entry as it comes due, and with nullptr when a stick entry takes the stick back.
    using WalkHandler = std::function<void(const InputScript::Entry*)>;

    explicit ScriptedInputSource(InputScript script) : _script(std::move(script)) {}

    /// Applies every entry due by `time` exactly once, in file order. The last stick entry stays held: it is
    /// put on the stick again on every call, so a stick that was reset (a camera flight disables and
    /// re-enables input) reads the held value again, as under a thumb that never let go.
    /// A walkTo entry lets go of the held stick: whoever handles the walk steers from then on.
    void Advance(float time, Joystick& joystick, const TapHandler& tap, const WalkHandler& walk = {});

    bool Finished() const { return _next == _script.Entries().size(); }
    size_t Applied() const { return _next; }

private:
    InputScript _script;
    size_t _next = 0;
    std::optional<glm::vec2> _held;
};

} // namespace engine
