#pragma once

#include "bot/Activity.h"

namespace bot {

/// Settling: lead the keeper's followers into the settle zone of the nearest room that takes their kind
/// and has space, and stand there while the room takes them; also pick up animals lying on the ground.
class SettleActivity final : public Activity {
public:
    static constexpr float SettleTargetScore = 100.0f; ///< settling is the current target
    static constexpr float FullLineScore = 90.0f;      ///< the line is full: nothing more to catch
    static constexpr float SettleScore = 55.0f;        ///< below catching: fill the line first
    static constexpr float PickUpScore = 58.0f;
    static constexpr float OnZoneDistance = 0.5f;

    const char* Name() const override { return "settle"; }
    std::optional<Intent> Propose(const View& view) override;
};

} // namespace bot
