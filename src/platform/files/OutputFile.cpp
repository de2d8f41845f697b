#include "platform/files/OutputFile.h"

#include <system_error>

namespace platform {
namespace {

void KeepPrevious(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    // A failed rename leaves the old file to be emptied: the new run's log matters more.
    std::filesystem::rename(path, OutputFile::PreviousPath(path), error);
}

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path, Previous previous) {
    if (previous == Previous::KeepOne) KeepPrevious(path);
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
}

bool OutputFile::Write(std::string_view text) {
    if (!out_.is_open()) return false;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
    return !out_.fail();
}

bool OutputFile::Close() {
    if (!out_.is_open()) return false;
    out_.flush();
    out_.close();
    // A failed write leaves the stream failed for good, so this tells of every line.
    return !out_.fail();
}

std::filesystem::path OutputFile::PreviousPath(const std::filesystem::path& path) {
    std::filesystem::path kept = path;
    kept += ".1";
    return kept;
}

}  // namespace platform
