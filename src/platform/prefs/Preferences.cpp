#include "platform/prefs/Preferences.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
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

/// The key of the probe that checks, at every open, that the table holds our values; it is rolled
/// back, so it never stays in the file.
constexpr std::string_view kProbeKey = "\x01volley probe";

}  // namespace

struct Preferences::Failure {
    int code = SQLITE_OK;
    std::string message;
    /// The file opened and is not a store of ours: the one case in which it may be moved aside.
    bool damaged = false;
    /// Everything a check found, for the log, when `message` holds only the first of it.
    std::string detail;
};

namespace {

using Failure = Preferences::Failure;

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

/// The first line of `text`: SQLite's checks can return a list of faults in one message.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

/// The first fault of an integrity check's `verdict`, which lists one fault a line under a heading,
/// and how many more it lists.
std::string Summary(const std::string& verdict) {
    std::string first;
    int more = 0;
    std::size_t start = 0;
    while (start <= verdict.size()) {
        const std::size_t end = std::min(verdict.find('\n', start), verdict.size());
        const std::string line = verdict.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.rfind("*** in database", 0) == 0) continue;
        if (first.empty()) {
            first = line;
        } else {
            ++more;
        }
    }
    if (first.empty()) return FirstLine(verdict);
    if (more == 0) return first;
    return first + " (and " + std::to_string(more) + " more faults, listed in the log)";
}

/// Why the store in `file` could not be used, in the player's terms where SQLite's are misleading:
/// a folder that may not be written fails to make the store's log beside the file, which SQLite
/// reports as a file it cannot open "(No such file or directory)" or as a read-only database.
std::string Diagnosed(const std::filesystem::path& file, const Failure& failure) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    const bool folderThere = std::filesystem::is_directory(folder, error);
    const int code = failure.code & 0xff;
    const bool writeFault = code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_IOERR;
    if (writeFault && folderThere && ::access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder.string() + " is read-only (the store writes its log beside the file)";
    if (std::filesystem::exists(file, error) && ::access(file.c_str(), W_OK) != 0 &&
        (failure.code & 0xff) != SQLITE_BUSY)
        return "the file is read-only";
    return FirstLine(failure.message);
}

/// Sums of 32-bit values wrap around, as the stored integers always have, rather than overflow.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

/// `text` without the spaces around it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool InInt32(double value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

/// Column 0 of `row` as a 32-bit integer: an integer in range, or a real or a text that holds one
/// exactly (a store made with another column type keeps its values so); nothing otherwise.
std::optional<std::int32_t> AsInt32(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 0);
            if (!InInt32(static_cast<double>(value))) return {};
            return static_cast<std::int32_t>(value);
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, 0);
            if (!std::isfinite(value) || std::trunc(value) != value || !InInt32(value)) return {};
            return static_cast<std::int32_t>(value);
        }
        case SQLITE_TEXT: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            const std::string_view text =
                Trimmed(std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))));
            std::int32_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
            return value;
        }
        default:
            return {};
    }
}

/// Column 0 of `row` for a log line: the value as text, a blob by its size.
std::string Describe(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(row, 0)) + " bytes";
        case SQLITE_TEXT: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::string text(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return "the text " + Quoted(text);
        }
        default:
            return reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    }
}

Preferences::Fault FaultOf(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return Preferences::Fault::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Preferences::Fault::Busy;
        case SQLITE_READONLY:
            return Preferences::Fault::ReadOnly;
        default:
            return Preferences::Fault::Other;
    }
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
        sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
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
        if (!Exec(kSetUp, failure) || !HoldsOurValues(failure)) {
            Rollback();
            return false;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return true;
    }

    /// In one transaction (one wait for another copy's lock): the write probe, then the extremes of
    /// our values under a probe key, read back and rolled back: a table of another column type takes them
    /// (and reads back through AsInt32), a table whose constraints refuse them is not a store of ours.
    bool HoldsOurValues(Failure& failure) {
        // IMMEDIATE waits for another copy's write to end; a read that turned into a write would
        // fail at once, without the wait, had the other copy written since it began.
        if (!Exec("BEGIN IMMEDIATE;", failure) || !Exec(kWriteProbe, failure) ||
            !Exec("SAVEPOINT probe;", failure))
            return false;
        bool holds = true;
        for (const std::int32_t value :
             {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
            sqlite3_reset(upsert);
            sqlite3_bind_int(upsert, 2, value);
            const int code = StepWithKey(upsert, kProbeKey);
            Finish(upsert);
            if (code != SQLITE_DONE) {
                Check(code, failure, false);
                // A constraint of the table refused the value: it cannot keep the player's progress.
                if ((code & 0xff) == SQLITE_CONSTRAINT) failure.damaged = true;
                holds = false;
                break;
            }
            const int read = StepWithKey(select, kProbeKey);
            const std::optional<std::int32_t> back = read == SQLITE_ROW ? AsInt32(select) : std::nullopt;
            Finish(select);
            if (back != value) {
                failure.code = SQLITE_FORMAT;
                failure.message = "the table of preferences does not hold 32-bit integers";
                failure.damaged = true;
                holds = false;
                break;
            }
        }
        Failure ignored;
        Exec("ROLLBACK TO probe; RELEASE probe;", ignored);
        if (!holds) return false;
        // The write probe stays: it is what shows a store that cannot be written.
        return Exec("COMMIT;", failure);
    }

    /// Ends the transaction in progress without its changes; SQLite may have rolled it back already.
    void Rollback() {
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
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
        failure.message = "integrity check: " + Summary(verdict);
        if (failure.message != "integrity check: " + verdict) failure.detail = verdict;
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

Preferences::Changes& Preferences::Changes::Set(std::string_view key, std::int32_t value) {
    list_.push_back({std::string(key), false, value, 0});
    return *this;
}

Preferences::Changes& Preferences::Changes::Add(std::string_view key, std::int32_t delta,
                                                std::int32_t fallback) {
    list_.push_back({std::string(key), true, delta, fallback});
    return *this;
}

/// SQLite answers some lock conflicts at once instead of waiting: two copies of the game that
/// open a new file at the same moment, one making its log while the other changes the journal
/// mode, get "database is locked" without any wait. Opening is tried again, as a lock wait would,
/// until the wait for a lock at opening is over; any other failure ends it at once.
std::unique_ptr<Preferences::Connection> Preferences::OpenWaiting(const std::filesystem::path& file,
                                                                  Failure& failure) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyTimeoutMs);
    for (;;) {
        failure = Failure{};
        auto connection = Connection::Open(file, failure);
        if (connection || (failure.code & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= giveUp)
            return connection;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), version_(NextVersion()) {
    Failure failure;
    connection_ = OpenWaiting(file_, failure);
    if (connection_) return;
    if (!failure.damaged) throw CannotUse(file_, Diagnosed(file_, failure));

    std::string why;
    movedAside_ = MoveAside(file_, why);
    const std::string reason = FirstLine(failure.message);
    if (movedAside_.empty())
        throw CannotUse(file_, "it is damaged (" + reason + ") and cannot be moved aside: " + why);
    // The check of a damaged file can list a hundred faults: the terminal gets the first, the log
    // file every one.
    Log::Error("[Preferences] cannot use " + file_.string() + " (" + reason + "); moved it to " +
               movedAside_.string() + " and started a fresh store");
    if (!failure.detail.empty()) Log::Info("[Preferences] what the check found: " + failure.detail);
    Failure fresh;
    connection_ = OpenWaiting(file_, fresh);
    if (!connection_)
        throw CannotUse(file_, "a fresh store after moving the damaged one to " + movedAside_.string() +
                                   " failed too: " + FirstLine(fresh.message));
}

Preferences::~Preferences() {
    if (pending_.empty()) return;
    // The last chance: leaving may wait longer for a lock than a frame of play can.
    closing_ = true;
    if (Flush()) return;
    std::string keys;
    for (const auto& [key, change] : pending_) keys += (keys.empty() ? "" : ", ") + Quoted(key);
    Log::Error("[Preferences] the changes of " + keys + " could not be written to " + file_.string() +
               " and are lost");
}

std::uint64_t Preferences::NextVersion() {
    // Main thread only, as the store is; counted across every store of the run.
    static std::uint64_t last = 0;
    return ++last;
}

void Preferences::SetWait(bool forRead) const {
    // Reads come at every label and every frame that asks: while the file is known to be held
    // against reading, a read tries once and goes on with the values last known. A write waits its
    // short while even in a streak, so that another copy of the game ending its write is waited for.
    int wait = kBusyTimeoutMs;
    if (closing_) {
        wait = kOpenBusyTimeoutMs;
    } else if (forRead && readFailing_) {
        wait = 0;
    }
    if (wait == wait_) return;
    sqlite3_busy_timeout(connection_->db, wait);
    wait_ = wait;
}

Preferences::Stored Preferences::ReadStored(std::string_view key) const {
    Connection& c = *connection_;
    // Inside a transaction the write lock is held and nothing waits.
    if (sqlite3_get_autocommit(c.db) != 0) SetWait(true);
    Stored stored;
    const int code = c.StepWithKey(c.select, key);
    if (code == SQLITE_ROW) {
        if (std::optional<std::int32_t> value = AsInt32(c.select)) {
            stored = {Stored::State::Value, *value};
        } else if (warned_.insert(std::string(key)).second) {
            Log::Warning("[Preferences] the value stored under " + Quoted(key) +
                         " is not a 32-bit integer (" + Describe(c.select) + "); the game uses its default");
        }
        readFailing_ = false;
    } else if (code == SQLITE_DONE) {
        readFailing_ = false;
    } else {
        stored.state = Stored::State::Failed;
        if (!readFailing_) {
            Log::Error("[Preferences] cannot read " + Quoted(key) + " from " + file_.string() + ": " +
                       sqlite3_errmsg(c.db) + "; the values last known are used until it can be read");
        }
        readFailing_ = true;
    }
    c.Finish(c.select);
    if (stored.state == Stored::State::Value) known_[std::string(key)] = stored.value;
    if (stored.state == Stored::State::Missing) known_[std::string(key)] = std::nullopt;
    return stored;
}

std::optional<std::int32_t> Preferences::Current(std::string_view key) const {
    const Stored stored = ReadStored(key);
    std::optional<std::int32_t> base;
    if (stored.state == Stored::State::Value) {
        base = stored.value;
    } else if (stored.state == Stored::State::Failed) {
        if (auto known = known_.find(key); known != known_.end()) base = known->second;
    }
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return base;
    const Pending& change = pending->second;
    if (!change.add) return change.value;
    return Plus(base.value_or(change.fallback), change.value);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    return Current(key).value_or(fallback);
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
    return Current(key).has_value();
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Apply(Changes().Set(key, value));
}

void Preferences::AddInt(std::string_view key, std::int32_t delta, std::int32_t fallback) {
    Apply(Changes().Add(key, delta, fallback));
}

void Preferences::Apply(const Changes& changes) {
    Transact(nullptr, 0, 0, changes);
}

bool Preferences::ApplyIfAtLeast(std::string_view key, std::int32_t fallback, std::int32_t atLeast,
                                 const Changes& changes) {
    const std::string checked(key);
    return Transact(&checked, fallback, atLeast, changes);
}

bool Preferences::Flush() {
    if (pending_.empty()) return true;
    Transact(nullptr, 0, 0, Changes());
    return pending_.empty();
}

void Preferences::Merge(const Changes& changes) {
    for (const Changes::Change& change : changes.list_) {
        auto [at, added] = pending_.try_emplace(change.key);
        Pending& kept = at->second;
        if (!change.add) {
            kept = {false, change.value, 0};
        } else if (added) {
            kept = {true, change.value, change.fallback};
        } else {
            // A set then an add is a set of the sum; two adds are one add of both.
            kept.value = Plus(kept.value, change.value);
        }
    }
}

bool Preferences::Transact(const std::string* key, std::int32_t fallback, std::int32_t atLeast,
                           const Changes& changes) {
    Connection& c = *connection_;
    version_ = NextVersion();
    Failure failure;
    SetWait(false);
    // IMMEDIATE takes the write lock first, so that what is read below cannot change before the
    // commit, whichever copy of the app writes.
    const bool begun = c.Exec("BEGIN IMMEDIATE;", failure);
    if (key != nullptr && GetInt(*key, fallback) < atLeast) {
        if (begun) c.Rollback();
        return false;
    }
    Merge(changes);
    if (begun && WritePending(failure) && c.Exec("COMMIT;", failure)) {
        for (const auto& [written, value] : written_) known_[written] = value;
        written_.clear();
        pending_.clear();
        WriteSucceeded();
        return true;
    }
    written_.clear();
    c.Rollback();
    WriteFailed(failure);
    return true;
}

bool Preferences::WritePending(Failure& failure) {
    Connection& c = *connection_;
    for (const auto& [key, change] : pending_) {
        std::int32_t value = change.value;
        if (change.add) {
            const Stored stored = ReadStored(key);
            if (stored.state == Stored::State::Failed) {
                failure.code = sqlite3_extended_errcode(c.db);
                failure.message = sqlite3_errmsg(c.db);
                return false;
            }
            value = Plus(stored.state == Stored::State::Value ? stored.value : change.fallback, change.value);
        }
        sqlite3_reset(c.upsert);
        sqlite3_bind_int(c.upsert, 2, value);
        const int code = c.StepWithKey(c.upsert, key);
        c.Finish(c.upsert);
        if (code != SQLITE_DONE) return c.Check(code, failure, false);
        written_[key] = value;
    }
    return true;
}

void Preferences::WriteFailed(const Failure& failure) {
    if (fault_ != Fault::None) return;
    fault_ = FaultOf(failure.code);
    ++streaks_;
    Log::Error("[Preferences] cannot write to " + file_.string() + ": " + FirstLine(failure.message) +
               "; the progress is kept in memory and written at the next change");
}

void Preferences::WriteSucceeded() {
    if (fault_ == Fault::None) return;
    fault_ = Fault::None;
    Log::Info("[Preferences] the progress kept in memory is written to " + file_.string());
}

void Preferences::CapPagesForTesting(int pages) {
    const std::string pragma = "PRAGMA max_page_count=" + std::to_string(pages) + ";";
    sqlite3_exec(connection_->db, pragma.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace platform
