#pragma once

namespace game {

/// Whoever takes the cleaning tool from its stand (the keeper's cleaner). The stand needs nothing else of
/// him, so cleaning sits below the keeper.
class IToolTaker {
public:
    virtual ~IToolTaker() = default;
    /// Whether his hands are free for the tool: he cannot hold it beside a line of animals or a sack of food.
    virtual bool HandsFree() const = 0;
    virtual void TakeTool() = 0;
    virtual void PutToolAway() = 0;
};

} // namespace game
