#pragma once
// The --log-file sink: every debug log line, one per line, with its level.

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"

namespace volley {

class LogFile final : public platform::LogSink {
public:
    /// Opens (truncates) `path` and attaches itself; IsOpen() tells whether that worked.
    explicit LogFile(const std::filesystem::path& path);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return out_.is_open(); }
    void Write(const platform::LogLine& line) override;
    /// Stops taking lines and closes the file; false when a line could not be written (or the file
    /// never opened), so that a run on a full disk does not pass for one with a complete log.
    bool Close();

private:
    void Detach();

    std::ofstream out_;
    bool attached_ = false;
};

}  // namespace volley
