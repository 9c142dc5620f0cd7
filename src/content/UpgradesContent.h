#pragma once

#include <filesystem>
#include <string>

namespace game {
struct ParkSettings;
}

namespace content {

/// Reads <park>/Upgrades.json: the keeper's four upgrade tracks, the stack capacity table, and per worker
/// kind its menu card and level table. Throws ContentError with one line on bad content.
///     {"HeroUpgrades": {"Speed": {"Title": "Speed", "Levels": [{"Level": 1, "Value": 5, "Cost": 0}, ...]},
///                       "CatchAmount": ..., "CatchZoneScale": ..., "CatchSpeed": ...},
///      "InventoryCost": {"StartSize": 3, "Sizes": [{"Size": 3, "Cost": 0}, ...]},
///      "Workers": [{"Type": "Cashier", "Title": "Cashier", "Icon": "coin", "Cost": 150,
///                   "Levels": [{"Level": 1, "Speed": 3.5, "RunAnimationSpeed": 1, "Cost": 0}, ...]}, ...]}
void LoadUpgrades(const std::filesystem::path& dir, const std::string& park, game::ParkSettings& out);

} // namespace content
