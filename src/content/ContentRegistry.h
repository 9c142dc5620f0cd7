#pragma once

#include "game/Infrastructure/Settings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace content {

/// Reads the authored data under content/ into the run's settings and checks it. Files:
///     Shared/GameTargetTitles.json   {"Data": [{"TargetType": "FoxRoom", "EventTitle": "fox_room"}, ...]}
///     Game/GameLoop.json, GameDinosaurs/GameLoop.json
///         {"TargetsQueue": [...], "BeforehandPassableTargets": [...], "HeroUpgradeGameTargets": [...]}
///     Game/Goals.json, GameDinosaurs/Goals.json
///         {"MoneyHint": "how money is earned", "Goals": {"FoxRoom": "Build the fox room", ...}}: the HUD's
///         goal line of every queued target
class ContentRegistry {
public:
    /// The settings, or null with one line in `error`: "content FILE: FIELD: what is wrong".
    static std::unique_ptr<game::Settings> Load(const std::filesystem::path& contentDir, std::string* error);
};

} // namespace content
