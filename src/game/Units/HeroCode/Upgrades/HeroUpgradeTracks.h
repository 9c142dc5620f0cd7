#pragma once

#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include <array>

namespace game {

inline constexpr int HeroUpgradeTrackCount = 4;

/// The keeper's tracks, in the order they are loaded, reset, applied and shown in the menu.
extern const std::array<HeroUpgradeTrackRow, HeroUpgradeTrackCount> HeroUpgradeTracks;

} // namespace game
