#pragma once

namespace game {

class Point;

/// A set of slots that cash bundles are laid on.
class ICashStorage {
public:
    virtual ~ICashStorage() = default;
    /// At least one slot is free.
    virtual bool CanStoreNew() const = 0;
    /// The first free slot in creation order, or nullptr when every one is taken.
    virtual Point* GetAvailablePoint() const = 0;
};

} // namespace game
