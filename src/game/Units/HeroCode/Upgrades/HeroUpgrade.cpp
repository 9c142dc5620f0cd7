/*
 * Finds a track's row by its Level field, not its index; the fallback row needs a non-empty table.
 */
#include "game/Units/HeroCode/Upgrades/HeroUpgrade.h"

#include "engine/core/Assert.h"

namespace game {

const UpgradeLevelData& HeroUpgrade::GetLevelData(int level) const {
    for (const auto& d : LevelsData)
        if (d.Level == level) return d;
    ZOO_ASSERT(false, "upgrade table has no row for this level");
    return LevelsData.front();
}

} // namespace game
