#pragma once
// Reads a whole regular file, but never more than a bound: a file that has grown huge, or a pipe or
// device put in its place, cannot fill the memory or hang the game. Private to the files library;
// its users turn the outcome into their own errors.

#include <cstddef>
#include <string>

namespace platform {

struct BoundedRead {
    enum class Status { Ok, CannotOpen, CannotRead, NotAFile, TooLarge };

    Status status = Status::Ok;
    /// The errno of CannotOpen and CannotRead.
    int error = 0;
    /// The whole content when Ok.
    std::string text;

    /// Reads the file at `path` whole when it is a regular file of at most `maxBytes` bytes; reads no
    /// more than `maxBytes` + 1 bytes of a larger one.
    static BoundedRead From(const std::string& path, std::size_t maxBytes);
};

}  // namespace platform
