#pragma once

#include "bot/Activity.h"

namespace bot {

/// Settling: lead the keeper's followers into the settle zone of the nearest room that takes their kind
/// and has space, and stand there while the room takes them; also pick up animals lying on the ground.
class SettleActivity final : public Activity {
public:
    static constexpr float SettleTargetScore = 100.0f;  ///< settling is the current target
    static constexpr float FullLineScore = 90.0f;       ///< the line is full: nothing more to catch
    static constexpr float SettleScore = 55.0f;         ///< below catching: fill the line first
    static constexpr float FinishedSettleScore = 68.0f; ///< the finished park: an empty room before sweeping
    static constexpr float PickUpScore = 58.0f;
    static constexpr float OnZoneDistance = 0.5f;

    const char* Name() const override { return "settle"; }
    std::optional<Intent> Propose(const View& view) override;
    void Chosen(bool mine) override;

private:
    // Once the keeper has started handing his line over, he goes on room by room until nothing in it
    // has a free place left, rather than walking off with animals the rooms are waiting for.
    bool _proposedSettle = false;
    bool _onRound = false;
    int _lineCount = -1;     ///< the line's length when it last changed
    double _lineChanged = 0; ///< when that was; a round that hands nothing over for a while ends
};

} // namespace bot
