#include "platform/prefs/Preferences.h"

#include <sqlite3.h>

#include <cstring>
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

// A small real write at every open: a folder that is read-only, or a file that another program
// keeps locked, shows itself now as an error instead of as every later write failing in silence.
constexpr const char* kWriteProbe = "PRAGMA user_version=1;";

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
    /// The file opened and is not a store of ours: the one case in which it may be moved aside.
    bool damaged = false;
};

/// Codes that say the bytes of the file are not a database of ours, as opposed to a file that could
/// not be reached (permission, locks, a full disk), which moving it aside would not mend.
bool MeansNotOurs(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

/// `text` in double quotes. Appended piece by piece: GCC 12 at -O3 misreads the inlined copies of
/// `"\"" + std::string(text) + "\""` as overlapping and stops a Release build on -Werror=restrict.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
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

PreferencesError CannotUse(const std::filesystem::path& file, const std::string& why) {
    return PreferencesError("cannot open or write the preference store " + file.string() + ": " + why);
}

}  // namespace

struct Preferences::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
    }

    /// Opens and checks the store in `file`; null on failure, with `failure` saying why.
    static std::unique_ptr<Connection> Open(const std::filesystem::path& file, Failure& failure) {
        auto connection = std::make_unique<Connection>();
        if (!connection->SetUp(file.string(), failure)) return nullptr;
        return connection;
    }

    bool SetUp(const std::string& file, Failure& failure) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (!Check(sqlite3_open_v2(file.c_str(), &db, flags, nullptr), failure, false)) return false;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Checked before anything is written, so that a file moved aside stays as it was found.
        if (!QuickCheck(failure)) return false;
        // SQLite quietly opens a file it may not write for reading only.
        if (sqlite3_db_readonly(db, "main") == 1) {
            failure.code = SQLITE_READONLY;
            failure.message = "the file is read-only";
            return false;
        }
        if (!Exec(kSchema, failure)) return false;
        // Our fixed statements fail to prepare only against a table of another shape.
        if (!Check(sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr), failure, true)) return false;
        if (!Check(sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr), failure, true)) return false;
        return Exec(kSetUp, failure) && Exec(kWriteProbe, failure);
    }

    /// Records a failed `code`; `shapeFault` says that a plain SQL error means a foreign table.
    bool Check(int code, Failure& failure, bool shapeFault) {
        if (code == SQLITE_OK) return true;
        failure.code = code;
        failure.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
        if (systemError != 0) failure.message += std::string(" (") + std::strerror(systemError) + ")";
        failure.damaged = MeansNotOurs(code) || (shapeFault && (code & 0xff) == SQLITE_ERROR);
        return false;
    }

    bool Exec(const char* sql, Failure& failure) {
        return Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), failure, false);
    }

    /// A damaged file can open and still fail later; find out now, while a fresh start is cheap.
    bool QuickCheck(Failure& failure) {
        sqlite3_stmt* check = nullptr;
        if (!Check(sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr), failure, false))
            return false;
        std::string verdict;
        int code = SQLITE_OK;
        while ((code = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            if (verdict.empty() && text != nullptr) verdict = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(check);
        if (code != SQLITE_DONE) return Check(code, failure, false);
        if (verdict == "ok") return true;
        failure.code = SQLITE_CORRUPT;
        failure.message = "integrity check: " + verdict;
        failure.damaged = true;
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

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), version_(NextVersion()) {
    Failure failure;
    connection_ = Connection::Open(file_, failure);
    if (connection_) return;
    if (!failure.damaged) throw CannotUse(file_, failure.message);

    std::string why;
    movedAside_ = MoveAside(file_, why);
    if (movedAside_.empty())
        throw CannotUse(file_, "it is damaged (" + failure.message + ") and cannot be moved aside: " + why);
    Log::Error("[Preferences] cannot use " + file_.string() + " (" + failure.message + "); moved it to " +
               movedAside_.string() + " and started a fresh store");
    Failure fresh;
    connection_ = Connection::Open(file_, fresh);
    if (!connection_)
        throw CannotUse(file_, "a fresh store after moving the damaged one to " + movedAside_.string() +
                                   " failed too: " + fresh.message);
}

Preferences::~Preferences() = default;

std::uint64_t Preferences::NextVersion() {
    // Main thread only, as the store is; counted across every store of the run.
    static std::uint64_t last = 0;
    return ++last;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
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

std::vector<std::pair<std::string, std::int32_t>> Preferences::All() const {
    std::vector<std::pair<std::string, std::int32_t>> all;
    sqlite3* db = connection_->db;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences ORDER BY key;", -1, &list, nullptr) !=
        SQLITE_OK) {
        Log::Error(std::string("[Preferences] cannot list the store: ") + sqlite3_errmsg(db));
        return all;
    }
    int code = SQLITE_OK;
    while ((code = sqlite3_step(list)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        all.emplace_back(key ? key : "", static_cast<std::int32_t>(sqlite3_column_int64(list, 1)));
    }
    if (code != SQLITE_DONE)
        Log::Error(std::string("[Preferences] cannot list the store: ") + sqlite3_errmsg(db));
    sqlite3_finalize(list);
    return all;
}

bool Preferences::HasKey(std::string_view key) const {
    Connection& c = *connection_;
    const int code = c.StepWithKey(c.select, key);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("[Preferences] cannot read " + Quoted(key) + ": " + sqlite3_errmsg(c.db));
    }
    c.Finish(c.select);
    return code == SQLITE_ROW;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Connection& c = *connection_;
    sqlite3_reset(c.upsert);
    sqlite3_bind_int(c.upsert, 2, value);
    const int code = c.StepWithKey(c.upsert, key);
    version_ = NextVersion();
    if (code != SQLITE_DONE) {
        Log::Error("[Preferences] cannot write " + Quoted(key) + ": " + sqlite3_errmsg(c.db));
    }
    c.Finish(c.upsert);
}

}  // namespace platform
