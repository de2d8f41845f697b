#pragma once
// The file that takes the whole debug log of a run: --log-file, or "volley.log" in the data folder.
// It holds at most a cap of bytes (a very long game writes tens of megabytes) and ends with one
// closing line when the cap is reached.

#include <cstddef>
#include <filesystem>

#include "platform/files/OutputFile.h"
#include "platform/log/BoundedLogSink.h"

namespace volley {

class LogFile final {
public:
    /// The file in the data folder when --log-file is not given.
    static constexpr const char* kDataFileName = "volley.log";
    /// The largest log file, unless --log-limit says otherwise: 20 MiB.
    static constexpr std::size_t kDefaultCapBytes = 20u * 1024u * 1024u;

    /// Opens `path` (the previous file kept or replaced as `previous` says) and attaches its sink
    /// to the log; IsOpen() tells whether that worked.
    LogFile(const std::filesystem::path& path, platform::OutputFile::Previous previous, std::size_t capBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    /// Stops taking lines and closes the file; false when a line could not be written (or the file
    /// never opened), so that a run on a full disk does not pass for one with a complete log.
    bool Close();

private:
    void Detach();

    platform::OutputFile file_;
    platform::BoundedLogSink sink_;
    bool attached_ = false;
};

}  // namespace volley
