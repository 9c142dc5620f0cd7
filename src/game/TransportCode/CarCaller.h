#pragma once

#include "engine/core/Event.h"

namespace game {

/// Shared by the call button and the car: the button calls, the car listens. One instance per run.
class CarCaller {
public:
    engine::Event<> Called;
    void Call() { Called.Raise(); }
};

} // namespace game
