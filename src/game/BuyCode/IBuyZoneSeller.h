#pragma once

namespace game {

/// What the owner of a buy zone tells anyone looking at it (the keeper's autoplayer, hints): whether
/// buying it is what the game asks for now, and whether a part payment is kept for later. The zone itself
/// knows only its price.
class IBuyZoneSeller {
public:
    virtual ~IBuyZoneSeller() = default;
    /// Buying this is the current target of the game loop.
    virtual bool SellsCurrentTarget() const = 0;
    /// The owner stores what is still to pay after a part payment (every buy place of the game does).
    virtual bool KeepsPartPayments() const { return true; }
};

} // namespace game
