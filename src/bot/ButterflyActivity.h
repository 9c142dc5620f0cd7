#pragma once

#include "bot/Activity.h"
#include "engine/core/Ref.h"

namespace game {
class Butterfly;
}

namespace bot {

/// Catches butterflies when nothing pays more: walks after the nearest one in its meadow and keeps it
/// inside the ring until the net has it, then takes the next. While the current step is a purchase the
/// wallet does not cover, their money is what earns toward it, and they come before more catching.
class ButterflyActivity : public Activity {
public:
    const char* Name() const override { return "butterflies"; }
    std::optional<Intent> Propose(const View& view) override;
    void Chosen(bool mine) override;

private:
    engine::Ref<game::Butterfly> _chosen;
};

} // namespace bot
