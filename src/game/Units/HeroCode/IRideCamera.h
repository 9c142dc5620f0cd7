#pragma once

namespace game {

/// The camera state that follows the keeper while he rides (switched by his movement on mounting and on
/// leaving the ride).
class IRideCamera {
public:
    virtual ~IRideCamera() = default;
    virtual void ActivateRideCamera() = 0;
    virtual void DeActivateRideCamera() = 0;
};

} // namespace game
