#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Animals/ButterflySettings.h"

namespace game {

class MoneyDropper;

/// Turns the reward of a caught butterfly into the park's money drop beside it.
class ButterflyReward final : public engine::Component, public IRewardDropper {
public:
    /// Set up by the template before the object wakes.
    void SetDropper(MoneyDropper& dropper);

    void Drop() override;

private:
    engine::Ref<MoneyDropper> _dropper;
};

} // namespace game
