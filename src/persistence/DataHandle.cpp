#include "persistence/DataHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/log/Log.h"

namespace volley {
namespace {

/// A temporary file older than this was left by a save that never finished (a kill, a crash); a save
/// in progress takes milliseconds, so another running copy's file is never this old.
constexpr auto kStaleTempAge = std::chrono::minutes(1);

std::string Folder() {
    try {
        return platform::DataFolder::Path().string();
    } catch (const platform::DataFolderError& error) {
        throw SaveFileError(error.what());
    }
}

bool IsFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

SaveFileError Failure(const std::string& path, const char* what, int error) {
    return SaveFileError(path + ": cannot " + what + ": " + std::strerror(error));
}

/// The hidden name prefix of the temporary files of data file `fileName`.
std::string TempPrefix(const std::string& fileName) {
    return "." + fileName + ".tmp-";
}

void RemoveStaleTemps(const std::string& folder, const std::string& fileName) {
    const std::string prefix = TempPrefix(fileName);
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

/// A hidden file beside the target that receives the new content; removed unless it has been moved
/// into place.
class TempFile {
public:
    TempFile(const std::string& folder, const std::string& fileName, const std::string& target)
        : target_(target), path_(folder + "/" + TempPrefix(fileName) + "XXXXXX") {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) throw Failure(target_, "create a temporary file", errno);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    /// Writes all of `text`, flushes it to disk and closes the file.
    void WriteAndClose(const std::string& text) {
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

    /// Replaces the target by this file.
    void RenameOverTarget() {
        if (::rename(path_.c_str(), target_.c_str()) != 0) throw Failure(target_, "replace", errno);
        path_.clear();
    }

    /// Gives this file the target's name unless a file has that name; false when one has.
    bool LinkAsTarget() {
        if (::link(path_.c_str(), target_.c_str()) == 0) return true;
        if (errno == EEXIST && IsFile(target_)) return false;
        throw Failure(target_, "create", errno);
    }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
};

/// Closes a file descriptor on every way out.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string ReadAtMost(const std::string& path, int fd, size_t limit) {
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Failure(path, "read", errno);
        if (got == 0) return text;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > limit)
            throw SaveFileError(path + ": larger than " + std::to_string(limit) + " bytes");
    }
}

}  // namespace

std::string DataHandle::DataPath(const std::string& fileName) {
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!plain) throw SaveFileError("not a data file name: \"" + fileName + "\"");
    return Folder() + "/" + fileName;
}

void DataHandle::WriteDataFile(const std::string& fileName, const std::string& text) {
    const std::string path = DataPath(fileName);
    const std::string folder = Folder();
    const bool existed = IsFile(path);
    platform::Log::Info(existed ? path + " already exists.(Savefile)" : path);
    RemoveStaleTemps(folder, fileName);
    TempFile temp(folder, fileName, path);
    if (!existed) platform::Log::Info("File not exists, create one");
    temp.WriteAndClose(text);
    temp.RenameOverTarget();
    SyncFolder(folder);
    platform::Log::Info("save");
}

std::string DataHandle::ReadDataFile(const std::string& path) {
    if (!IsFile(path)) platform::Log::Info(path + " file not exists.(loadfile)");
    // Non-blocking, so that a pipe put in the file's place cannot hang the game.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) throw Failure(path, "open", errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) throw Failure(path, "read", errno);
    if (!S_ISREG(status.st_mode)) throw SaveFileError(path + ": not a file");
    return ReadAtMost(path, file.Get(), XmlSerializer::kMaxBytes);
}

void DataHandle::NoteMissingDataFile(const std::string& resourceName) {
    // Only a name that stays inside the folders is looked for; any other fails as a resource next.
    if (!platform::PackagedResources::IsValidName(resourceName)) return;
    const std::string path = Folder() + "/" + resourceName + ".xml";
    if (!IsFile(path)) platform::Log::Info(path + " file not exists.(loadfile)");
}

std::string DataHandle::ReadResource(const std::string& resourceName) {
    try {
        return platform::PackagedResources::LoadText(resourceName);
    } catch (const platform::ResourceError& error) {
        throw SaveFileError(error.what());
    }
}

void DataHandle::GenerateFileFromBase(const std::string& fileNameAsset) {
    const std::string fileName = fileNameAsset + ".xml";
    const std::string path = DataPath(fileName);
    if (IsFile(path)) {
        platform::Log::Info(path + " already exists.(genarate file)");
        return;
    }
    platform::Log::Info(path);
    platform::Log::Info("File not exists, create one");
    // The resource is read before anything is made, so a missing one leaves no empty file behind
    // that a later call would then refuse to replace.
    const std::string text = ReadResource(fileNameAsset);
    const std::string folder = Folder();
    TempFile temp(folder, fileName, path);
    temp.WriteAndClose(text);
    // Linked rather than renamed: a file that another copy of the app made meanwhile is kept.
    if (temp.LinkAsTarget()) SyncFolder(folder);
}

bool DataHandle::isFileExist(const std::string& fileName) {
    const std::string path = DataPath(fileName + ".xml");
    const bool exists = IsFile(path);
    platform::Log::Info("file " + path + (exists ? " is exist" : " is not exist"));
    return exists;
}

}  // namespace volley
