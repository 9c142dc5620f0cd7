/*
 * Applies due script entries in order through a cursor that only moves forward, then puts the held
 * stick vector back on the joystick.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/input/Joystick.h"

namespace engine {

void ScriptedInputSource::Advance(float time, Joystick& joystick, const TapHandler& tap,
                                  const WalkHandler& walk) {
    const std::vector<InputScript::Entry>& entries = _script.Entries();
    while (_next < entries.size() && entries[_next].At <= time) {
        const InputScript::Entry& entry = entries[_next++];
        if (entry.Stick) {
            _held = entry.Stick;
            joystick.SetAxes(_held->x, _held->y);
            if (walk) walk(nullptr);
        }
        if (entry.WalksTo()) {
            // Were the vector still held, the last line would overwrite the walk's steering on
            // every call.
            _held.reset();
            if (walk) walk(&entry);
        }
        if (entry.Tap && tap) tap(*entry.Tap);
    }
    if (_held) joystick.SetAxes(_held->x, _held->y);
}

} // namespace engine
