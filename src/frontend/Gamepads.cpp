/*
 * Keeps the opened SDL controllers in a list, plus a pointer to the one in use, which stick
 * reading and rumble go to. Open takes in what is already plugged in; HandleEvent then adds and
 * removes devices and moves the pointer to whichever controller last sent axis or button-down
 * input.
 */
#include "frontend/Gamepads.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace frontend {

Gamepads::~Gamepads() {
    Close();
}

bool Gamepads::Open() {
    // Close shuts the subsystem down only if it was started here, so one that was already running
    // is left alone.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        _ownsSubsystem = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) Add(i);
    return true;
}

void Gamepads::Close() {
    for (SDL_GameController* p : _pads)
        SDL_GameControllerClose(p);
    _pads.clear();
    _current = nullptr;
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _ownsSubsystem = false;
}

void Gamepads::Add(int deviceIndex) {
    SDL_GameController* p = SDL_GameControllerOpen(deviceIndex);
    if (!p) return;
    if (std::find(_pads.begin(), _pads.end(), p) != _pads.end()) return; // opened already at start-up
    _pads.push_back(p);
    if (!_current) _current = p;
    const char* name = SDL_GameControllerName(p);
    engine::Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void Gamepads::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Add(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        // Removal events carry an instance id, while added events carry a device index.
        SDL_GameController* p = SDL_GameControllerFromInstanceID(e.cdevice.which);
        if (!p) break;
        // The pointer leaves the list and _current before the close, so neither keeps a closed
        // handle.
        std::erase(_pads, p);
        if (_current == p) _current = _pads.empty() ? nullptr : _pads.front();
        SDL_GameControllerClose(p);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN: {
        const SDL_JoystickID id = e.type == SDL_CONTROLLERAXISMOTION ? e.caxis.which : e.cbutton.which;
        if (SDL_GameController* p = SDL_GameControllerFromInstanceID(id)) _current = p;
        break;
    }
    default:
        break;
    }
}

engine::Vector2 Gamepads::LeftStick() const {
    if (!_current) return engine::Vector2(0);
    const auto axis = [&](SDL_GameControllerAxis a) {
        // SDL axes reach -32768, which divides to just below -1, hence the lower bound.
        return std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(_current, a)) / 32767.0f);
    };
    return {axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY)};
}

bool Gamepads::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (!_current) return false;
    const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    // A zero or negative duration becomes 1 ms; a negative one would otherwise wrap to a huge
    // unsigned value.
    return SDL_GameControllerRumble(_current, strength(lowFrequency), strength(highFrequency),
                                    static_cast<Uint32>(std::max(milliseconds, 1))) == 0;
}

} // namespace frontend
