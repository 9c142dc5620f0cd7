#pragma once

namespace game {

class Interactable;

/// A party that wants to hear directly when an interaction it started has finished (before the
/// interactable's own Finished subscribers).
class IInteractive {
public:
    virtual ~IInteractive() = default;
    virtual void FinishInteraction(Interactable& interactable) = 0;
};

} // namespace game
