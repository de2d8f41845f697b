#pragma once
// The persistent store of 32-bit integers by key, kept in one SQLite database file in the data
// folder. Every write is committed, and on disk, when it returns; nothing is cached, so a value is
// read from the file each time it is asked for. Two copies of the app may use the same file at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

class Preferences {
public:
    /// Opens the store in `file`, creating it when missing. A file that cannot be opened, is damaged
    /// or is not a store of ours is renamed to "<file>.damaged-<n>" (its first free n, from 1), the
    /// error is logged and a fresh, empty store starts in `file`. When even that fails (the folder
    /// cannot be written), the error is logged and the store lives in memory for this run only.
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

    /// The database file.
    const std::filesystem::path& File() const { return file_; }
    /// False when the store fell back to memory (nothing is kept after this run).
    bool IsPersistent() const;

    /// The name of the store's file in the data folder.
    static constexpr const char* kFileName = "preferences.sqlite";
    /// How long a write waits for another copy of the app that holds the file, in milliseconds.
    static constexpr int kBusyTimeoutMs = 2000;

private:
    struct Connection;

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace platform
