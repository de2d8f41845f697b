/*
 * Feeds the debug log to a file through a bounded sink, which is attached only if the file opened
 * and detached before the file closes.
 */
#include "app/LogFile.h"

#include "platform/log/Log.h"

namespace volley {

LogFile::LogFile(const std::filesystem::path& path, platform::OutputFile::Previous previous,
                 std::size_t capBytes)
    : file_(path, previous), sink_(capBytes, [this](std::string_view text) { return file_.Write(text); }) {
    if (file_.IsOpen()) {
        platform::Log::Attach(&sink_);
        attached_ = true;
    }
}

LogFile::~LogFile() {
    Detach();
}

// Clearing attached_ makes a second call do nothing, as when the destructor follows Close().
void LogFile::Detach() {
    if (attached_) platform::Log::Detach(&sink_);
    attached_ = false;
}

bool LogFile::Close() {
    Detach();
    const bool closed = file_.Close();
    return closed && !sink_.Failed();
}

}  // namespace volley
