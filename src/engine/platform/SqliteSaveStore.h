#pragma once

#include "engine/platform/ISaveStore.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Where a game keeps its saves: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>.
std::filesystem::path DefaultSaveDir(std::string_view gameName);

/// How a save store is opened. The defaults are the desktop game's.
struct SaveStoreOptions {
    const char* Vfs = nullptr;         ///< SQLite file-system layer by name; null: SQLite's default
    bool BackgroundCheckpoints = true; ///< copy the log into the file on a thread of its own (else inline)
    double RetrySeconds = 1.0;         ///< while saving fails, the least wait between two attempts
};

/// Why a save folder could not be opened.
enum class SaveOpenFailure {
    None,
    InUse,       ///< another game holds the folder
    CannotWrite, ///< the folder or file refuses writes: disk full, read-only, no permission
    Unusable,    ///< anything else (not a folder, a newer version's save, ...)
};

/// The save store on disk: `save.db` (SQLite) in a folder. Every Save is its own committed transaction in WAL
/// mode with synchronous=NORMAL, so an application crash or kill loses nothing acknowledged and a power cut
/// can at worst roll back the last few commits. A file that is not our save (damaged, not SQLite, another
/// schema) is renamed to `save.db.damaged-<UTC time>` with its -wal / -shm, never deleted, and the store
/// starts empty.
///
/// The store keeps every value in memory as well, and reads are served from there. When a write fails (full
/// disk, I/O error, read-only file) nothing is lost: the value stays in memory, the failure is logged once
/// and `Failing()` says why; later saves stay in memory too, and every attempt after the retry wait writes
/// all of them in one transaction, so the file holds either the last committed state or the whole game, never
/// a mix. One game holds a folder at a time, through `save.db.lock`, locked for the life of the store; the
/// lock dies with the process, so a killed game never blocks the next start.
class SqliteSaveStore final : public ISaveStore {
public:
    static constexpr int SchemaVersion = 1;
    static constexpr const char* FileName = "save.db";
    static constexpr const char* LockFileName = "save.db.lock";

    /// Opens or creates `folder/save.db`, creating the folder if missing, and proves it can write there.
    /// Gives null and one line in `error` (and the kind in `failure`) when the folder or file cannot be used.
    static std::unique_ptr<SqliteSaveStore> Open(const std::filesystem::path& folder, std::string* error,
                                                 const SaveStoreOptions& options = {},
                                                 SaveOpenFailure* failure = nullptr);
    /// Every key the folder's save holds, read without writing anything (to play on without saving when the
    /// save cannot be written). Empty when there is no readable save.
    static std::vector<std::pair<std::string, SaveValue>> ReadOnly(const std::filesystem::path& folder);
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    const std::filesystem::path& FilePath() const { return _path; }

    bool Exists(std::string_view key) const override;
    void BeginBatch() override;
    void EndBatch() override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<SaveValue> Read(std::string_view key) const override;
    std::vector<std::pair<std::string, SaveValue>> Entries() const override;
    /// Copies everything committed so far from the write-ahead log into the database file and waits for
    /// it (normally a background thread does this every few hundred saves, so no Save ever waits on the
    /// disk). True when the log was fully copied.
    bool FlushCheckpoint();

    /// True while the file lags behind the game because writes fail.
    bool Failing() const { return !_failure.empty(); }
    /// Why writes fail, in the player's words ("the disk is full"); empty while saving works.
    const std::string& FailureReason() const { return _failure; }
    /// Whether any write failed since the store was opened (even if saving works again).
    bool EverFailed() const { return _everFailed; }
    /// While failing, writes everything the file lacks once the retry wait is over. True when the file
    /// matches the game afterwards. Cheap when nothing fails: call it every frame.
    bool Retry();
    /// The same without waiting for the retry time (at exit).
    bool Flush();

protected:
    void Write(std::string_view key, const SaveValue& value) override;

private:
    struct Statements;
    class Checkpointer;
    SqliteSaveStore(std::filesystem::path path, sqlite3* db, int lockFd, const SaveStoreOptions& options);
    bool Prepare(std::string* error);
    bool LoadAll(std::string* error);
    void StartCheckpointer();
    void Committed(int writes);
    void Done(); ///< one statement went through: committed, or part of the open batch
    /// A write of the game's state failed: rolls back, keeps why and says so once.
    void Failed(std::string_view doing);
    /// Writes every key the file lacks in one transaction; on failure the file keeps its last commit.
    bool WritePending();
    int Upsert(std::string_view key, const SaveValue& value);
    int Remove(std::string_view key);
    int Exec(sqlite3_stmt* s);
    void RollBackOpenTransaction();

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    int _lockFd = -1;
    SaveStoreOptions _options;
    std::unique_ptr<Statements> _stmts;
    std::unique_ptr<Checkpointer> _checkpointer; ///< null when checkpoints stay on the saving thread
    int _savesSinceCheckpoint = 0;

    std::map<std::string, SaveValue, std::less<>> _values; ///< the game's state: every key
    std::set<std::string, std::less<>> _pending;           ///< keys the file lacks while failing
    bool _pendingDeleteAll = false;                        ///< the file still holds keys deleted since
    std::string _failure;                                  ///< why saving fails, while it does
    std::string _failureNow;                               ///< why the statement just run failed
    bool _everFailed = false;
    int _batchDepth = 0;
    std::set<std::string, std::less<>> _batchKeys; ///< written in the open batch, not yet committed
    bool _batchDeleteAll = false;
    int _batchWrites = 0;
    std::chrono::steady_clock::time_point _lastAttempt;
};

} // namespace engine
