#pragma once

#include "bot/Activity.h"

namespace bot {

/// The upgrade menu as a player uses it: walks to the menu spot when the current target is bought in the
/// menu (and the wallet covers it) or when a keeper upgrade costs little against the wallet, waits on the
/// spot until the menu opens, taps the tab and the card by name, and closes the menu when done.
class MenuActivity final : public Activity {
public:
    static constexpr float TargetScore = 100.0f; ///< the current target's own step
    static constexpr float PayoffScore = 45.0f;  ///< a cheap upgrade, below what earns toward the target
    /// The finished park: what is left in the menu, before sweeping the grounds.
    static constexpr float FinishedScore = 70.0f;
    /// While the window is open nothing else can be done, so its taps outrank everything.
    static constexpr float OpenMenuScore = 150.0f;
    /// An upgrade pays off when the wallet holds this many times its price.
    static constexpr int PayoffFactor = 4;
    static constexpr float OnSpotDistance = 0.6f;

    const char* Name() const override { return "menu"; }
    std::optional<Intent> Propose(const View& view) override;

private:
    double _onSpotSince = -1; ///< when the keeper began to stand on the spot with the menu shut
    bool _steppingOff = false;
};

} // namespace bot
