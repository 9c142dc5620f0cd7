#pragma once

namespace game {

/// Marks the keeper's body. Zones that react only to the keeper look for it on the body that entered,
/// so they need not know the keeper's own components.
class IHero {
public:
    virtual ~IHero() = default;
};

} // namespace game
