#include "engine/platform/SqliteSaveStore.h"

#include "engine/core/Printable.h"
#include "engine/platform/Log.h"
#include "engine/platform/StorageWritten.h"

#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

#ifdef __EMSCRIPTEN__
// The page's files live in memory and are copied whole to the browser's storage after each commit: a
// journal in memory is all a transaction needs there, and no log file grows to be copied over and over.
constexpr const char* kJournalMode = "memory";
#else
constexpr const char* kJournalMode = "wal";
#endif

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(SqliteSaveStore::SchemaVersion == 1, "update kCreateSchema with the schema version");

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt PrepareStmt(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* s = nullptr;
    *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return Stmt(s);
}

bool IsBusyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What SQLite says, made into one line.
std::string ErrorText(sqlite3* db) {
    return OneLine(sqlite3_errmsg(db));
}

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Damaged files are set aside and the game starts empty; a failure stops the program and keeps the file.
enum class Verdict { Ok, Damaged, Failed };

struct Inspection {
    Verdict Result = Verdict::Ok;
    std::string Reason;
};

// Runs a statement and collects the first column of every row as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    int rc = SQLITE_OK;
    Stmt s = PrepareStmt(db, sql, &rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Inspection Failure(sqlite3* db, int rc, std::string_view doing) {
    Inspection result;
    result.Result = IsDamageCode(rc) ? Verdict::Damaged : Verdict::Failed;
    if ((rc & 0xff) == SQLITE_NOTADB)
        result.Reason = "not an SQLite database";
    else if (IsBusyCode(rc))
        result.Reason = "another copy of the game has it open; close that one first";
    else
        result.Reason = std::string(doing) + ": " + ErrorText(db);
    return result;
}

// Checks that the open file is our save (or empty) and brings it to the durable settings.
Inspection InspectAndPrepare(sqlite3* db) {
    std::vector<std::string> rows;
    int rc = QueryColumn(db, "PRAGMA quick_check", &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "integrity check failed");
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
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the schema version");
    int version = rows.empty() ? 0 : std::atoi(rows.front().c_str());

    rows.clear();
    rc =
        QueryColumn(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name", &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the schema");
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
        if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the schema");
        if (rows != std::vector<std::string>{"kv"} ||
            columns != std::vector<std::string>{"key", "type", "value"})
            return {Verdict::Damaged, "unexpected schema"};
    }

    rows.clear();
    rc = QueryColumn(db, (std::string("PRAGMA journal_mode=") + kJournalMode).c_str(), &rows);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot switch to WAL");
    if (rows.empty() || rows.front() != kJournalMode)
        Log::Warning("save store: the file system does not support WAL; saving with a rollback journal");
    char* message = nullptr;
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot set synchronous");
    if (fresh) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, &message);
        sqlite3_free(message);
        if (rc != SQLITE_OK) {
            Inspection failure = Failure(db, rc, "cannot create the schema");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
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
        if (ec) {
            *error = "cannot rename " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

bool ReadInt32(sqlite3_stmt* s, int col, int32_t* out) {
    if (sqlite3_column_type(s, col) != SQLITE_INTEGER) return false;
    sqlite3_int64 v = sqlite3_column_int64(s, col);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    *out = static_cast<int32_t>(v);
    return true;
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    const unsigned char* text = sqlite3_column_text(s, col);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, col))
                : std::string();
}

} // namespace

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
    Stmt Upsert, Select, Exists, Delete, DeleteAll, SelectAll;
};

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::Open(const fs::path& folder, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        *error = "save folder " + folder.string() +
                 ": cannot create it: " + (ec ? ec.message() : std::string("not a folder"));
        return nullptr;
    }
    fs::path path = folder / FileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            *error = "save file " + path.string() +
                     ": cannot open it: " + OneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_extended_result_codes(db, 1);
        // Until the file is known to be ours, closing must not checkpoint a foreign WAL into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Another copy of the game on the same folder waits briefly instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
        Inspection inspection = InspectAndPrepare(db);
        if (inspection.Result == Verdict::Ok) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(path, db));
            if (!store->Prepare(error)) return nullptr;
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
        if (inspection.Result == Verdict::Failed || attempt == 1) {
            *error = "save file " + path.string() + ": " + inspection.Reason;
            return nullptr;
        }
        std::string why;
        fs::path asideAs = SetAside(path, &why);
        if (asideAs.empty()) {
            *error = "save file " + path.string() + ": " + inspection.Reason + ", and " + why;
            return nullptr;
        }
        Log::Warning("save file " + path.string() + ": " + inspection.Reason + "; kept as " +
                     asideAs.string() + ", starting with empty progress");
    }
    return nullptr;
}

// Copies the write-ahead log into the database file on a thread of its own, through a second
// connection. In WAL mode with synchronous=NORMAL the only wait for the disk is this copy (it ends with
// an fsync), so keeping it off the saving thread keeps every Save at microseconds.
class SqliteSaveStore::Checkpointer {
public:
    static std::unique_ptr<Checkpointer> Open(const fs::path& path) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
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
            const std::uint64_t upTo = _requested;
            lock.unlock();
            int logFrames = 0, copied = 0;
            const int rc =
                sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
            lock.lock();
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

SqliteSaveStore::SqliteSaveStore(fs::path path, sqlite3* db)
    : _path(std::move(path)), _db(db), _stmts(std::make_unique<Statements>()) {}

SqliteSaveStore::~SqliteSaveStore() {
    _checkpointer.reset(); // joins the thread before the last connection closes (and checkpoints)
    _stmts.reset();
    sqlite3_close(_db);
}

void SqliteSaveStore::StartCheckpointer() {
#ifndef __EMSCRIPTEN__ // no log to copy in the browser, and no threads
    _checkpointer = Checkpointer::Open(_path);
#endif
    // Without the second connection SQLite keeps checkpointing on the saving thread, as it does by default.
    if (_checkpointer) sqlite3_exec(_db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    // After a burst of saves the log file is cut back when it starts over, instead of keeping its peak size.
    sqlite3_exec(_db, "PRAGMA journal_size_limit=4194304", nullptr, nullptr, nullptr);
}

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
        {&_stmts->Select, "SELECT type, value FROM kv WHERE key = ?1"},
        {&_stmts->Exists, "SELECT 1 FROM kv WHERE key = ?1"},
        {&_stmts->Delete, "DELETE FROM kv WHERE key = ?1"},
        {&_stmts->DeleteAll, "DELETE FROM kv"},
        {&_stmts->SelectAll, "SELECT key, type, value FROM kv ORDER BY key"},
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

namespace {
// Binds the key and steps a statement that returns no rows; resets it for the next use.
int RunKeyed(sqlite3_stmt* s, std::string_view key) {
    if (!key.data()) key = "";
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}
} // namespace

void SqliteSaveStore::ReportWriteFailure(std::string_view what, std::string_view key) {
    if (_writeFailing) return;
    _writeFailing = true;
    Log::Error("save file " + _path.string() + ": cannot " + std::string(what) + " \"" + Printable(key, 80) +
               "\": " + ErrorText(_db));
}

void SqliteSaveStore::Write(std::string_view key, const SaveValue& value) {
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
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) {
        _writeFailing = false;
        if (_checkpointer && ++_savesSinceCheckpoint >= kSavesPerCheckpoint) {
            _savesSinceCheckpoint = 0;
            _checkpointer->Request();
        }
    } else {
        ReportWriteFailure("save", key);
    }
}

bool SqliteSaveStore::Exists(std::string_view key) const {
    int rc = RunKeyed(_stmts->Exists.get(), key);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Log::Error("save file " + _path.string() + ": cannot read \"" + Printable(key, 80) +
                   "\": " + ErrorText(_db));
    return false;
}

void SqliteSaveStore::DeleteKey(std::string_view key) {
    if (RunKeyed(_stmts->Delete.get(), key) == SQLITE_DONE)
        _writeFailing = false;
    else
        ReportWriteFailure("delete", key);
}

void SqliteSaveStore::DeleteAll() {
    sqlite3_stmt* s = _stmts->DeleteAll.get();
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE)
        _writeFailing = false;
    else
        ReportWriteFailure("delete", "every key");
}

SaveValue SqliteSaveStore::Decode(sqlite3_stmt* s, int typeColumn, int valueColumn) const {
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

std::optional<SaveValue> SqliteSaveStore::Read(std::string_view key) const {
    sqlite3_stmt* s = _stmts->Select.get();
    if (!key.data()) key = "";
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    std::optional<SaveValue> result;
    if (rc == SQLITE_ROW)
        result = Decode(s, 0, 1);
    else if (rc != SQLITE_DONE)
        result = SaveValue::MakeUnreadable(ErrorText(_db));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

std::vector<std::pair<std::string, SaveValue>> SqliteSaveStore::Entries() const {
    std::vector<std::pair<std::string, SaveValue>> entries;
    sqlite3_stmt* s = _stmts->SelectAll.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        entries.emplace_back(ColumnText(s, 0), Decode(s, 1, 2));
    if (rc != SQLITE_DONE)
        Log::Error("save file " + _path.string() + ": cannot read every key: " + ErrorText(_db));
    sqlite3_reset(s);
    return entries;
}

} // namespace engine
