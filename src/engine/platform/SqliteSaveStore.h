#pragma once

#include "engine/platform/ISaveStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Where a game keeps its saves: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>.
std::filesystem::path DefaultSaveDir(std::string_view gameName);

/// The save store on disk: `save.db` (SQLite) in a folder. Every Save is its own committed transaction in WAL
/// mode with synchronous=NORMAL, so an application crash or kill loses nothing acknowledged and a power cut
/// can at worst roll back the last few commits. A file that is not our save (damaged, not SQLite, another
/// schema) is renamed to `save.db.damaged-<UTC time>` with its -wal / -shm, never deleted, and the store
/// starts empty.
class SqliteSaveStore final : public ISaveStore {
public:
    static constexpr int SchemaVersion = 1;
    static constexpr const char* FileName = "save.db";

    /// Opens or creates `folder/save.db`, creating the folder if missing. Gives null and one line in `error`
    /// when the folder or file cannot be used at all (the caller cannot go on without losing progress).
    static std::unique_ptr<SqliteSaveStore> Open(const std::filesystem::path& folder, std::string* error);
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    const std::filesystem::path& FilePath() const { return _path; }

    bool Exists(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<SaveValue> Read(std::string_view key) const override;
    /// Copies everything committed so far from the write-ahead log into the database file and waits for
    /// it (normally a background thread does this every few hundred saves, so no Save ever waits on the
    /// disk). True when the log was fully copied.
    bool FlushCheckpoint();
    std::vector<std::pair<std::string, SaveValue>> Entries() const override;

protected:
    void Write(std::string_view key, const SaveValue& value) override;

private:
    struct Statements;
    class Checkpointer;
    void StartCheckpointer();
    SqliteSaveStore(std::filesystem::path path, sqlite3* db);
    bool Prepare(std::string* error);
    /// Logs a failed write, once until writes work again, so a full disk does not flood the log.
    void ReportWriteFailure(std::string_view what, std::string_view key);
    SaveValue Decode(sqlite3_stmt* stmt, int typeColumn, int valueColumn) const;

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _stmts;
    std::unique_ptr<Checkpointer> _checkpointer; ///< null when checkpoints stay on the saving thread
    int _savesSinceCheckpoint = 0;
    bool _writeFailing = false;
};

} // namespace engine
