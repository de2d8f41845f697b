#include "app/LogFile.h"

namespace volley {

LogFile::LogFile(const std::filesystem::path& path) : out_(path, std::ios::trunc) {
    if (out_.is_open()) {
        platform::Log::Attach(this);
        attached_ = true;
    }
}

LogFile::~LogFile() {
    Detach();
}

void LogFile::Detach() {
    if (attached_) platform::Log::Detach(this);
    attached_ = false;
}

void LogFile::Write(const platform::LogLine& line) {
    out_ << '[' << platform::LogLevelName(line.level) << "] " << line.text << '\n';
    out_.flush();  // a run that is killed keeps every line written so far
}

bool LogFile::Close() {
    Detach();
    if (!out_.is_open()) return false;
    out_.flush();
    out_.close();
    // A failed write (a full disk) leaves the stream failed for good, so this tells of every line.
    return !out_.fail();
}

}  // namespace volley
