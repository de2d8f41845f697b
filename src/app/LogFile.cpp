#include "app/LogFile.h"

namespace volley {

LogFile::LogFile(const std::filesystem::path& path) : out_(path, std::ios::trunc) {
    if (out_.is_open()) platform::Log::Attach(this);
}

LogFile::~LogFile() {
    if (out_.is_open()) platform::Log::Detach(this);
}

void LogFile::Write(const platform::LogLine& line) {
    out_ << '[' << platform::LogLevelName(line.level) << "] " << line.text << '\n';
    out_.flush();  // a run that is killed keeps every line written so far
}

}  // namespace volley
