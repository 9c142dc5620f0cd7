/*
 * Fills a ParkSettings from a park's Upgrades.json: the hero's tracks, the inventory sizes, the
 * worker kinds and the numbers for the catchers. Each worker entry is split into a menu card, a
 * level table and a placement, which are tied together by their Type. Values are written into the
 * caller's settings while reading goes on, so after a failed check those settings are partly
 * filled and should not be used. The last step makes sure that no worker kind was left out.
 */
#include "content/UpgradesContent.h"

#include "content/ContentFile.h"
#include "engine/ui/Image.h"
#include "game/Infrastructure/Settings.h"

#include <set>

namespace content {

namespace {

using nlohmann::json;

// Reads a whole number without passing through a float, so large costs stay exact. The number must
// be written as an integer: 3 is accepted, 3.0 is not. Both limits are inclusive.
int UpgradeInt(const ContentFile& file, const json& object, const char* field, const std::string& path,
               int min, int max) {
    const json& v = file.Field(object, field, path);
    if (!v.is_number_integer()) file.Fail(path, "must be a whole number");
    // The wide type lets the range check see the real value: 3000000000 is refused here instead of
    // being squeezed into an int first.
    const long long n = v.get<long long>();
    if (n < min || n > max) file.Fail(path, fmt::format("must be from {} to {}", min, max));
    return static_cast<int>(n);
}

// Levels run 1, 2, 3... in order: the tracks find rows by level and take the last row as the maximum.
void CheckLevel(const ContentFile& file, int level, std::size_t index, const std::string& path) {
    // The index counts from 0 and levels from 1, so levels 1, 3 fail at index 1, which must be 2.
    // Gaps, repeats and a wrong order are all caught by this one comparison.
    if (level != static_cast<int>(index) + 1)
        file.Fail(path, fmt::format("must be {} (levels count up from 1 in order)", index + 1));
}

// The track's own row supplies its JSON name, its value limits and whether its values are whole,
// so one function serves all tracks.
void ReadTrack(const ContentFile& file, const json& tracks, game::HeroUpgrade& track) {
    const game::HeroUpgradeTrackRow& kind = track.Row();
    const std::string base = fmt::format("HeroUpgrades.{}", kind.Name);
    const json& t = file.Object(tracks, kind.Name, base);
    track.Title = file.Text(t, "Title", base + ".Title");
    const json& levels = file.List(t, "Levels", base + ".Levels");
    if (levels.empty() || levels.size() > 50) file.Fail(base + ".Levels", "must hold 1 to 50 levels");
    // Old rows have to go first, or the new ones would be added behind them and the last row would
    // no longer follow the level order.
    track.LevelsData.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string p = fmt::format("{}.Levels[{}]", base, i);
        if (!levels[i].is_object()) file.Fail(p, "must be an object with Level, Value and Cost");
        game::UpgradeLevelData row;
        row.Level = UpgradeInt(file, levels[i], "Level", p + ".Level", 1, 50);
        CheckLevel(file, row.Level, i, p + ".Level");
        // A track with whole values refuses 2.5, while the others accept it. Either way the value
        // is stored as a float. For whole values the limits are cast to int, which drops any
        // fraction they have.
        row.Value = kind.WholeValues
                        ? static_cast<float>(UpgradeInt(file, levels[i], "Value", p + ".Value",
                                                        static_cast<int>(kind.MinValue),
                                                        static_cast<int>(kind.MaxValue)))
                        : file.Number(levels[i], "Value", p + ".Value", kind.MinValue, kind.MaxValue);
        row.Cost = UpgradeInt(file, levels[i], "Cost", p + ".Cost", 0, 100000000);
        track.LevelsData.push_back(row);
    }
    // Level 1 is sure to exist, since the list is not empty and its first row must be level 1.
    // Loading overwrites a level set before, so progress has to be applied afterwards.
    track.CurrentLevel = 1;
}

} // namespace

void LoadUpgrades(const std::filesystem::path& dir, const std::string& park, game::ParkSettings& out) {
    ContentFile file(dir, park + "/Upgrades.json");
    const json& root = file.Root();

    const json& tracks = file.Object(root, "HeroUpgrades", "HeroUpgrades");
    // The pointers lead to the tracks inside `out`, so ReadTrack changes the settings directly.
    for (game::HeroUpgrade* track : out.HeroUpgrades.Upgrades())
        ReadTrack(file, tracks, *track);

    const json& inv = file.Object(root, "InventoryCost", "InventoryCost");
    out.HeroInventoryCost.StartSize = UpgradeInt(file, inv, "StartSize", "InventoryCost.StartSize", 1, 50);
    const json& sizes = file.List(inv, "Sizes", "InventoryCost.Sizes");
    out.HeroInventoryCost.Data.clear();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string p = fmt::format("InventoryCost.Sizes[{}]", i);
        if (!sizes[i].is_object()) file.Fail(p, "must be an object with Size and Cost");
        out.HeroInventoryCost.Data.push_back({UpgradeInt(file, sizes[i], "Size", p + ".Size", 1, 50),
                                              UpgradeInt(file, sizes[i], "Cost", p + ".Cost", 0, 100000000)});
    }
    // Loading also puts the current capacity back to the start size, as it does with the track
    // levels.
    out.HeroInventoryCost.CurrentSize = out.HeroInventoryCost.StartSize;

    const json& workers = file.List(root, "Workers", "Workers");
    out.WorkersUI.WorkersUI.clear();
    out.WorkersProgress.WorkersProgress.clear();
    // Used twice: to refuse a kind listed a second time, and after the loop to find kinds with no
    // entry.
    std::set<game::WorkerType> seen;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        const std::string p = fmt::format("Workers[{}]", i);
        const json& w = workers[i];
        if (!w.is_object()) file.Fail(p, "must be an object");
        const std::string typeName = file.Text(w, "Type", p + ".Type");
        const auto type = game::ParseEnum<game::WorkerType>(typeName);
        if (!type) file.Fail(p + ".Type", fmt::format("unknown worker kind \"{}\"", typeName));
        if (!seen.insert(*type).second)
            file.Fail(p + ".Type", fmt::format("\"{}\" is listed twice", typeName));
        game::WorkerUI card;
        card.Type = *type;
        card.Title = file.Text(w, "Title", p + ".Title");
        card.Icon = file.Text(w, "Icon", p + ".Icon");
        // Checked while loading, so a misspelt icon is reported with its path in the file.
        if (!engine::Sprites::IsKnown(card.Icon))
            file.Fail(p + ".Icon", fmt::format("\"{}\" is not a built-in sprite", card.Icon));
        card.Cost = UpgradeInt(file, w, "Cost", p + ".Cost", 0, 100000000);
        out.WorkersUI.WorkersUI.push_back(card);

        game::WorkerProgressData progress;
        progress.Type = *type;
        const json& levels = file.List(w, "Levels", p + ".Levels");
        if (levels.empty() || levels.size() > 50) file.Fail(p + ".Levels", "must hold 1 to 50 levels");
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::string lp = fmt::format("{}.Levels[{}]", p, l);
            if (!levels[l].is_object()) file.Fail(lp, "must be an object");
            game::LevelData row;
            row.Level = UpgradeInt(file, levels[l], "Level", lp + ".Level", 1, 50);
            // Worker levels follow the same rule as the hero's tracks: 1, 2, 3 without gaps.
            CheckLevel(file, row.Level, l, lp + ".Level");
            row.Speed = file.Number(levels[l], "Speed", lp + ".Speed", 0.5f, 30.0f);
            row.RunAnimationSpeed =
                file.Number(levels[l], "RunAnimationSpeed", lp + ".RunAnimationSpeed", 0.1f, 5.0f);
            row.Cost = UpgradeInt(file, levels[l], "Cost", lp + ".Cost", 0, 100000000);
            progress.LevelsData.push_back(row);
        }
        out.WorkersProgress.WorkersProgress.push_back(std::move(progress));

        game::WorkerPlacement place;
        place.Type = *type;
        const json& spawn = file.Field(w, "Spawn", p + ".Spawn");
        // The order of the tests matters: the value must be known to be an array of two before its
        // elements are looked at, and both must be numbers before they are fetched as floats.
        if (!spawn.is_array() || spawn.size() != 2 || !spawn[0].is_number() || !spawn[1].is_number())
            file.Fail(p + ".Spawn", "must be [x, z]");
        place.Position = {spawn[0].get<float>(), spawn[1].get<float>()};
        place.Facing = file.Number(w, "Facing", p + ".Facing", -360.0f, 360.0f);
        place.Uniform = file.Text(w, "Uniform", p + ".Uniform");
        // Seven characters are the # and six hex digits, and the search starts at 1 to step over
        // the #. "#ff8800" passes, "#f80" fails on its length and "#ff88zz" on its last two
        // characters.
        if (place.Uniform.size() != 7 || place.Uniform[0] != '#' ||
            place.Uniform.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            file.Fail(p + ".Uniform", "must be a colour \"#rrggbb\"");
        // Catchers must name a wild area. For a cashier the field is not read, so its placement
        // keeps the default.
        if (*type != game::WorkerType::Cashier) place.WildArea = file.Text(w, "WildArea", p + ".WildArea");
        out.WorkerPlacements.push_back(place);
    }

    // There is one set of catcher numbers per park, shared by the three catcher kinds, whereas
    // speed and cost come from each kind's own levels.
    const json& catcher = file.Object(root, "Catcher", "Catcher");
    out.CatcherAI.CheckFrequency =
        file.Number(catcher, "CheckFrequency", "Catcher.CheckFrequency", 0.05f, 30.0f);
    out.CatcherAI.CatchStoppingDistance =
        file.Number(catcher, "CatchStoppingDistance", "Catcher.CatchStoppingDistance", 0.0f, 5.0f);
    out.CatcherAI.SettleStoppingDistance =
        file.Number(catcher, "SettleStoppingDistance", "Catcher.SettleStoppingDistance", 0.0f, 5.0f);
    out.CatcherAI.RotationTime = file.Number(catcher, "RotationTime", "Catcher.RotationTime", 0.0f, 5.0f);
    out.WorkerLeader.AnimalsAmount =
        UpgradeInt(file, catcher, "AnimalsAmount", "Catcher.AnimalsAmount", 1, 8);
    out.WorkerLeader.FollowSpeed = file.Number(catcher, "FollowSpeed", "Catcher.FollowSpeed", 0.1f, 50.0f);
    out.WorkerCatch.CatchTime = file.Number(catcher, "CatchTime", "Catcher.CatchTime", 0.05f, 60.0f);
    // The lower limit of 1 rules out a multiplier that would shorten the catch.
    out.WorkerCatch.BigAnimalCatchTimeMultiplier = file.Number(
        catcher, "BigAnimalCatchTimeMultiplier", "Catcher.BigAnimalCatchTimeMultiplier", 1.0f, 20.0f);
    out.WorkerCatch.AbortDelay = file.Number(catcher, "AbortDelay", "Catcher.AbortDelay", 0.0f, 60.0f);
    out.WorkerRingRadius = file.Number(catcher, "RingRadius", "Catcher.RingRadius", 0.5f, 10.0f);
    // Every kind can be hired in every park, so each needs its card and track.
    for (game::WorkerType t : {game::WorkerType::Cashier, game::WorkerType::CatcherMainRoom,
                               game::WorkerType::CatcherLeftRoom, game::WorkerType::CatcherRightRoom})
        if (!seen.count(t)) file.Fail("Workers", fmt::format("has no entry for \"{}\"", game::ToString(t)));
}

} // namespace content
