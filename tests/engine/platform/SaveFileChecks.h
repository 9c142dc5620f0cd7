#pragma once
// Looks at a save file from outside, as another program would, without writing anything.

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace engine::test {

/// SQLite's integrity check of `dir`/save.db: "ok" when the file is whole.
inline std::string IntegrityCheck(const std::filesystem::path& dir) {
    sqlite3* db = nullptr;
    std::string out = "<cannot open>";
    const std::string uri = "file:" + (dir / "save.db").string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

} // namespace engine::test
