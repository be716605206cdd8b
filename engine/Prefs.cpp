#include "engine/Prefs.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace hx {
namespace {
namespace fs = std::filesystem;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The type column: a value read with another getter than the one that stored it gives the default.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

struct Value {
    ValueType type = ValueType::Int;
    int i = 0;
    float f = 0;
    std::string s;
};
using Mirror = std::unordered_map<std::string, Value>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, ival, fval, sval FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Statements are declared after the handle so they are finalized before it closes.
struct Store {
    DbPtr db;
    StmtPtr upsert, remove, removeAll;
    std::string path;
};

struct State {
    std::unique_ptr<Store> store;
    Mirror mirror;
};
State& S() {
    static State state;
    return state;
}

// ---- small SQLite helpers ------------------------------------------------------------------

int Prepare(sqlite3* db, const char* sql, StmtPtr& out) {
    out.reset();  // finalizing after the prepare would wipe the error text of a failed one
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const int bytes = sqlite3_column_bytes(stmt, col);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // The text outlives the step: every statement is reset and cleared before the caller returns.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void Finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

/// Opens a connection that does not checkpoint on close: a file under suspicion must stay exactly as found
/// until it passed the check.
DbPtr OpenDb(const std::string& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, 1000);
    return db;
}

/// The check's verdict spans lines ("*** in database main ***", then one line per problem); the log
/// wants one line, and the first problems are the telling ones.
std::string OneLine(const std::string& verdict) {
    const std::string banner = "*** in database main ***\n";
    std::string text = verdict.rfind(banner, 0) == 0 ? verdict.substr(banner.size()) : verdict;
    std::replace(text.begin(), text.end(), '\n', ';');
    constexpr size_t kMaxLength = 200;
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

enum class Health { Sound, Empty, Damaged, Failed };

struct Inspection {
    Health health = Health::Failed;
    std::string detail;
    Mirror rows;
};

/// Runs the integrity check and reads every row. "Damaged" covers a failed check, a file that is not a
/// database and a missing table; "Failed" is an error that says nothing about the file (locked, unreadable).
Inspection Inspect(sqlite3* db) {
    auto fromCode = [db](int rc) {
        return Inspection{IsDamageCode(rc) ? Health::Damaged : Health::Failed, sqlite3_errmsg(db), {}};
    };
    StmtPtr stmt;
    int rc = Prepare(db, "PRAGMA quick_check", stmt);
    if (rc != SQLITE_OK) return fromCode(rc);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return fromCode(rc);
    const std::string verdict = ColumnText(stmt.get(), 0);
    if (verdict != "ok") return {Health::Damaged, "integrity check failed: " + OneLine(verdict), {}};

    rc = Prepare(db, "SELECT count(*) FROM sqlite_schema", stmt);
    if (rc != SQLITE_OK) return fromCode(rc);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return fromCode(rc);
    if (sqlite3_column_int(stmt.get(), 0) == 0) return {Health::Empty, "the file holds no preferences", {}};

    rc = Prepare(db, kSelectAll, stmt);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR)
            return {Health::Damaged, std::string("no preference table (") + sqlite3_errmsg(db) + ")", {}};
        return fromCode(rc);
    }
    Inspection result{Health::Sound, "", {}};
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        Value v;
        v.type = static_cast<ValueType>(sqlite3_column_int(stmt.get(), 1));
        switch (v.type) {
            case ValueType::Int: {
                const int64_t wide = sqlite3_column_int64(stmt.get(), 2);
                v.i = static_cast<int>(std::clamp<int64_t>(wide, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
                break;
            }
            case ValueType::Float:
                v.f = static_cast<float>(sqlite3_column_double(stmt.get(), 3));
                break;
            case ValueType::String:
                v.s = ColumnText(stmt.get(), 4);
                break;
            default:
                continue;  // a row of a type this build does not know is left alone
        }
        result.rows.insert_or_assign(ColumnText(stmt.get(), 0), std::move(v));
    }
    if (rc != SQLITE_DONE) return fromCode(rc);
    return result;
}

// ---- files ---------------------------------------------------------------------------------

void SyncPath(const std::string& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string DirOf(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

void RemoveWithSideFiles(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* side : kSideFiles) fs::remove(file + side, ec);
}

/// Renames a damaged database and its journal files to "<file>.damaged-<unix time>". Nothing is deleted.
std::optional<std::string> MoveAside(const std::string& file, std::string& error) {
    const std::string stamp = file + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stamp;
    for (int n = 2; fs::exists(aside) || fs::exists(aside + "-wal"); ++n)
        aside = stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A WAL left beside a new file would be replayed into it, so it has to go with the damaged file.
    for (const char* side : kSideFiles) {
        if (!fs::exists(file + side)) continue;
        fs::rename(file + side, aside + side, ec);
        if (ec) {
            error = "moved the file but not its " + std::string(side) + " file: " + ec.message();
            return std::nullopt;
        }
    }
    SyncPath(DirOf(file), true);
    return aside;
}

/// Puts a copy of the backup in place of the (already moved) database and opens it. The copy is checked
/// before it takes the database's name; the backup itself is only read.
bool RestoreBackup(const std::string& file, const std::string& backup, DbPtr& db, Inspection& inspection,
                   std::string& why) {
    std::error_code ec;
    if (!fs::exists(backup, ec)) {
        why = "there is no backup";
        return false;
    }
    const std::string copy = file + ".restoring";
    RemoveWithSideFiles(copy);
    fs::copy_file(backup, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        why = "the backup " + backup + " could not be copied (" + ec.message() + ")";
        RemoveWithSideFiles(copy);
        return false;
    }
    std::string error;
    {
        DbPtr check = OpenDb(copy, SQLITE_OPEN_READWRITE, error);
        if (!check) {
            why = "the backup " + backup + " could not be opened (" + error + ")";
            RemoveWithSideFiles(copy);
            return false;
        }
        const Inspection found = Inspect(check.get());
        if (found.health != Health::Sound) {
            why = "the backup " + backup + " is not usable either (" + found.detail + ")";
            check.reset();
            RemoveWithSideFiles(copy);
            return false;
        }
    }
    SyncPath(copy, false);
    fs::rename(copy, file, ec);
    if (ec) {
        why = "the backup " + backup + " could not be put in place (" + ec.message() + ")";
        RemoveWithSideFiles(copy);
        return false;
    }
    SyncPath(DirOf(file), true);
    db = OpenDb(file, SQLITE_OPEN_READWRITE, error);
    inspection = db ? Inspect(db.get()) : Inspection{Health::Failed, error, {}};
    if (inspection.health != Health::Sound) {
        // Only a copy of the backup, which is still there.
        why = "the restored backup could not be read (" + inspection.detail + ")";
        db.reset();
        RemoveWithSideFiles(file);
        return false;
    }
    return true;
}

/// Makes a checked connection the live store: table, journal settings, statements, in-memory copy.
bool Adopt(DbPtr db, Inspection& inspection, const std::string& file, std::string& error) {
    sqlite3* raw = db.get();
    auto sqlError = [&](const char* what) {
        error = std::string(what) + ": " + sqlite3_errmsg(raw);
        return false;
    };
    // The table goes in before the switch to WAL, so a first start cut short leaves either an empty file
    // or a complete one.
    if (inspection.health == Health::Empty && Exec(raw, kCreateTable) != SQLITE_OK)
        return sqlError("cannot create the preference table");
    StmtPtr stmt;
    std::string mode;
    if (Prepare(raw, "PRAGMA journal_mode=WAL", stmt) == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW)
        mode = ColumnText(stmt.get(), 0);
    stmt.reset();
    // NORMAL with WAL: a commit is in the log before the call returns, so a killed process loses nothing;
    // only the fsync at checkpoints is deferred.
    Exec(raw, "PRAGMA synchronous=NORMAL");
    Exec(raw, "PRAGMA journal_size_limit=1048576");

    auto store = std::make_unique<Store>();
    if (Prepare(raw, kUpsert, store->upsert) != SQLITE_OK) return sqlError("cannot prepare the write");
    if (Prepare(raw, kDelete, store->remove) != SQLITE_OK) return sqlError("cannot prepare the delete");
    if (Prepare(raw, kDeleteAll, store->removeAll) != SQLITE_OK) return sqlError("cannot prepare the delete");
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (sqlite3_db_readonly(raw, "main") == 1)
        Log::Error("Save store " + file + " is read-only: progress made from now on will not be kept");
    else if (mode != "wal")
        Log::Info("Save store " + file + " runs in journal mode '" + mode + "' (WAL not available here)");

    store->db = std::move(db);
    store->path = file;
    State& s = S();
    s.store = std::move(store);
    s.mirror = std::move(inspection.rows);
    return true;
}

// ---- writes --------------------------------------------------------------------------------

void LogRefused(const char* what, const std::string& key, const std::string& reason) {
    const std::string where = S().store ? " (" + S().store->path + ")" : std::string();
    Log::Error(std::string(what) + " \"" + key + "\": " + reason + where);
}

/// Runs one prepared write as its own committed statement. Returns the SQLite message on failure.
std::optional<std::string> Run(sqlite3_stmt* stmt) {
    sqlite3* db = S().store->db.get();
    const int rc = sqlite3_step(stmt);
    std::optional<std::string> failure;
    if (rc != SQLITE_DONE) failure = sqlite3_errmsg(db);
    Finish(stmt);
    // Some errors (disk full, I/O) can leave a transaction open; the next write must start clean.
    if (failure && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return failure;
}

bool Write(const std::string& key, Value value) {
    State& s = S();
    std::optional<std::string> failure;
    if (!s.store) {
        failure = "the save store is not open";
    } else {
        sqlite3_stmt* stmt = s.store->upsert.get();
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(value.type));
        switch (value.type) {
            case ValueType::Int:
                sqlite3_bind_int(stmt, 3, value.i);
                break;
            case ValueType::Float:
                sqlite3_bind_double(stmt, 4, value.f);
                break;
            case ValueType::String:
                BindText(stmt, 5, value.s);
                break;
        }
        failure = Run(stmt);
    }
    if (failure) LogRefused("Could not store preference value", key, *failure);
    // Kept even when refused: the running game goes on with the value it just set.
    s.mirror.insert_or_assign(key, std::move(value));
    return !failure;
}

const Value* Find(const std::string& key, ValueType type) {
    const Mirror& mirror = S().mirror;
    auto it = mirror.find(key);
    return it != mirror.end() && it->second.type == type ? &it->second : nullptr;
}

}  // namespace

// ---- open and close ------------------------------------------------------------------------

std::string Prefs::BackupPath(const std::string& databaseFile) {
    return databaseFile + ".bak";
}

Prefs::OpenResult Prefs::Open(const std::string& databaseFile) {
    Close();
    OpenResult result;
    auto refuse = [&](const std::string& why) {
        result.ok = false;
        result.message = "Could not open save store " + databaseFile + ": " + why;
        Log::Error(result.message);
        return result;
    };
    if (databaseFile.empty()) return refuse("no file name given");
    std::error_code ec;
    const std::string dir = DirOf(databaseFile);
    fs::create_directories(dir, ec);
    if (ec) return refuse("cannot create the folder " + dir + " (" + ec.message() + ")");

    const std::string backup = BackupPath(databaseFile);
    std::string error;
    DbPtr db = OpenDb(databaseFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return refuse(error);
    Inspection inspection = Inspect(db.get());
    if (inspection.health == Health::Failed) return refuse(inspection.detail);
    // An empty file is a new store (a first start cut short, a fresh temp file), unless a backup shows
    // there was progress that the empty file lost.
    if (inspection.health == Health::Empty && fs::exists(backup, ec)) inspection.health = Health::Damaged;

    if (inspection.health == Health::Damaged) {
        const std::string damage = inspection.detail;
        db.reset();
        const auto aside = MoveAside(databaseFile, error);
        if (!aside) return refuse("it is damaged (" + damage + ") and could not be moved aside: " + error);
        std::string why;
        if (RestoreBackup(databaseFile, backup, db, inspection, why)) {
            result.restoredFromBackup = true;
            result.message = "Save store " + databaseFile + " was damaged (" + damage + "); kept it as " +
                             *aside + " and restored the backup " + backup;
        } else {
            db = OpenDb(databaseFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
            if (!db)
                return refuse("a new file could not be created after moving the damaged one aside: " + error);
            inspection = Inspect(db.get());
            if (inspection.health != Health::Empty)
                return refuse("a new file could not be started after moving the damaged one aside: " +
                              inspection.detail);
            result.startedFresh = true;
            result.message = "Save store " + databaseFile + " was damaged (" + damage + "); kept it as " +
                             *aside + "; " + why + ", so a new save was started";
        }
        Log::Error(result.message);
    }
    if (!Adopt(std::move(db), inspection, databaseFile, error)) return refuse(error);
    result.ok = true;
    return result;
}

void Prefs::Close() {
    State& s = S();
    s.store.reset();  // the last connection checkpoints the log into the file and removes it
    s.mirror.clear();
}

void Prefs::Reset() {
    Close();
}

bool Prefs::IsOpen() {
    return S().store != nullptr;
}

std::string Prefs::Path() {
    return S().store ? S().store->path : std::string();
}

// ---- values --------------------------------------------------------------------------------

int Prefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Find(key, ValueType::Int);
    return v ? v->i : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    const Value* v = Find(key, ValueType::Float);
    return v ? v->f : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Find(key, ValueType::String);
    return v ? v->s : defaultValue;
}

bool Prefs::SetInt(const std::string& key, int value) {
    Value v;
    v.type = ValueType::Int;
    v.i = value;
    return Write(key, std::move(v));
}

bool Prefs::SetFloat(const std::string& key, float value) {
    Value v;
    v.type = ValueType::Float;
    v.f = value;
    return Write(key, std::move(v));
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.type = ValueType::String;
    v.s = value;
    return Write(key, std::move(v));
}

bool Prefs::HasKey(const std::string& key) {
    return S().mirror.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
    State& s = S();
    s.mirror.erase(key);
    if (!s.store) return LogRefused("Could not delete preference value", key, "the save store is not open");
    sqlite3_stmt* stmt = s.store->remove.get();
    BindText(stmt, 1, key);
    if (auto failure = Run(stmt)) LogRefused("Could not delete preference value", key, *failure);
}

void Prefs::DeleteAll() {
    State& s = S();
    s.mirror.clear();
    if (!s.store) return Log::Error("Could not delete the preference values: the save store is not open");
    if (auto failure = Run(s.store->removeAll.get()))
        Log::Error("Could not delete the preference values: " + *failure + " (" + s.store->path + ")");
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    keys.reserve(S().mirror.size());
    for (const auto& entry : S().mirror) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---- backup --------------------------------------------------------------------------------

bool Prefs::MakeBackup() {
    State& s = S();
    if (!s.store) {
        Log::Error("Could not back up the save store: it is not open");
        return false;
    }
    const std::string& file = s.store->path;
    const std::string backup = BackupPath(file);
    const std::string temp = backup + ".tmp";
    auto fail = [&](const std::string& why) {
        Log::Error("Could not back up save store " + file + " to " + backup + ": " + why);
        RemoveWithSideFiles(temp);
        return false;
    };
    RemoveWithSideFiles(temp);
    std::string error;
    {
        DbPtr dest = OpenDb(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!dest) return fail(error);
        sqlite3_backup* copy = sqlite3_backup_init(dest.get(), "main", s.store->db.get(), "main");
        if (!copy) return fail(sqlite3_errmsg(dest.get()));
        const int stepped = sqlite3_backup_step(copy, -1);
        const int finished = sqlite3_backup_finish(copy);
        if (stepped != SQLITE_DONE) return fail(sqlite3_errstr(stepped));
        if (finished != SQLITE_OK) return fail(sqlite3_errmsg(dest.get()));
        // The copy carries the live file's WAL flag; as a plain rollback-journal file it opens anywhere,
        // read-only included, without side files.
        if (Exec(dest.get(), "PRAGMA journal_mode=DELETE") != SQLITE_OK)
            return fail(sqlite3_errmsg(dest.get()));
        const Inspection check = Inspect(dest.get());
        if (check.health != Health::Sound)
            return fail("the copy did not pass the check (" + check.detail + ")");
    }
    SyncPath(temp, false);
    std::error_code ec;
    fs::rename(temp, backup, ec);
    if (ec) return fail(ec.message());
    SyncPath(DirOf(file), true);
    return true;
}

}  // namespace hx
