#pragma once

#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include <vector>

namespace game {

/// The keeper's tracks, one per row of HeroUpgradeTracks and in its order: loaded, reset and applied in
/// that order.
class HeroUpgradesData {
public:
    HeroUpgradesData();

    /// The track its menu target buys; every target of HeroUpgradeTracks has one.
    HeroUpgrade& Track(GameTargetType target);
    const HeroUpgrade& Track(GameTargetType target) const;

    std::vector<HeroUpgrade*> Upgrades();
    std::vector<const HeroUpgrade*> Upgrades() const;

    /// Every track writes into these settings from now on.
    void SetTargets(const HeroUpgradeTargets& targets);
    void ResetProgress() {
        for (HeroUpgrade* u : Upgrades())
            u->ResetProgress();
    }
    void UpdateLevelData() {
        for (HeroUpgrade* u : Upgrades())
            u->UpdateLevelData();
    }

private:
    std::vector<HeroUpgrade> _tracks;
};

} // namespace game
