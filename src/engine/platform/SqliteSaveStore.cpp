#include "engine/platform/SqliteSaveStore.h"

#include "engine/core/Printable.h"
#include "engine/platform/Log.h"
#include "engine/platform/StorageWritten.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
// The page's files live in memory and are copied whole to the browser's storage after each commit, so no
// log file should grow there to be copied over and over. The journal is still a file: a commit whose
// writes fail half way is rolled back from it (and the next start finds it), where a journal kept in
// memory would leave the half-written file behind.
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Rewrites the version it already holds: a commit that changes nothing but proves the file takes writes.
constexpr const char* kProbeWrite = "BEGIN IMMEDIATE;"
                                    "PRAGMA user_version = 1;"
                                    "COMMIT;";
static_assert(SqliteSaveStore::SchemaVersion == 1, "update kCreateSchema and kProbeWrite with the version");

// Statements must be finalised before their connection closes: sqlite3_close refuses while one is
// left.
struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// On failure the code goes to rc and the returned pointer is null, so callers test rc before
// stepping.
Stmt PrepareStmt(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* s = nullptr;
    *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return Stmt(s);
}

// Extended codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) masked with
// 0xff is 5, SQLITE_BUSY.
bool IsBusyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What SQLite says, made into one line.
std::string ErrorText(sqlite3* db) {
    return OneLine(sqlite3_errmsg(db));
}

// Of SQLite's error codes, only these two let Open move the file away; a full disk or a read error
// leaves it where it is.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why the folder takes no files, asked of the file system itself: SQLite's own errors do not always say
// (a read-only mount shows up as "unable to open database file").
std::string FolderRefusal(const fs::path& folder) {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return "the disk is read-only";
        if (disk.f_bavail == 0) return "the disk is full";
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        if (errno == EROFS) return "the disk is read-only";
        if (errno == EACCES || errno == EPERM)
            return "no permission to write in " + Printable(folder.string(), 120);
    }
    return {};
}

// Why the disk refuses writes, in the player's words; empty when the error is no refusal of that kind.
std::string Refusal(int rc, int systemErrno, const fs::path& folder) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full";
    if (systemErrno == EROFS) return "the disk is read-only";
    if (primary == SQLITE_READONLY) {
        const std::string why = FolderRefusal(folder);
        return why.empty() ? "the save file is read-only" : why;
    }
    if (systemErrno == EACCES || systemErrno == EPERM)
        return "no permission to write in " + Printable(folder.string(), 120);
    return {};
}

// Why a write failed, for the player: the refusal when it is one, else what SQLite says.
std::string WriteFailure(sqlite3* db, int rc, const fs::path& folder) {
    std::string reason = Refusal(rc, sqlite3_system_errno(db), folder);
    if (reason.empty() && !IsDamageCode(rc) && !IsBusyCode(rc)) reason = FolderRefusal(folder);
    if (!reason.empty()) return reason;
    if (IsBusyCode(rc)) return "another program holds the save file";
    return ErrorText(db);
}

/// Damaged files are set aside and the game starts empty; the others stop the program and keep the file.
enum class Verdict { Ok, Damaged, Busy, CannotWrite, Failed };

struct Inspection {
    Verdict Result = Verdict::Ok;
    std::string Reason;
};

// Runs a statement and collects the first column of every row as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    // Rows are added to what the vector already holds, so callers clear it between queries.
    int rc = SQLITE_OK;
    Stmt s = PrepareStmt(db, sql, &rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Inspection Failure(sqlite3* db, int rc, std::string_view doing, const fs::path& folder) {
    if ((rc & 0xff) == SQLITE_NOTADB) return {Verdict::Damaged, "not an SQLite database"};
    if (IsBusyCode(rc)) return {Verdict::Busy, "another copy of the game has it open; close that one first"};
    // A full disk or a read-only mount shows up as whatever first needed to write (often the log's index).
    if (std::string refusal = Refusal(rc, sqlite3_system_errno(db), folder); !refusal.empty())
        return {Verdict::CannotWrite, refusal};
    if (!IsDamageCode(rc))
        if (std::string refusal = FolderRefusal(folder); !refusal.empty())
            return {Verdict::CannotWrite, refusal};
    return {IsDamageCode(rc) ? Verdict::Damaged : Verdict::Failed, std::string(doing) + ": " + ErrorText(db)};
}

// Checks that the open file is our save (or empty), brings it to the durable settings and proves it takes
// writes.
Inspection InspectAndPrepare(sqlite3* db, const fs::path& folder) {
    std::vector<std::string> rows;
    int rc = QueryColumn(db, "PRAGMA quick_check", &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "integrity check failed", folder);
    if (rows.empty() || rows.front() != "ok") {
        // The check's report spans lines ("*** in database main ***", then one problem a line): name the
        // first problem.
        std::string first = rows.empty() ? std::string("no result") : rows.front();
        if (first.rfind("*** in database", 0) == 0) {
            const std::size_t end = first.find('\n');
            first = end == std::string::npos ? std::string() : first.substr(end + 1);
        }
        const std::size_t nl = first.find('\n');
        const bool more = nl != std::string::npos || rows.size() > 1;
        if (nl != std::string::npos) first.resize(nl);
        return {Verdict::Damaged, "damaged file (" + OneLine(first, 120) + (more ? "; and more" : "") + ")"};
    }

    rows.clear();
    rc = QueryColumn(db, "PRAGMA user_version", &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the schema version", folder);
    int version = rows.empty() ? 0 : std::atoi(rows.front().c_str());

    rows.clear();
    rc =
        QueryColumn(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name", &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the schema", folder);
    bool fresh = version == 0 && rows.empty();
    if (!fresh) {
        // A newer game's save is not damaged: it stays as it is for that version to open.
        if (version > SqliteSaveStore::SchemaVersion)
            return {Verdict::Failed, "written by a newer version of the game (save format " +
                                         std::to_string(version) + ", this one reads " +
                                         std::to_string(SqliteSaveStore::SchemaVersion) +
                                         "); it is left as it is: play it with the newer version"};
        if (version != SqliteSaveStore::SchemaVersion)
            return {Verdict::Damaged, "not a save of this game (schema " + std::to_string(version) + ")"};
        std::vector<std::string> columns;
        rc = QueryColumn(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns);
        if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the schema", folder);
        if (rows != std::vector<std::string>{"kv"} ||
            columns != std::vector<std::string>{"key", "type", "value"})
            return {Verdict::Damaged, "unexpected schema"};
    }

    rows.clear();
    rc = QueryColumn(db, (std::string("PRAGMA journal_mode=") + kJournalMode).c_str(), &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot switch to WAL", folder);
    if (rows.empty() || rows.front() != kJournalMode)
        Log::Warning("save store: the file system does not support WAL; saving with a rollback journal");
    char* message = nullptr;
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot set synchronous", folder);
    // A fresh file proves it takes writes by taking the schema; any other by a probe commit, so a save that
    // cannot be written is known before play starts.
    rc = sqlite3_exec(db, fresh ? kCreateSchema : kProbeWrite, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        Inspection failure = Failure(db, rc, fresh ? "cannot create the schema" : "cannot write", folder);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    return {};
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path r = p;
    r += std::string(suffix);
    return r;
}

// Renames the file and its WAL companions out of the way; gives the new name, or empty on failure.
fs::path SetAside(const fs::path& path, std::string* error) {
    std::string base = path.string() + ".damaged-" + UtcStamp();
    fs::path target = base;
    std::error_code ec;
    // Two files set aside within the same second get different names: the second ends in -2, the
    // next in -3. A left-over -wal also makes a name taken.
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        *error = "cannot rename it to " + target.string() + ": " + ec.message();
        return {};
    }
    // A stale WAL or journal next to a fresh file would be replayed into it, so the companions move too.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = WithSuffix(path, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(target, suffix), ec);
        // Giving up here makes Open fail, so no fresh file is created beside the old companion.
        if (ec) {
            *error = "cannot rename " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// Removes the log and its index when opening made them and the log stayed empty: a save we refused is
// left exactly as it was found.
void RemoveCompanionsWeMade(const fs::path& path, bool hadWal, bool hadShm) {
    std::error_code ec;
    const fs::path wal = WithSuffix(path, "-wal");
    if (hadWal || !fs::exists(wal, ec) || fs::file_size(wal, ec) != 0 || ec) return;
    fs::remove(wal, ec);
    if (!hadShm) fs::remove(WithSuffix(path, "-shm"), ec);
}

bool ReadInt32(sqlite3_stmt* s, int col, int32_t* out) {
    // The stored type is tested first, since SQLite would otherwise convert text to a number. The
    // range test refuses 2147483648, which the cast would turn into -2147483648; out is left alone
    // on failure.
    if (sqlite3_column_type(s, col) != SQLITE_INTEGER) return false;
    sqlite3_int64 v = sqlite3_column_int64(s, col);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    // The text is fetched before its size, as the size refers to the converted text. Using the
    // size keeps zero bytes inside the value.
    const unsigned char* text = sqlite3_column_text(s, col);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, col))
                : std::string();
}

SaveValue Decode(sqlite3_stmt* s, int typeColumn, int valueColumn) {
    std::string tag = ColumnText(s, typeColumn);
    int32_t i = 0;
    if (tag == "int" || tag == "enum") {
        if (!ReadInt32(s, valueColumn, &i)) return SaveValue::MakeUnreadable("not a 32-bit integer");
        return tag == "int" ? SaveValue::MakeInt(i) : SaveValue::MakeEnum(i);
    }
    if (tag == "bool") {
        if (!ReadInt32(s, valueColumn, &i) || (i != 0 && i != 1))
            return SaveValue::MakeUnreadable("not a boolean");
        return SaveValue::MakeBool(i != 0);
    }
    if (tag == "float") {
        int kind = sqlite3_column_type(s, valueColumn);
        if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return SaveValue::MakeUnreadable("not a number");
        return SaveValue::MakeFloat(static_cast<float>(sqlite3_column_double(s, valueColumn)));
    }
    if (tag == "enum_list") {
        if (sqlite3_column_type(s, valueColumn) != SQLITE_TEXT)
            return SaveValue::MakeUnreadable("broken list");
        nlohmann::json list = nlohmann::json::parse(ColumnText(s, valueColumn), nullptr, false);
        if (!list.is_array()) return SaveValue::MakeUnreadable("broken list");
        std::vector<int32_t> values;
        values.reserve(list.size());
        for (const nlohmann::json& v : list) {
            if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                v.get<int64_t>() > std::numeric_limits<int32_t>::max())
                return SaveValue::MakeUnreadable("broken list");
            values.push_back(static_cast<int32_t>(v.get<int64_t>()));
        }
        return SaveValue::MakeEnumList(std::move(values));
    }
    return SaveValue::MakeUnreadable("unknown type \"" + Printable(tag, 40) + "\"");
}

constexpr const char* kSelectAll = "SELECT key, type, value FROM kv ORDER BY key";

/// An open file descriptor that closes itself.
struct Fd {
    int Value = -1;
    explicit Fd(int fd) : Value(fd) {}
    ~Fd() {
        if (Value >= 0) ::close(Value);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release() { return std::exchange(Value, -1); }
};

// Takes the folder's lock for this process; the kernel drops it when the process ends, however it ends.
// A folder whose lock file cannot even be made cannot take a save either.
int LockFolder(const fs::path& folder, std::string* error, SaveOpenFailure* failure) {
    const fs::path lockPath = folder / SqliteSaveStore::LockFileName;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int createErrno = errno;
    // A lock file left by an earlier start in a folder that has become read-only still locks.
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::string refusal = Refusal(SQLITE_OK, createErrno, folder);
        *failure = refusal.empty() ? SaveOpenFailure::Unusable : SaveOpenFailure::CannotWrite;
        *error = "save folder " + folder.string() + ": " +
                 (refusal.empty()
                      ? "cannot create " + lockPath.filename().string() + ": " + std::strerror(createErrno)
                      : "progress can't be saved there: " + refusal);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockErrno = errno;
        ::close(fd);
        if (lockErrno == EWOULDBLOCK) {
            *failure = SaveOpenFailure::InUse;
            *error = "save folder " + folder.string() + ": another game has it open; close that one first";
        } else {
            *failure = SaveOpenFailure::Unusable;
            *error = "save folder " + folder.string() + ": cannot lock it: " + std::strerror(lockErrno);
        }
        return -1;
    }
    return fd;
}

} // namespace

// Tries XDG_DATA_HOME, then HOME, then the home folder of the user's account, and last the current
// folder. Only the path is built; nothing is created.
fs::path DefaultSaveDir(std::string_view gameName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / gameName;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    fs::path base = home && *home ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / gameName;
}

struct SqliteSaveStore::Statements {
    Stmt Upsert, Delete, DeleteAll, SelectAll, Begin, Commit;
};

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::Open(const fs::path& folder, std::string* error,
                                                       const SaveStoreOptions& options,
                                                       SaveOpenFailure* failure) {
    std::string ignoredError;
    SaveOpenFailure ignoredFailure;
    if (!error) error = &ignoredError;
    if (!failure) failure = &ignoredFailure;
    *failure = SaveOpenFailure::None;
    auto fail = [&](SaveOpenFailure kind, std::string line) {
        *failure = kind;
        *error = std::move(line);
        return nullptr;
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        if (std::string refusal = Refusal(SQLITE_OK, ec.value(), folder); ec && !refusal.empty())
            return fail(SaveOpenFailure::CannotWrite,
                        "save folder " + folder.string() + ": progress can't be saved there: " + refusal);
        return fail(SaveOpenFailure::Unusable, "save folder " + folder.string() + ": cannot create it: " +
                                                   (ec ? ec.message() : std::string("not a folder")));
    }
    // The lock comes before the file is even looked at: a second game must not set aside or change the
    // first one's save.
    Fd lock(LockFolder(folder, error, failure));
    if (lock.Value < 0) return nullptr;

    fs::path path = folder / FileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool hadWal = fs::exists(WithSuffix(path, "-wal"), ec);
        const bool hadShm = fs::exists(WithSuffix(path, "-shm"), ec);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options.Vfs);
        if (rc != SQLITE_OK) {
            const std::string refusal = Refusal(rc, db ? sqlite3_system_errno(db) : 0, folder);
            std::string why = OneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close(db);
            if (!refusal.empty())
                return fail(SaveOpenFailure::CannotWrite,
                            "save file " + path.string() + ": progress can't be saved there: " + refusal);
            return fail(SaveOpenFailure::Unusable, "save file " + path.string() + ": cannot open it: " + why);
        }
        sqlite3_extended_result_codes(db, 1);
        // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Another program on the file (not a game: that one holds the lock) waits briefly.
        sqlite3_busy_timeout(db, 2000);
        Inspection inspection = InspectAndPrepare(db, folder);
        if (inspection.Result == Verdict::Ok) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(path, db, lock.Release(), options));
            if (!store->Prepare(error) || !store->LoadAll(error)) {
                *failure = SaveOpenFailure::Unusable;
                return nullptr;
            }
            store->StartCheckpointer();
            // Every commit is copied on to where it lasts (a no-op on the desktop; see StorageWritten).
            sqlite3_commit_hook(
                db,
                [](void*) {
                    StorageWritten();
                    return 0;
                },
                nullptr);
            return store;
        }
        sqlite3_close(db);
        if (inspection.Result != Verdict::Damaged) RemoveCompanionsWeMade(path, hadWal, hadShm);
        if (inspection.Result == Verdict::CannotWrite)
            return fail(SaveOpenFailure::CannotWrite,
                        "save file " + path.string() +
                            ": progress can't be saved there: " + inspection.Reason);
        if (inspection.Result == Verdict::Busy)
            return fail(SaveOpenFailure::InUse, "save file " + path.string() + ": " + inspection.Reason);
        if (inspection.Result == Verdict::Failed || attempt == 1)
            return fail(SaveOpenFailure::Unusable, "save file " + path.string() + ": " + inspection.Reason);
        std::string why;
        fs::path asideAs = SetAside(path, &why);
        if (asideAs.empty())
            return fail(SaveOpenFailure::Unusable,
                        "save file " + path.string() + ": " + inspection.Reason + ", and " + why);
        Log::Warning("save file " + path.string() + ": " + inspection.Reason + "; kept as " +
                     asideAs.string() + ", starting with empty progress");
    }
    return nullptr;
}

std::vector<std::pair<std::string, SaveValue>> SqliteSaveStore::ReadOnly(const fs::path& folder) {
    std::vector<std::pair<std::string, SaveValue>> entries;
    const fs::path path = folder / FileName;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return entries;
    // Read-only first, so the log's last commits are seen; where even that needs a write (the log's index
    // cannot be made), the file alone as it stands.
    for (const std::string& uri :
         {"file:" + path.string() + "?mode=ro", "file:" + path.string() + "?immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            Stmt s = PrepareStmt(db, kSelectAll, &rc);
            if (rc == SQLITE_OK) {
                while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
                    entries.emplace_back(ColumnText(s.get(), 0), Decode(s.get(), 1, 2));
            }
        }
        sqlite3_close(db);
        if (rc == SQLITE_DONE) return entries;
        entries.clear();
    }
    return entries;
}

// Copies the write-ahead log into the database file on a thread of its own, through a second
// connection. In WAL mode with synchronous=NORMAL the only wait for the disk is this copy (it ends with
// an fsync), so keeping it off the saving thread keeps every Save at microseconds.
class SqliteSaveStore::Checkpointer {
public:
    static std::unique_ptr<Checkpointer> Open(const fs::path& path, const char* vfs) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, vfs) !=
            SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 2000);
        // A connection that has not read the file yet does not know it is in WAL mode and cannot checkpoint.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return nullptr;
        }
        return std::unique_ptr<Checkpointer>(new Checkpointer(db));
    }
    ~Checkpointer() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
        sqlite3_close(_db);
    }
    /// Asks for a checkpoint and returns at once.
    void Request() {
        {
            std::lock_guard lock(_mutex);
            ++_requested;
        }
        _wake.notify_all();
    }
    /// Asks for a checkpoint and waits until one that started after this call has ended.
    bool RequestAndWait() {
        std::unique_lock lock(_mutex);
        const std::uint64_t ticket = ++_requested;
        _wake.notify_all();
        _done.wait(lock, [&] { return _completed >= ticket; });
        return _lastComplete;
    }

private:
    explicit Checkpointer(sqlite3* db) : _db(db), _thread([this] { Run(); }) {}
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || _requested > _completed; });
            if (_stop) return;
            // Requests that pile up share a pass: if 5, 6 and 7 arrive while 4 is being served,
            // the next pass answers all three with upTo 7.
            const std::uint64_t upTo = _requested;
            // The lock is released during the copy, so Request does not wait for the disk.
            lock.unlock();
            int logFrames = 0, copied = 0;
            const int rc =
                sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
            lock.lock();
            // A passive checkpoint copies what it can without waiting for readers, so 100 of 120
            // frames with an OK code is still incomplete. The log size is -1 outside WAL mode.
            _lastComplete = rc == SQLITE_OK && logFrames >= 0 && copied == logFrames;
            _completed = upTo;
            _done.notify_all();
        }
    }

    sqlite3* _db;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::uint64_t _requested = 0, _completed = 0;
    bool _lastComplete = false;
    bool _stop = false;
    std::thread _thread; // last: it starts running in the constructor
};

namespace {
// About the log size at which SQLite would checkpoint on its own (1000 pages), for one-row saves.
constexpr int kSavesPerCheckpoint = 400;
} // namespace

SqliteSaveStore::SqliteSaveStore(fs::path path, sqlite3* db, int lockFd, const SaveStoreOptions& options)
    : _path(std::move(path)), _db(db), _lockFd(lockFd), _options(options),
      _stmts(std::make_unique<Statements>()) {}

SqliteSaveStore::~SqliteSaveStore() {
    _checkpointer.reset(); // joins the thread before the last connection closes (and checkpoints)
    _stmts.reset();
    sqlite3_close(_db);
    if (_lockFd >= 0) ::close(_lockFd); // last: the file is closed before another game may open it
}

void SqliteSaveStore::StartCheckpointer() {
#ifndef __EMSCRIPTEN__ // no log to copy in the browser, and no threads
    if (_options.BackgroundCheckpoints) _checkpointer = Checkpointer::Open(_path, _options.Vfs);
#endif
    // Without the second connection SQLite keeps checkpointing on the saving thread, as it does by default.
    if (_checkpointer) sqlite3_exec(_db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // After a burst of saves the log file is cut back when it starts over, instead of keeping its peak size.
    sqlite3_exec(_db, "PRAGMA journal_size_limit=4194304", nullptr, nullptr, nullptr);
}

// True means that the whole log had been copied into the database file when the pass ended; false
// also covers a store in rollback-journal mode, where there is no such log.
bool SqliteSaveStore::FlushCheckpoint() {
    if (_checkpointer) return _checkpointer->RequestAndWait();
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    return rc == SQLITE_OK && logFrames >= 0 && copied == logFrames;
}

bool SqliteSaveStore::Prepare(std::string* error) {
    struct {
        Stmt* Target;
        const char* Sql;
    } const all[] = {
        {&_stmts->Upsert, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
                          " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_stmts->Delete, "DELETE FROM kv WHERE key = ?1"},
        {&_stmts->DeleteAll, "DELETE FROM kv"},
        {&_stmts->SelectAll, kSelectAll},
        {&_stmts->Begin, "BEGIN IMMEDIATE"},
        {&_stmts->Commit, "COMMIT"},
    };
    for (const auto& s : all) {
        int rc = SQLITE_OK;
        *s.Target = PrepareStmt(_db, s.Sql, &rc);
        if (rc != SQLITE_OK) {
            *error = IsBusyCode(rc) ? "save file " + _path.string() +
                                          ": another copy of the game has it open; close that one first"
                                    : "save file " + _path.string() + ": " + ErrorText(_db);
            return false;
        }
    }
    return true;
}

bool SqliteSaveStore::LoadAll(std::string* error) {
    sqlite3_stmt* s = _stmts->SelectAll.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        _values.insert_or_assign(ColumnText(s, 0), Decode(s, 1, 2));
    if (rc != SQLITE_DONE) *error = "save file " + _path.string() + ": cannot read it: " + ErrorText(_db);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

int SqliteSaveStore::Exec(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    // The reason is taken before the reset, which may put another message in its place.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && _failureNow.empty())
        _failureNow = WriteFailure(_db, rc, _path.parent_path());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

int SqliteSaveStore::Upsert(std::string_view key, const SaveValue& value) {
    sqlite3_stmt* s = _stmts->Upsert.get();
    if (!key.data()) key = "";
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, SaveValueTypeTag(value.Type).data(), -1, SQLITE_STATIC);
    std::string listText;
    switch (value.Type) {
    case SaveValueType::Int:
    case SaveValueType::Bool:
    case SaveValueType::Enum:
        sqlite3_bind_int(s, 3, value.Int);
        break;
    case SaveValueType::Float:
        sqlite3_bind_double(s, 3, value.Float);
        break;
    case SaveValueType::EnumList:
        listText = nlohmann::json(value.List).dump();
        sqlite3_bind_text(s, 3, listText.data(), static_cast<int>(listText.size()), SQLITE_STATIC);
        break;
    case SaveValueType::Unreadable:
        sqlite3_bind_null(s, 3);
        break;
    }
    return Exec(s);
}

int SqliteSaveStore::Remove(std::string_view key) {
    sqlite3_stmt* s = _stmts->Delete.get();
    if (!key.data()) key = "";
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Exec(s);
}

void SqliteSaveStore::RollBackOpenTransaction() {
    // Most write errors roll the transaction back by themselves; the others leave it open.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteSaveStore::Committed(int writes) {
    _savesSinceCheckpoint += writes;
    if (_checkpointer && _savesSinceCheckpoint >= kSavesPerCheckpoint) {
        _savesSinceCheckpoint = 0;
        _checkpointer->Request();
    }
}

void SqliteSaveStore::Failed(std::string_view doing) {
    RollBackOpenTransaction();
    // A batch rolls back whole: everything it wrote so far is missing from the file too.
    if (_batchDepth > 0) {
        _pending.insert(_batchKeys.begin(), _batchKeys.end());
        _pendingDeleteAll = _pendingDeleteAll || _batchDeleteAll;
        _batchKeys.clear();
        _batchDeleteAll = false;
        _batchWrites = 0;
    }
    _lastAttempt = std::chrono::steady_clock::now();
    _everFailed = true;
    std::string reason = _failureNow.empty() ? std::string("unknown error") : _failureNow;
    _failureNow.clear();
    // Said once when saving starts failing, not for every save of a full disk.
    if (_failure.empty())
        Log::Error("save file " + _path.string() + ": progress can't be saved: " + reason + " (" +
                   std::string(doing) + "); the game keeps it and tries again");
    _failure = std::move(reason);
}

void SqliteSaveStore::Write(std::string_view key, const SaveValue& value) {
    if (auto it = _values.find(key); it != _values.end())
        it->second = value;
    else
        _values.emplace(std::string(key), value);
    if (Failing()) {
        _pending.emplace(key);
        Retry();
        return;
    }
    _failureNow.clear();
    if (_batchDepth > 0) _batchKeys.emplace(key);
    if (Upsert(key, value) == SQLITE_DONE) {
        Done();
    } else {
        _pending.emplace(key);
        Failed("saving \"" + Printable(key, 80) + "\"");
    }
}

void SqliteSaveStore::DeleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
    if (Failing()) {
        _pending.emplace(key);
        Retry();
        return;
    }
    _failureNow.clear();
    if (_batchDepth > 0) _batchKeys.emplace(key);
    if (Remove(key) == SQLITE_DONE) {
        Done();
    } else {
        _pending.emplace(key);
        Failed("deleting \"" + Printable(key, 80) + "\"");
    }
}

void SqliteSaveStore::DeleteAll() {
    _values.clear();
    _pending.clear();
    if (Failing()) {
        _pendingDeleteAll = true;
        Retry();
        return;
    }
    _failureNow.clear();
    if (_batchDepth > 0) {
        _batchKeys.clear();
        _batchDeleteAll = true;
    }
    if (Exec(_stmts->DeleteAll.get()) == SQLITE_DONE) {
        Done();
    } else {
        _pendingDeleteAll = true;
        Failed("deleting every key");
    }
}

void SqliteSaveStore::Done() {
    if (_batchDepth > 0)
        ++_batchWrites;
    else
        Committed(1);
}

void SqliteSaveStore::BeginBatch() {
    if (_batchDepth++ > 0 || Failing()) return; // while failing, every save waits in memory anyway
    _batchKeys.clear();
    _batchDeleteAll = false;
    _batchWrites = 0;
    _failureNow.clear();
    if (Exec(_stmts->Begin.get()) != SQLITE_DONE) Failed("starting a group of saves");
}

void SqliteSaveStore::EndBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    if (Failing()) {
        // A failure inside the batch moved its keys to the pending ones; a transaction begun before a
        // failure elsewhere is rolled back here.
        _pending.insert(_batchKeys.begin(), _batchKeys.end());
        _pendingDeleteAll = _pendingDeleteAll || _batchDeleteAll;
        _batchKeys.clear();
        _batchDeleteAll = false;
        RollBackOpenTransaction();
        Retry();
        return;
    }
    _failureNow.clear();
    if (Exec(_stmts->Commit.get()) != SQLITE_DONE) {
        ++_batchDepth; // so Failed moves the batch's keys to the pending ones
        Failed("committing a group of saves");
        --_batchDepth;
        return;
    }
    _batchKeys.clear();
    _batchDeleteAll = false;
    Committed(std::exchange(_batchWrites, 0));
}

bool SqliteSaveStore::Retry() {
    if (_batchDepth > 0) return false; // the open batch is written with the rest once it ends
    if (!Failing()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - _lastAttempt).count() < _options.RetrySeconds) return false;
    return WritePending();
}

bool SqliteSaveStore::Flush() {
    return !Failing() || WritePending();
}

bool SqliteSaveStore::WritePending() {
    if (_batchDepth > 0) return false; // inside an open transaction; the batch's end tries again
    _failureNow.clear();
    int rc = Exec(_stmts->Begin.get());
    if (rc == SQLITE_DONE && _pendingDeleteAll) rc = Exec(_stmts->DeleteAll.get());
    for (auto key = _pending.begin(); rc == SQLITE_DONE && key != _pending.end(); ++key) {
        const auto value = _values.find(*key);
        rc = value != _values.end() ? Upsert(*key, value->second) : Remove(*key);
    }
    if (rc == SQLITE_DONE) rc = Exec(_stmts->Commit.get());
    if (rc != SQLITE_DONE) {
        Failed("trying again");
        return false;
    }
    const int writes = static_cast<int>(_pending.size()) + (_pendingDeleteAll ? 1 : 0);
    _pending.clear();
    _pendingDeleteAll = false;
    _failure.clear();
    Log::Warning("save file " + _path.string() + ": saving works again; the save holds all the progress");
    Committed(writes);
    return true;
}

bool SqliteSaveStore::Exists(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<SaveValue> SqliteSaveStore::Read(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, SaveValue>> SqliteSaveStore::Entries() const {
    return {_values.begin(), _values.end()};
}

} // namespace engine
