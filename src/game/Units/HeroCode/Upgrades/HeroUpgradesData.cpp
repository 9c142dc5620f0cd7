/*
 * Builds one track per table row and hands out pointers into the vector that owns them. The
 * constructor alone fills that vector, so later calls do not move the tracks and subscribers can
 * keep the pointers.
 */
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"

#include "engine/core/Assert.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradeTracks.h"

#include <utility>

namespace game {

HeroUpgradesData::HeroUpgradesData() {
    _tracks.reserve(HeroUpgradeTracks.size());
    for (const HeroUpgradeTrackRow& row : HeroUpgradeTracks)
        _tracks.emplace_back(row);
}

HeroUpgrade& HeroUpgradesData::Track(GameTargetType target) {
    // The const overload does the search; dropping const again is allowed because this object is
    // not const.
    return const_cast<HeroUpgrade&>(std::as_const(*this).Track(target));
}

const HeroUpgrade& HeroUpgradesData::Track(GameTargetType target) const {
    for (const HeroUpgrade& t : _tracks)
        if (t.Row().Target == target) return t;
    ZOO_ASSERT(false, "no upgrade track is bought by this target");
    return _tracks.front();
}

std::vector<HeroUpgrade*> HeroUpgradesData::Upgrades() {
    std::vector<HeroUpgrade*> out;
    for (HeroUpgrade& t : _tracks)
        out.push_back(&t);
    return out;
}

std::vector<const HeroUpgrade*> HeroUpgradesData::Upgrades() const {
    std::vector<const HeroUpgrade*> out;
    for (const HeroUpgrade& t : _tracks)
        out.push_back(&t);
    return out;
}

void HeroUpgradesData::SetTargets(const HeroUpgradeTargets& targets) {
    // Stores the pointers without writing a setting; values follow at the next UpdateLevelData or
    // level change.
    for (HeroUpgrade& t : _tracks)
        t.Targets = targets;
}

} // namespace game
