#pragma once
// The shared libraries that a shared library names as needed (its DT_NEEDED entries), read from
// the file without loading it: the window's start loads one of Mesa's driver's needs ahead of the
// driver, its own way. Only a 64-bit little-endian ELF file is read; anything else, or a damaged
// file, names none.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ElfNeeded {
    /// The names `library` needs, in its order (as "libc.so.6"); empty when it cannot be read.
    static std::vector<std::string> Of(const std::filesystem::path& library);
};

}  // namespace platform
