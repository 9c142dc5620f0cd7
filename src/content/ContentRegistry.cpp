#include "content/ContentRegistry.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace content {

namespace {

using nlohmann::json;

/// One problem in one file; becomes the single error line.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class File {
public:
    File(const std::filesystem::path& dir, std::string relative) : _name(std::move(relative)) {
        const std::filesystem::path path = dir / _name;
        std::ifstream in(path);
        if (!in) Fail("", fmt::format("cannot be read (looked in {})", dir.string()));
        try {
            _root = json::parse(in);
        } catch (const json::parse_error& e) {
            Fail("", fmt::format("is not valid JSON (byte {})", e.byte));
        }
        if (!_root.is_object()) Fail("", "must hold a JSON object");
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        if (field.empty()) throw ContentError(fmt::format("content {}: {}", _name, what));
        throw ContentError(fmt::format("content {}: {}: {}", _name, field, what));
    }

    const json& Field(const json& object, const std::string& field, const std::string& path) const {
        auto it = object.find(field);
        if (it == object.end()) Fail(path, "is missing");
        return *it;
    }
    const json& Root() const { return _root; }

    game::GameTargetType Target(const json& value, const std::string& path) const {
        if (!value.is_string()) Fail(path, "must be the name of a game target");
        const auto type = game::ParseGameTargetType(value.get<std::string>());
        if (!type) Fail(path, fmt::format("unknown game target \"{}\"", value.get<std::string>()));
        return *type;
    }

    std::vector<game::GameTargetType> TargetList(const std::string& field, bool allowNone = false) const {
        const json& list = Field(_root, field, field);
        if (!list.is_array()) Fail(field, "must be a list of game target names");
        std::vector<game::GameTargetType> out;
        std::set<game::GameTargetType> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = fmt::format("{}[{}]", field, i);
            const game::GameTargetType t = Target(list[i], path);
            if (t == game::GameTargetType::None && !allowNone) Fail(path, "None is not a target");
            if (!seen.insert(t).second) Fail(path, fmt::format("\"{}\" is listed twice", game::ToString(t)));
            out.push_back(t);
        }
        return out;
    }

private:
    std::string _name;
    json _root;
};

game::GameTargetToEventTitleData LoadTitles(const std::filesystem::path& dir) {
    File file(dir, "Shared/GameTargetTitles.json");
    const json& rows = file.Field(file.Root(), "Data", "Data");
    if (!rows.is_array()) file.Fail("Data", "must be a list of rows");
    game::GameTargetToEventTitleData data;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string path = fmt::format("Data[{}]", i);
        if (!rows[i].is_object()) file.Fail(path, "must be an object with TargetType and EventTitle");
        game::GameTargetToTitleName row;
        row.TargetType =
            file.Target(file.Field(rows[i], "TargetType", path + ".TargetType"), path + ".TargetType");
        const json& title = file.Field(rows[i], "EventTitle", path + ".EventTitle");
        if (!title.is_string() || title.get<std::string>().empty())
            file.Fail(path + ".EventTitle", "must be a text that is not empty");
        row.EventTitle = title.get<std::string>();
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
    loop.TargetsQueue = file.TargetList("TargetsQueue");
    loop.BeforehandPassableTargets = file.TargetList("BeforehandPassableTargets");
    loop.HeroUpgradeGameTargets = file.TargetList("HeroUpgradeGameTargets");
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
