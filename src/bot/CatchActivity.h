#pragma once

#include "bot/Activity.h"
#include "engine/core/Ref.h"

namespace game {
class WildAnimal;
}

namespace bot {

/// Catching: walk to the nearest catchable wild animal of an opened kind, stay on it (it runs) until it
/// is caught, and go on until the keeper's line is full.
class CatchActivity final : public Activity {
public:
    const char* Name() const override { return "catch"; }
    std::optional<Intent> Propose(const View& view) override;

private:
    // The animal chosen last: kept while it can be caught, so the keeper does not swing between two
    // animals at about the same distance.
    engine::Ref<game::WildAnimal> _target;
};

} // namespace bot
