#pragma once

namespace game {

/// What the keeper's movement needs of the ride stand a ride came from: once the ride model has run back
/// after the ride, the stand shows its parked model again and starts its cooldown.
class ITransport {
public:
    virtual ~ITransport() = default;
    virtual void ReturnTransport() = 0;
};

} // namespace game
