#pragma once

namespace game {

/// The building as its rooms see it: a room that grows has the walkable mesh rebuilt. The building
/// implements it, so rooms need not know the building.
class IRoomHost {
public:
    virtual ~IRoomHost() = default;
    virtual void ReBake() = 0;
};

} // namespace game
