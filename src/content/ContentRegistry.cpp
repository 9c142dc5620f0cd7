#include "content/ContentRegistry.h"

#include "content/ContentFile.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace content {

namespace {

using nlohmann::json;

using File = ContentFile;

game::GameTargetType Target(const File& file, const json& value, const std::string& path) {
    if (!value.is_string()) file.Fail(path, "must be the name of a game target");
    const auto type = game::ParseGameTargetType(value.get<std::string>());
    if (!type) file.Fail(path, fmt::format("unknown game target {}", File::Quote(value.get<std::string>())));
    return *type;
}

std::vector<game::GameTargetType> TargetList(const File& file, const std::string& field,
                                             bool allowNone = false) {
    const json& list = file.Field(file.Root(), field.c_str(), field);
    if (!list.is_array()) file.Fail(field, "must be a list of game target names");
    file.CheckCount(list, field, game::GameTargetTypeCount);
    std::vector<game::GameTargetType> out;
    std::set<game::GameTargetType> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = fmt::format("{}[{}]", field, i);
        const game::GameTargetType t = Target(file, list[i], path);
        if (t == game::GameTargetType::None && !allowNone) file.Fail(path, "None is not a target");
        if (!seen.insert(t).second) file.Fail(path, fmt::format("\"{}\" is listed twice", game::ToString(t)));
        out.push_back(t);
    }
    return out;
}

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
        if (data.FindTitle(row.TargetType))
            file.Fail(path + ".TargetType",
                      fmt::format("\"{}\" has a title already", game::ToString(row.TargetType)));
        data.Data.push_back(std::move(row));
    }
    return data;
}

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
    loop.CurrentTargetType = loop.TargetsQueue.front();
    loop.PassedTargets.clear();
}

} // namespace

std::unique_ptr<game::Settings> ContentRegistry::Load(const std::filesystem::path& contentDir,
                                                      std::string* error) {
    try {
        auto settings = std::make_unique<game::Settings>();
        settings->GameTargetToEventTitleData = LoadTitles(contentDir);
        LoadLoop(contentDir, "Game", settings->Game.GameLoop, settings->GameTargetToEventTitleData);
        LoadLoop(contentDir, "GameDinosaurs", settings->GameDinosaurs.GameLoop,
                 settings->GameTargetToEventTitleData);
        return settings;
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

} // namespace content
