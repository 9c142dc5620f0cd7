#pragma once

#include "bot/Activity.h"

namespace bot {

/// Letting go: the ring catches whatever runs through it, so the line can fill with animals that no room
/// has a place for. Those are walked back to the release pad of the meadow each was caught in, which frees
/// the line for animals that sell.
class ReleaseActivity final : public Activity {
public:
    static constexpr float FullLineScore = 62.0f; ///< the line is full and some of it can go nowhere
    static constexpr float SomeUnwantedScore =
        50.0f; ///< room left in the line, but some of it is dead weight

    const char* Name() const override { return "release"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
