#pragma once

#include "bot/Activity.h"

namespace bot {

/// Catching: walk to the nearest catchable wild animal of an opened kind, stay on it (it runs) until it
/// is caught, and go on until the keeper's line is full.
class CatchActivity final : public Activity {
public:
    const char* Name() const override { return "catch"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
