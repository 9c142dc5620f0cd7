/*
 * Loads the game's settings from JSON, some files shared and some read once for each of the two
 * parks. Each loader opens its own file, checks values as it reads them and writes them straight
 * into the Settings being built. The first ContentError ends the whole load, and ReadAll turns it
 * into a null result with one error line. Later loaders check names against what earlier ones have
 * read, so the order of calls in Load matters.
 */
#include "content/ContentRegistry.h"

#include "content/ContentFile.h"
#include "content/UpgradesContent.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace content {

namespace {

using nlohmann::json;

using File = ContentFile;

// Turns a JSON string into a target and fails with the caller's path in the message. It does not
// refuse None itself; TargetList does that for its entries.
game::GameTargetType Target(const File& file, const json& value, const std::string& path) {
    // The type is checked before get, because a mismatch there would throw a JSON exception, which
    // ReadAll does not catch.
    if (!value.is_string()) file.Fail(path, "must be the name of a game target");
    const auto type = game::ParseEnum<game::GameTargetType>(value.get<std::string>());
    if (!type) file.Fail(path, fmt::format("unknown game target {}", File::Quote(value.get<std::string>())));
    return *type;
}

// Reads a top-level list of distinct targets and keeps the file's order. An empty list is accepted
// here, so a caller that needs entries must check for itself.
std::vector<game::GameTargetType> TargetList(const File& file, const std::string& field,
                                             bool allowNone = false) {
    const json& list = file.Field(file.Root(), field.c_str(), field);
    if (!list.is_array()) file.Fail(field, "must be a list of game target names");
    file.CheckCount(list, field, game::GameTargetTypeCount);
    std::vector<game::GameTargetType> out;
    std::set<game::GameTargetType> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index goes into the path, so a bad third entry is reported as, for example,
        // TargetsQueue[2].
        const std::string path = fmt::format("{}[{}]", field, i);
        const game::GameTargetType t = Target(file, list[i], path);
        if (t == game::GameTargetType::None && !allowNone) file.Fail(path, "None is not a target");
        // insert returns false in second when the target is already in the set, which catches a
        // repeat at its later place.
        if (!seen.insert(t).second) file.Fail(path, fmt::format("\"{}\" is listed twice", game::ToString(t)));
        out.push_back(t);
    }
    return out;
}

// Reads the table of target titles and keeps it one to one: no target has two titles and no title
// serves two targets.
game::GameTargetToEventTitleData LoadTitles(const std::filesystem::path& dir) {
    File file(dir, "Shared/GameTargetTitles.json");
    const json& rows = file.Field(file.Root(), "Data", "Data");
    if (!rows.is_array()) file.Fail("Data", "must be a list of rows");
    file.CheckCount(rows, "Data", game::GameTargetTypeCount);
    game::GameTargetToEventTitleData data;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string path = fmt::format("Data[{}]", i);
        if (!rows[i].is_object()) file.Fail(path, "must be an object with TargetType and EventTitle");
        game::GameTargetToTitleName row;
        row.TargetType =
            Target(file, file.Field(rows[i], "TargetType", path + ".TargetType"), path + ".TargetType");
        row.EventTitle = file.Text(rows[i], "EventTitle", path + ".EventTitle");
        // Analytics tells targets apart by their titles.
        for (const game::GameTargetToTitleName& other : data.Data)
            if (other.EventTitle == row.EventTitle)
                file.Fail(path + ".EventTitle",
                          fmt::format("{} is the title of \"{}\" already", File::Quote(row.EventTitle),
                                      game::ToString(other.TargetType)));
        // Looked up before the row is added, otherwise each row would find itself.
        if (data.FindTitle(row.TargetType))
            file.Fail(path + ".TargetType",
                      fmt::format("\"{}\" has a title already", game::ToString(row.TargetType)));
        data.Data.push_back(std::move(row));
    }
    return data;
}

// Fills one park's loop. Only TargetsQueue has to hold entries and have titles; the other two
// lists may be empty.
void LoadLoop(const std::filesystem::path& dir, const std::string& park, game::GameLoop& loop,
              const game::GameTargetToEventTitleData& titles) {
    File file(dir, park + "/GameLoop.json");
    loop.TargetsQueue = TargetList(file, "TargetsQueue");
    loop.BeforehandPassableTargets = TargetList(file, "BeforehandPassableTargets");
    loop.HeroUpgradeGameTargets = TargetList(file, "HeroUpgradeGameTargets");
    if (loop.TargetsQueue.empty()) file.Fail("TargetsQueue", "must hold at least one target");
    // Every target that is reported needs its analytics title.
    for (std::size_t i = 0; i < loop.TargetsQueue.size(); ++i)
        if (!titles.FindTitle(loop.TargetsQueue[i]))
            file.Fail(fmt::format("TargetsQueue[{}]", i),
                      fmt::format("\"{}\" has no row in Shared/GameTargetTitles.json",
                                  game::ToString(loop.TargetsQueue[i])));
    // Start-of-run state until the saved progress is loaded.
    loop.CurrentTargetsQueue = loop.TargetsQueue;
    // front() needs a non-empty queue, which the check further up guarantees.
    loop.CurrentTargetType = loop.TargetsQueue.front();
    loop.PassedTargets.clear();
}

// The goal line of every queued target (lines of targets the queue leaves out are kept, unused).
void LoadGoals(const std::filesystem::path& dir, const std::string& park, game::GoalLinesData& goals,
               const game::GameLoop& loop) {
    // Goals is an object keyed by target name, so the JSON parser has already merged a key written
    // twice, and the rows come in key order rather than in the order of the file.
    File file(dir, park + "/Goals.json");
    goals.MoneyHint = file.Text(file.Root(), "MoneyHint", "MoneyHint", 40);
    const json& rows = file.Object(file.Root(), "Goals", "Goals");
    file.CheckCount(rows, "Goals", game::GameTargetTypeCount);
    goals.Rows.clear();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const std::string path = "Goals." + it.key();
        const auto type = game::ParseEnum<game::GameTargetType>(it.key());
        if (!type || *type == game::GameTargetType::None)
            file.Fail(path, fmt::format("unknown game target {}", File::Quote(it.key())));
        if (!it.value().is_string() || it.value().get<std::string>().empty())
            file.Fail(path, "must be a text that is not empty");
        // A goal is said in a few words: the line must fit the HUD.
        const json holder = {{"Text", it.value()}};
        // Text reads a named field of an object, so the bare string is wrapped in one first. The
        // path passed along still names the goal, so an error points to the real key. The limit of
        // 32 counts bytes, so a letter outside ASCII uses up more than one.
        goals.Rows.push_back({*type, file.Text(holder, "Text", path, 32)});
    }
    // The check from the other side: the loop above proves that the keys are known targets, this
    // one that no queued target was left out.
    for (game::GameTargetType t : loop.TargetsQueue)
        if (!goals.Find(t))
            file.Fail("Goals",
                      fmt::format("\"{}\" of {}/GameLoop.json has no goal line", game::ToString(t), park));
}

game::CurrencyType Currency(const File& file, const json& value, const std::string& path) {
    if (!value.is_string()) file.Fail(path, "must be Dollar or Diamond");
    const auto type = game::ParseEnum<game::CurrencyType>(value.get<std::string>());
    if (!type)
        file.Fail(path, fmt::format("unknown currency \"{}\" (Dollar or Diamond)", value.get<std::string>()));
    return *type;
}

// Reads an integer from min to 1000000000. A value written as 5.0 is a floating-point number in
// JSON terms and is refused.
int WholeNumber(const File& file, const json& object, const char* field, const std::string& path, int min) {
    const json& v = file.Field(object, field, path);
    if (!v.is_number_integer()) file.Fail(path, "must be a whole number");
    // Read as 64 bits so that the range check sees the real value: 3000000000 is refused here
    // instead of wrapping in an int. The upper limit fits a 32-bit int, so the cast below loses
    // nothing.
    const auto n = v.get<std::int64_t>();
    if (n < min || n > 1000000000) file.Fail(path, fmt::format("must be from {} to 1000000000", min));
    return static_cast<int>(n);
}

// Fills the money kinds, the collector and the look of the money-lack effect, which both parks
// share. It appends to Kinds without clearing it, so it expects freshly made settings.
void LoadSharedMoney(const std::filesystem::path& dir, game::Settings& settings) {
    File file(dir, "Shared/Money.json");
    const json& root = file.Root();
    const json& kinds = file.List(root, "Money", "Money");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string path = fmt::format("Money[{}]", i);
        if (!kinds[i].is_object())
            file.Fail(path, "must be an object with Name, Currency, Model and MoveSpeed");
        game::MoneyKind kind;
        kind.Name = file.Text(kinds[i], "Name", path + ".Name");
        // Parks refer to a kind by its name, so names must be unique. The search runs before this
        // kind is added and sees only the earlier ones.
        if (settings.MoneyObjects.Find(kind.Name)) file.Fail(path + ".Name", "is listed twice");
        kind.Currency =
            Currency(file, file.Field(kinds[i], "Currency", path + ".Currency"), path + ".Currency");
        kind.Model = file.Text(kinds[i], "Model", path + ".Model");
        kind.MoveSpeed = file.Number(kinds[i], "MoveSpeed", path + ".MoveSpeed", 0.1f, 1000.0f);
        settings.MoneyObjects.Kinds.push_back(std::move(kind));
    }
    settings.MoneyObjects.CashBundleModel = file.Text(root, "CashBundle", "CashBundle");
    const json& c = file.Object(root, "Collector", "Collector");
    auto& collector = settings.MoneyObjects.Collector;
    collector.AttractRadius = file.Number(c, "AttractRadius", "Collector.AttractRadius", 0.1f, 50.0f);
    collector.CollectRadius = file.Number(c, "CollectRadius", "Collector.CollectRadius", 0.1f, 50.0f);
    // Each radius has passed its own range by now, but the pair must fit too: attract 3 with
    // collect 4 is refused, while equal radii are allowed.
    if (collector.CollectRadius > collector.AttractRadius)
        file.Fail("Collector.CollectRadius", "must not be larger than AttractRadius");
    collector.DurationForAddFx =
        file.Number(c, "DurationForAddFx", "Collector.DurationForAddFx", 0.0f, 10.0f);
    collector.PitchStep = file.Number(c, "PitchStep", "Collector.PitchStep", 0.0f, 1.0f);
    collector.HapticPercentStep = WholeNumber(file, c, "HapticPercentStep", "Collector.HapticPercentStep", 0);
    const json& lack = file.Object(root, "MoneyLack", "MoneyLack");
    settings.MoneyLack.EffectTextColor =
        file.Color(file.Field(lack, "Color", "MoneyLack.Color"), "MoneyLack.Color");
    settings.MoneyLack.FadeSettings.ShowDuration =
        file.Number(lack, "ShowDuration", "MoneyLack.ShowDuration", 0.0f, 10.0f);
    settings.MoneyLack.FadeSettings.HideDuration =
        file.Number(lack, "HideDuration", "MoneyLack.HideDuration", 0.0f, 10.0f);
    settings.MoneyLack.ColoredDuration =
        file.Number(lack, "ColoredDuration", "MoneyLack.ColoredDuration", 0.0f, 10.0f);
}

// Fills one park's wallet, buy zone and money drop. The kinds must already be loaded, since the
// drop names one of them.
void LoadParkMoney(const std::filesystem::path& dir, const std::string& park, game::ParkSettings& settings,
                   const game::MoneyObjectsData& kinds) {
    File file(dir, park + "/Money.json");
    const json& root = file.Root();
    const json& currencies = file.List(root, "Currencies", "Currencies");
    auto& wallet = settings.MoneyCounter;
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const std::string path = fmt::format("Currencies[{}]", i);
        if (!currencies[i].is_object()) file.Fail(path, "must be an object with Type and StartAmount");
        game::CurrencyData entry;
        entry.Type = Currency(file, file.Field(currencies[i], "Type", path + ".Type"), path + ".Type");
        if (wallet.Has(entry.Type)) file.Fail(path + ".Type", "is listed twice");
        entry.StartAmount = WholeNumber(file, currencies[i], "StartAmount", path + ".StartAmount", 0);
        // The balance begins at the start amount.
        entry.Amount = entry.StartAmount;
        wallet.CurrenciesData.push_back(entry);
    }
    // Together with the duplicate check above, this makes the wallet hold each currency exactly
    // once. The loop relies on the currency values running from 0 to CurrencyTypeCount - 1.
    for (int t = 0; t < game::CurrencyTypeCount; ++t)
        if (!wallet.Has(static_cast<game::CurrencyType>(t)))
            file.Fail("Currencies",
                      fmt::format("must list {}", game::ToString(static_cast<game::CurrencyType>(t))));

    const json& zone = file.Object(root, "BuyZone", "BuyZone");
    settings.BuyZone.Duration = file.Number(zone, "Duration", "BuyZone.Duration", 0.05f, 30.0f);
    settings.BuyZone.NewInteractionDelay =
        file.Number(zone, "NewInteractionDelay", "BuyZone.NewInteractionDelay", 0.0f, 30.0f);
    settings.BuyZone.CurrencyType =
        Currency(file, file.Field(zone, "Currency", "BuyZone.Currency"), "BuyZone.Currency");
    // The buy zone points into the same ParkSettings, so that object must stay at its address.
    // Load keeps to this by filling the Settings in place on the heap; handing on the unique_ptr
    // does not move them. A copy of the settings would still point to the wallet of the original.
    settings.BuyZone.MoneyCounter = &wallet;

    const json& drop = file.Object(root, "MoneyDrop", "MoneyDrop");
    settings.MoneyDropKind = file.Text(drop, "Money", "MoneyDrop.Money");
    // Checked at load time, so a misspelt kind is reported with its file and field.
    if (!kinds.Find(settings.MoneyDropKind))
        file.Fail("MoneyDrop.Money",
                  fmt::format("\"{}\" is not a money of Shared/Money.json", settings.MoneyDropKind));
    auto& d = settings.MoneyDrop;
    // The setting is a float, but the file must give a whole number of at least 1.
    d.Number = static_cast<float>(WholeNumber(file, drop, "Number", "MoneyDrop.Number", 1));
    d.AmountPerOne = WholeNumber(file, drop, "AmountPerOne", "MoneyDrop.AmountPerOne", 0);
    d.Radius = file.Number(drop, "Radius", "MoneyDrop.Radius", 0.0f, 20.0f);
    d.MoveArcRadius = file.Number(drop, "MoveArcRadius", "MoneyDrop.MoveArcRadius", 0.0f, 20.0f);
    d.MoveDuration = file.Number(drop, "MoveDuration", "MoneyDrop.MoveDuration", 0.01f, 10.0f);
    const std::string ease = file.Text(drop, "MoveType", "MoneyDrop.MoveType");
    const auto parsed = engine::ParseEase(ease);
    // parsed is empty for a name the engine does not know, so it must be tested before it is
    // dereferenced below.
    if (!parsed) file.Fail("MoneyDrop.MoveType", fmt::format("unknown ease \"{}\"", ease));
    d.MoveType = *parsed;
}

// Both times are in seconds and limited to one day (86400). The catch-up may be 0, the time away
// must be at least 1.
void LoadWelcomeBack(const std::filesystem::path& dir, game::WelcomeBackSettings& settings) {
    File file(dir, "Shared/WelcomeBack.json");
    const json& root = file.Root();
    settings.MinAwaySeconds = file.Number(root, "MinAwaySeconds", "MinAwaySeconds", 1.0f, 86400.0f);
    settings.MaxCatchUpSeconds = file.Number(root, "MaxCatchUpSeconds", "MaxCatchUpSeconds", 0.0f, 86400.0f);
}

} // namespace

// Returns the complete settings or null, never a half-filled object. On failure the line goes to
// error, which may be null when the caller does not want it.
std::unique_ptr<game::Settings> ContentRegistry::Load(const std::filesystem::path& contentDir,
                                                      std::string* error) {
    return ReadAll<game::Settings>(error, [&](game::Settings& settings) {
        // The titles come first because both loops look their queued targets up in them.
        settings.GameTargetToEventTitleData = LoadTitles(contentDir);
        LoadLoop(contentDir, "Game", settings.Game.GameLoop, settings.GameTargetToEventTitleData);
        LoadLoop(contentDir, "GameDinosaurs", settings.GameDinosaurs.GameLoop,
                 settings.GameTargetToEventTitleData);
        // Must run before the LoadParkMoney calls, which look up the drop's kind in MoneyObjects.
        LoadSharedMoney(contentDir, settings);
        LoadWelcomeBack(contentDir, settings.WelcomeBack);
        LoadParkMoney(contentDir, "Game", settings.Game, settings.MoneyObjects);
        LoadParkMoney(contentDir, "GameDinosaurs", settings.GameDinosaurs, settings.MoneyObjects);
        LoadUpgrades(contentDir, "Game", settings.Game);
        LoadUpgrades(contentDir, "GameDinosaurs", settings.GameDinosaurs);
        // Goals are checked against each park's own TargetsQueue, so its loop must have been read
        // by now.
        LoadGoals(contentDir, "Game", settings.Game.Goals, settings.Game.GameLoop);
        LoadGoals(contentDir, "GameDinosaurs", settings.GameDinosaurs.Goals, settings.GameDinosaurs.GameLoop);
    });
}

} // namespace content
