#pragma once

namespace app {

/// How many game steps a shown frame runs at a given speed. Every step is as long as the shown frame (the
/// length speed 1 would use), so at any speed the game goes through the same fixed steps, triggers and
/// physics, only more of them per picture. A fractional speed carries its remainder to the next frame.
class FrameStepper {
public:
    explicit FrameStepper(double speed) : _speed(speed > 0.0 ? speed : 1.0) {}

    /// The number of game steps for the next shown frame (0 now and then below speed 1).
    int NextFrame() {
        _budget += _speed;
        int steps = static_cast<int>(_budget + 1e-9);
        _budget -= steps;
        if (_budget < 0.0) _budget = 0.0;
        return steps;
    }

private:
    double _speed;
    double _budget = 0.0;
};

} // namespace app
