/*
 * Turns JSON lists into translator rows and reports the first problem as text. Each reader checks
 * the list, then each row and its fields in turn, collecting the rows in a local vector that
 * replaces the output only after the last one has passed. Both room tables go through ReadRoomRows
 * because their rows have the same shape; the worker table has its own loop for its optional flag.
 */
#include "game/GameLoopCode/TypeTranslators/TypeTranslatorsJson.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The index counts from 0: "rooms" with i = 2 gives "rooms[2]".
std::string RowWhere(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

std::string Expect(const std::string& rowWhere, const char* field, const char* expected) {
    return rowWhere + ": field \"" + field + "\": expected " + expected;
}

// Reads a required enum field written as a name. A missing field, a value that is not a string and
// a name that parse rejects share one message, and out is assigned only on success.
template <class T, class Parse>
std::string Enum(const nlohmann::json& row, const std::string& rowWhere, const char* field,
                 const char* expected, Parse parse, T& out) {
    auto it = row.find(field);
    if (it == row.end() || !it->is_string()) return Expect(rowWhere, field, expected);
    const auto value = parse(it->template get<std::string>());
    if (!value) return Expect(rowWhere, field, expected);
    out = *value;
    return {};
}

std::string ReadRoomRows(const nlohmann::json& rows, const std::string& where,
                         std::vector<RoomTypeToGameTarget>& out) {
    if (!rows.is_array()) return where + ": expected a list of rows";
    std::vector<RoomTypeToGameTarget> read;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string at = RowWhere(where, i);
        if (!row.is_object()) return at + ": expected an object";
        RoomTypeToGameTarget r;
        if (auto e = Enum(row, at, "RoomType", "a room kind such as \"FoxRoom\"", ParseEnum<AnimalRoomType>,
                          r.RoomType);
            !e.empty())
            return e;
        if (auto e = Enum(row, at, "GameTargetType", "a target name such as \"FoxRoom\"",
                          ParseEnum<GameTargetType>, r.GameTargetType);
            !e.empty())
            return e;
        read.push_back(r);
    }
    // The old rows are replaced, not added to, so an empty list is accepted and empties the table.
    out = std::move(read);
    return {};
}

} // namespace

std::string TypeTranslatorsJson::Read(const nlohmann::json& rows, const std::string& where,
                                      RoomTypeToGameTargetData& out) {
    return ReadRoomRows(rows, where, out.Data);
}

std::string TypeTranslatorsJson::Read(const nlohmann::json& rows, const std::string& where,
                                      RoomSizeTypeToGameTargetData& out) {
    return ReadRoomRows(rows, where, out.Data);
}

std::string TypeTranslatorsJson::Read(const nlohmann::json& rows, const std::string& where,
                                      WorkerTypeToGameTargetData& out) {
    if (!rows.is_array()) return where + ": expected a list of rows";
    std::vector<WorkerTypeToGameTarget> read;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string at = RowWhere(where, i);
        if (!row.is_object()) return at + ": expected an object";
        WorkerTypeToGameTarget r;
        if (auto e = Enum(row, at, "GameTargetType", "a target name such as \"CashierAI\"",
                          ParseEnum<GameTargetType>, r.GameTargetType);
            !e.empty())
            return e;
        if (auto e = Enum(row, at, "WorkerType", "a worker kind such as \"Cashier\"", ParseEnum<WorkerType>,
                          r.WorkerType);
            !e.empty())
            return e;
        // A row may leave the flag out and keeps the default of false. When present it must be a
        // JSON boolean: 1, null and "true" are all rejected.
        if (auto it = row.find("Upgrade"); it != row.end()) {
            if (!it->is_boolean()) return Expect(at, "Upgrade", "true or false");
            r.Upgrade = it->get<bool>();
        }
        read.push_back(r);
    }
    out.Data = std::move(read);
    return {};
}

} // namespace game
