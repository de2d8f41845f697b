#include "platform/prefs/Preferences.h"

#include <sqlite3.h>

#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

// WAL with synchronous=FULL: a commit is on disk when the statement returns, a kill at any moment
// leaves the last committed state (the log is replayed on the next open), and a second copy of the
// app can read while the first one writes.
constexpr const char* kSetUp =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;";

// The CHECK keeps every stored value a 32-bit integer, whoever writes the file.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID;";

constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1;";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = excluded.value;";

struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

/// Errors that mean the file is not a store we can use, as opposed to a passing condition (another
/// copy holding a lock, a full disk) that moving the player's file aside would not mend.
bool MeansDamaged(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our fixed statements fail only on a table of another shape
            return true;
        default:
            return false;
    }
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

/// The first "<file>.damaged-<n>" that is free.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file.string() + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) return aside;
    }
}

/// Renames the file with its write-ahead log and journal; the shared-memory index is rebuilt from
/// the log and is removed. Returns the new name, or an empty path when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& why) {
    std::error_code error;
    const std::filesystem::path aside = FreeAsideName(file);
    std::filesystem::rename(file, aside, error);
    if (error) {
        why = error.message();
        return {};
    }
    // A log left beside a fresh file would be replayed into it.
    for (const char* companion : {"-wal", "-journal"}) {
        const std::filesystem::path from = file.string() + companion;
        if (std::filesystem::exists(from, error))
            std::filesystem::rename(from, aside.string() + companion, error);
    }
    std::filesystem::remove(file.string() + "-shm", error);
    return aside;
}

}  // namespace

struct Preferences::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool persistent = true;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
    }

    /// Opens and checks the store at `target` (":memory:" for one in memory); null on failure.
    static std::unique_ptr<Connection> Open(const std::string& target, Failure& failure) {
        auto connection = std::make_unique<Connection>();
        connection->persistent = target != ":memory:";
        if (!connection->SetUp(target, failure)) return nullptr;
        return connection;
    }

    bool SetUp(const std::string& target, Failure& failure) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (!Check(sqlite3_open_v2(target.c_str(), &db, flags, nullptr), failure)) return false;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Checked before anything is written, so that a file moved aside stays as it was found.
        if (persistent && !QuickCheck(failure)) return false;
        if (!Exec(kSchema, failure)) return false;
        if (!Check(sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr), failure)) return false;
        if (!Check(sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr), failure)) return false;
        return !persistent || Exec(kSetUp, failure);
    }

    bool Check(int code, Failure& failure) {
        if (code == SQLITE_OK) return true;
        failure.code = code;
        failure.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return false;
    }

    bool Exec(const char* sql, Failure& failure) {
        return Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), failure);
    }

    /// A damaged file can open and still fail later; find out now, while a fresh start is cheap.
    bool QuickCheck(Failure& failure) {
        sqlite3_stmt* check = nullptr;
        if (!Check(sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr), failure)) return false;
        std::string verdict;
        int code = SQLITE_OK;
        while ((code = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            if (verdict.empty() && text != nullptr) verdict = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(check);
        if (code != SQLITE_DONE) return Check(code, failure);
        if (verdict == "ok") return true;
        failure.code = SQLITE_CORRUPT;
        failure.message = "integrity check: " + verdict;
        return false;
    }

    /// Runs `statement` with `key` bound; the caller reads the row before the next use.
    int StepWithKey(sqlite3_stmt* statement, std::string_view key) {
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return sqlite3_step(statement);
    }

    void Finish(sqlite3_stmt* statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Failure failure;
    connection_ = Connection::Open(file_.string(), failure);
    if (connection_) return;

    std::error_code error;
    const bool fileThere = std::filesystem::exists(std::filesystem::symlink_status(file_, error));
    if (MeansDamaged(failure.code) && fileThere) {
        std::string why;
        const std::filesystem::path aside = MoveAside(file_, why);
        if (!aside.empty()) {
            Log::Error("[Preferences] cannot use " + file_.string() + " (" + failure.message +
                       "); moved it to " + aside.string() + " and started a fresh store");
            connection_ = Connection::Open(file_.string(), failure);
            if (connection_) return;
        } else {
            failure.message += "; cannot move it aside: " + why;
        }
    }
    Log::Error("[Preferences] cannot open a store in " + file_.string() + " (" + failure.message +
               "); preferences are kept in memory for this run only");
    connection_ = Connection::Open(":memory:", failure);
    if (!connection_) {
        Log::Error("[Preferences] no store in memory either (" + failure.message + "); nothing will be kept");
    }
}

Preferences::~Preferences() = default;

bool Preferences::IsPersistent() const {
    return connection_ && connection_->persistent;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    if (!connection_) return fallback;
    Connection& c = *connection_;
    std::int32_t value = fallback;
    const int code = c.StepWithKey(c.select, key);
    if (code == SQLITE_ROW) {
        const sqlite3_int64 stored = sqlite3_column_int64(c.select, 0);
        const bool fits = sqlite3_column_type(c.select, 0) == SQLITE_INTEGER &&
                          stored >= std::numeric_limits<std::int32_t>::min() &&
                          stored <= std::numeric_limits<std::int32_t>::max();
        if (fits) value = static_cast<std::int32_t>(stored);
    } else if (code != SQLITE_DONE) {
        Log::Error("[Preferences] cannot read " + Quoted(key) + ": " + sqlite3_errmsg(c.db));
    }
    c.Finish(c.select);
    return value;
}

bool Preferences::HasKey(std::string_view key) const {
    if (!connection_) return false;
    Connection& c = *connection_;
    const int code = c.StepWithKey(c.select, key);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("[Preferences] cannot read " + Quoted(key) + ": " + sqlite3_errmsg(c.db));
    }
    c.Finish(c.select);
    return code == SQLITE_ROW;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    if (!connection_) return;
    Connection& c = *connection_;
    sqlite3_reset(c.upsert);
    sqlite3_bind_int(c.upsert, 2, value);
    const int code = c.StepWithKey(c.upsert, key);
    if (code != SQLITE_DONE) {
        Log::Error("[Preferences] cannot write " + Quoted(key) + ": " + sqlite3_errmsg(c.db));
    }
    c.Finish(c.upsert);
}

}  // namespace platform
