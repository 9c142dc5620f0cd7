#pragma once

#include "game/Types/AnimalType.h"

#include <vector>

namespace game {

class WildAnimalsMonitor;

/// A leader who lets caught animals go in a wild area's release zone (the keeper). The area needs nothing
/// else of him, so animals sit below the keeper.
class IAnimalsReleaser {
public:
    virtual ~IAnimalsReleaser() = default;
    /// Every follower of these kinds that was caught in the area of `home` (any area without one) goes
    /// back to the wild.
    virtual void ReleaseAnimals(const std::vector<AnimalType>& types, const WildAnimalsMonitor* home) = 0;
};

} // namespace game
