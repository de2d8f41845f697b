#pragma once
// The persistent store of 32-bit integers by key, kept in one SQLite database file in the data
// folder. Every write is committed, and on disk, when it returns; nothing is cached, so a value is
// read from the file each time it is asked for. Two copies of the app may use the same file at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Raised when the store's file cannot be opened or written; the message names the file and why.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Preferences {
public:
    /// Opens the store in `file`, creating it when missing.
    ///
    /// A file that opens and is not a store of ours (not a database, damaged pages, a table of
    /// another shape) is renamed to "<file>.damaged-<n>" (its first free n, from 1), the error is
    /// logged and a fresh, empty store starts in `file`; MovedAside() then names the old file.
    ///
    /// A file that cannot be opened or written (no permission, a read-only file or folder, a missing
    /// folder, something else in its place, another program holding it for longer than
    /// kBusyTimeoutMs) throws PreferencesError naming the file; the file is left where it is, since
    /// the player's progress in it is likely whole.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The value stored under `key`, or `fallback` when none has been written (or it cannot be read,
    /// which is logged).
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    /// Stores `value` under `key`; committed to disk when it returns. A failure is logged and the
    /// value is not stored.
    void SetInt(std::string_view key, std::int32_t value);
    /// Whether a value has been written under `key`.
    bool HasKey(std::string_view key) const;
    /// Every key written and its value, in key order (a copy of the store that a replay carries); a
    /// read failure is logged and ends the list where it happened.
    std::vector<std::pair<std::string, std::int32_t>> All() const;

    /// A number that changes with every write through this store and differs between any two stores
    /// opened in this run: a reader may keep a value it read while the number stands, knowing that
    /// only another copy of the app can have changed the file since.
    std::uint64_t Version() const { return version_; }

    /// The database file.
    const std::filesystem::path& File() const { return file_; }
    /// Where the damaged file found by the constructor was moved ("<file>.damaged-<n>"); empty when
    /// the store opened the file it found, or made a new one where there was none.
    const std::filesystem::path& MovedAside() const { return movedAside_; }

    /// The name of the store's file in the data folder.
    static constexpr const char* kFileName = "preferences.sqlite";
    /// How long a write waits for another copy of the app that holds the file, in milliseconds.
    static constexpr int kBusyTimeoutMs = 2000;

private:
    struct Connection;
    static std::uint64_t NextVersion();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::unique_ptr<Connection> connection_;
    std::uint64_t version_;
};

}  // namespace platform
