#pragma once

#include "engine/core/Math.h"

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace frontend {

/// Game controllers, opened as they are plugged in and closed as they go. The one used last steers.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts the controller subsystem and opens what is connected; false when there is none to start.
    bool Open();
    void Close();
    /// Device added / removed and input on a controller (which makes it the current one).
    void HandleEvent(const SDL_Event& event);
    /// Left stick of the current controller, each axis -1..1, y down.
    engine::Vector2 LeftStick() const;
    std::size_t Count() const { return _pads.size(); }
    /// A rumble on the current controller; strengths 0..1. False when nothing can rumble.
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

private:
    void Add(int deviceIndex);
    std::vector<_SDL_GameController*> _pads;
    _SDL_GameController* _current = nullptr;
    bool _ownsSubsystem = false;
};

} // namespace frontend
