#pragma once
// Looks at a save file from outside, as the next start would, without touching the save itself.

#include "TestSupport.h"

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace engine::test {

/// SQLite's integrity check of `dir`/save.db: "ok" when the file is whole. It looks at a copy with its log
/// or rollback journal, opened for writing, so a journal a failed commit left is played back as the next
/// start does (the browser's save keeps a rollback journal, the desktop's a write-ahead log).
inline std::string IntegrityCheck(const std::filesystem::path& dir) {
    TempDir copy;
    for (const char* name : {"save.db", "save.db-wal", "save.db-journal"})
        if (std::filesystem::exists(dir / name)) std::filesystem::copy_file(dir / name, copy.Path / name);
    sqlite3* db = nullptr;
    std::string out = "<cannot open>";
    if (sqlite3_open_v2((copy.Path / "save.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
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
