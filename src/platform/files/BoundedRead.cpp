#include "platform/files/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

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

BoundedRead Failed(BoundedRead::Status status, int error = 0) {
    BoundedRead result;
    result.status = status;
    result.error = error;
    return result;
}

}  // namespace

BoundedRead BoundedRead::From(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a pipe put in the file's place cannot hang the game.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) return Failed(Status::CannotOpen, errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return Failed(Status::CannotRead, errno);
    if (!S_ISREG(status.st_mode)) return Failed(Status::NotAFile);

    BoundedRead result;
    char buffer[64 * 1024];
    while (true) {
        // One byte past the bound is enough to know that the file is too large.
        const std::size_t room = maxBytes - result.text.size() + 1;
        const ssize_t got = ::read(file.Get(), buffer, std::min(sizeof buffer, room));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(Status::CannotRead, errno);
        if (got == 0) return result;
        result.text.append(buffer, static_cast<std::size_t>(got));
        if (result.text.size() > maxBytes) return Failed(Status::TooLarge);
    }
}

}  // namespace platform
