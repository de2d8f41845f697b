#include "platform/files/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/DataFile.h"
#include "platform/files/DataFolder.h"

namespace platform {
namespace {

/// A temporary file older than this was left by a replacement that never finished (a kill, a
/// crash); one in progress takes milliseconds, so another running copy's file is never this old.
constexpr auto kStaleTempAge = std::chrono::minutes(1);

DataFileError Failure(const std::string& path, const char* what, int error) {
    return DataFileError(path + ": cannot " + what + ": " + std::strerror(error));
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void RemoveStaleTemps(const std::string& folder, const std::string& prefix) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !entry.is_regular_file(error)) continue;
        const auto written = entry.last_write_time(error);
        if (!error && now - written > kStaleTempAge) std::filesystem::remove(entry.path(), error);
    }
}

/// Makes a rename or link in `folder` durable; a folder that cannot be synced still holds the file.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FileReplacement::TempPrefix(std::string_view fileName) {
    // Appended, not `"." + std::string(fileName)`: GCC 12 at -O3 misreads the inlined insert at the
    // front of a temporary as overlapping copies and stops a Release build on -Werror=restrict.
    std::string prefix = ".";
    prefix.append(fileName).append(".tmp-");
    return prefix;
}

FileReplacement::FileReplacement(std::string_view fileName) : target_(DataFile::PathOf(fileName)) {
    // PathOf has made the folder, and the target is the folder, "/", the name.
    folder_ = target_.substr(0, target_.size() - fileName.size() - 1);
    const std::string prefix = TempPrefix(fileName);
    RemoveStaleTemps(folder_, prefix);
    temp_ = folder_ + "/" + prefix + "XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        throw Failure(target_, "create a temporary file", errno);
    }
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void FileReplacement::WriteAndClose(std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) throw Failure(target_, "write", wrote < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(wrote);
    }
    if (::fsync(fd_) != 0) throw Failure(target_, "flush to disk", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw Failure(target_, "close", errno);
}

void FileReplacement::Commit(std::string_view text) {
    WriteAndClose(text);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw Failure(target_, "replace", errno);
    temp_.clear();
    SyncFolder(folder_);
}

bool FileReplacement::CommitIfAbsent(std::string_view text) {
    WriteAndClose(text);
#ifdef __EMSCRIPTEN__
    // The browser's file systems have no hard links. The page is the only writer of its data
    // folder (one thread, no other process), so nothing can appear between the check and the rename.
    if (IsRegularFile(target_)) return false;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw Failure(target_, "create", errno);
    temp_.clear();
    SyncFolder(folder_);
    return true;
#else
    if (::link(temp_.c_str(), target_.c_str()) != 0) {
        if (errno == EEXIST && IsRegularFile(target_)) return false;
        throw Failure(target_, "create", errno);
    }
    SyncFolder(folder_);
    return true;
#endif
}

}  // namespace platform
