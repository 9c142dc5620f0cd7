#pragma once

#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include <vector>

namespace game {

/// The keeper's four tracks, in the order they are loaded, reset and applied.
class HeroUpgradesData {
public:
    HeroSpeedUpgrade Speed;
    HeroCatchAmountUpgrade CatchAmount;
    HeroCatchZoneScaleUpgrade CatchZoneScale;
    HeroCatchSpeedUpgrade CatchSpeed;

    std::vector<HeroUpgrade*> Upgrades() { return {&Speed, &CatchAmount, &CatchZoneScale, &CatchSpeed}; }
    std::vector<const HeroUpgrade*> Upgrades() const {
        return {&Speed, &CatchAmount, &CatchZoneScale, &CatchSpeed};
    }

    void ResetProgress() {
        for (HeroUpgrade* u : Upgrades())
            u->ResetProgress();
    }
    void UpdateLevelData() {
        for (HeroUpgrade* u : Upgrades())
            u->UpdateLevelData();
    }
};

} // namespace game
