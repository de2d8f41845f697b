#pragma once
// The persistent store of 32-bit integers by key, kept in one SQLite database file in the data
// folder. Every write is committed, and on disk, when it returns; a value is read from the file each
// time it is asked for. Two copies of the app may use the same file at once: a change that depends
// on the stored value (a balance that grows or shrinks, a purchase) is made in one transaction.
//
// When the file cannot be written (a full disk, another program holding it), the changes are kept in
// memory, read back from there, and written at the next change and when the store closes; a failure
// streak is logged once, not at every write, and FailureStreaks() lets the game tell the player.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
    /// Changes that the store makes together, in one transaction, in the order they were added.
    class Changes {
    public:
        /// Stores `value` under `key`.
        Changes& Set(std::string_view key, std::int32_t value);
        /// Adds `delta` to the value under `key` (`fallback` when none is stored), wrapping around
        /// as 32-bit integers do. The stored value is read inside the transaction, so that a change
        /// made meanwhile by another copy of the app is added to, never written over.
        Changes& Add(std::string_view key, std::int32_t delta, std::int32_t fallback);

    private:
        friend class Preferences;
        struct Change {
            std::string key;
            bool add = false;
            std::int32_t value = 0;     // the value set, or the delta added
            std::int32_t fallback = 0;  // for an add
        };
        std::vector<Change> list_;
    };

    /// Why the writes of the current failure streak fail.
    enum class Fault : std::int32_t { None = 0, DiskFull = 1, Busy = 2, ReadOnly = 3, Other = 4 };

    /// Opens the store in `file`, creating it when missing.
    ///
    /// A file that opens and is not a store of ours (not a database, damaged pages, a table of
    /// another shape or one that cannot hold our values) is renamed to "<file>.damaged-<n>" (its
    /// first free n, from 1), the error is logged and a fresh, empty store starts in `file`;
    /// MovedAside() then names the old file.
    ///
    /// A file that cannot be opened or written (no permission, a read-only file or folder, a missing
    /// folder, something else in its place, another program holding it for longer than
    /// kOpenBusyTimeoutMs) throws PreferencesError naming the file; the file is left where it is,
    /// since the player's progress in it is likely whole.
    explicit Preferences(std::filesystem::path file);
    /// Writes what is still kept in memory (waiting up to kOpenBusyTimeoutMs for a lock); what still
    /// cannot be written is logged as lost.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The value under `key`: a change kept in memory first, then the file; `fallback` when none has
    /// been written. A stored text or real that holds a 32-bit integer is read as that integer (old
    /// stores kept their values so); any other stored value is logged once as a warning naming the
    /// key, and reads as `fallback`. When the file cannot be read, the last value known is used.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    /// Stores `value` under `key` (Apply of one Set).
    void SetInt(std::string_view key, std::int32_t value);
    /// Adds `delta` to the value under `key`, `fallback` when none (Apply of one Add).
    void AddInt(std::string_view key, std::int32_t delta, std::int32_t fallback);
    /// Whether a value has been written under `key` (or is kept in memory for it).
    bool HasKey(std::string_view key) const;
    /// Every key written and its value, in key order (a copy of the store that a replay carries); a
    /// read failure is logged and ends the list where it happened.
    std::vector<std::pair<std::string, std::int32_t>> All() const;

    /// Makes `changes` in one transaction, with whatever earlier changes are still kept in memory;
    /// committed to disk when it returns, or kept in memory when the file cannot be written.
    void Apply(const Changes& changes);
    /// As Apply, but only when the value under `key` (`fallback` when none), read in the same
    /// transaction, is at least `atLeast`; false, and nothing changed, otherwise.
    bool ApplyIfAtLeast(std::string_view key, std::int32_t fallback, std::int32_t atLeast,
                        const Changes& changes);
    /// Writes the changes kept in memory, if any; true when none is left.
    bool Flush();
    /// How many keys have changes kept in memory, not yet in the file.
    std::size_t Unwritten() const { return pending_.size(); }

    /// How many failure streaks have begun on this store: a streak begins with a write that fails
    /// after the last one succeeded, and ends when the changes kept in memory reach the file.
    std::uint64_t FailureStreaks() const { return streaks_; }
    /// Why the writes of the current streak fail; None when the last write reached the file.
    Fault CurrentFault() const { return fault_; }

    /// A number that changes with every write through this store and differs between any two stores
    /// opened in this run: a reader may keep a value it read while the number stands, knowing that
    /// only another copy of the app can have changed the file since.
    std::uint64_t Version() const { return version_; }

    /// The database file.
    const std::filesystem::path& File() const { return file_; }
    /// Where the damaged file found by the constructor was moved ("<file>.damaged-<n>"); empty when
    /// the store opened the file it found, or made a new one where there was none.
    const std::filesystem::path& MovedAside() const { return movedAside_; }

    /// Caps the file at `pages` database pages, so that a write that needs more fails as it does on
    /// a full disk. For tests of that case; a store never caps itself.
    void CapPagesForTesting(int pages);

    /// The name of the store's file in the data folder.
    static constexpr const char* kFileName = "preferences.sqlite";
    /// How long opening (and the last write at closing) waits for another program that holds the
    /// file, in milliseconds.
    static constexpr int kOpenBusyTimeoutMs = 2000;
    /// How long a write in play waits for another program that holds the file, in milliseconds:
    /// long enough for another copy of the game to finish its write, short enough not to stall a
    /// frame for long; a write that times out is kept in memory and tried again at the next change.
    static constexpr int kBusyTimeoutMs = 250;

    /// What a failed operation on the file reported; defined beside the store's source.
    struct Failure;

private:
    struct Connection;
    /// A change kept in memory for one key: a value to set, or a delta to add.
    struct Pending {
        bool add = false;
        std::int32_t value = 0;
        std::int32_t fallback = 0;
    };
    /// What the file holds under a key.
    struct Stored {
        enum class State { Missing, Value, Failed } state = State::Missing;
        std::int32_t value = 0;
    };

    static std::uint64_t NextVersion();
    /// Opens and checks the store, trying again for up to kOpenBusyTimeoutMs while SQLite reports a
    /// lock conflict without waiting for it; null on failure, with `failure` saying why.
    static std::unique_ptr<Connection> OpenWaiting(const std::filesystem::path& file, Failure& failure);
    /// Reads `key` from the file; an unreadable value is warned about once and reads as missing.
    Stored ReadStored(std::string_view key) const;
    /// The value under `key` as the game sees it: the file (or the last value known) with the
    /// change kept in memory applied.
    std::optional<std::int32_t> Current(std::string_view key) const;
    void Merge(const Changes& changes);
    /// One transaction that checks `key` (when given) and writes the merged changes.
    bool Transact(const std::string* key, std::int32_t fallback, std::int32_t atLeast,
                  const Changes& changes);
    /// Writes every change kept in memory inside the open transaction.
    bool WritePending(Failure& failure);
    /// Sets how long the next operation waits for a lock: kBusyTimeoutMs in play, nothing for a read
    /// while reads fail, kOpenBusyTimeoutMs when closing.
    void SetWait(bool forRead) const;
    void WriteFailed(const Failure& failure);
    void WriteSucceeded();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    std::unique_ptr<Connection> connection_;
    std::uint64_t version_;
    std::map<std::string, Pending, std::less<>> pending_;
    /// The last value read from or written to the file for a key (empty: none stored), used while
    /// the file cannot be read.
    mutable std::map<std::string, std::optional<std::int32_t>, std::less<>> known_;
    /// The values written by the transaction in progress, for known_ once it commits.
    std::map<std::string, std::int32_t, std::less<>> written_;
    mutable std::set<std::string, std::less<>> warned_;
    mutable bool readFailing_ = false;
    mutable int wait_ = kBusyTimeoutMs;  // what the connection was last told
    bool closing_ = false;
    std::uint64_t streaks_ = 0;
    Fault fault_ = Fault::None;
};

}  // namespace platform
