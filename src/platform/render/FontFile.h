#pragma once
// Finds the game's typeface, DejaVu Sans Bold, on the system's font paths. It is not packaged with
// the game: Debian's fonts-dejavu-core installs it, as most desktop systems do.

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace platform {

/// The font is nowhere to be found; the message says what was looked for and where.
class FontMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FontFile {
public:
    static constexpr const char* kFileName = "DejaVuSans-Bold.ttf";

    /// The folders searched, in order: the XDG data folders' fonts/, the user's font folders, then
    /// the system's (/usr/local/share/fonts, /usr/share/fonts).
    static std::vector<std::filesystem::path> SearchFolders();
    /// The first DejaVuSans-Bold.ttf in `folders` or below them. Throws FontMissing.
    static std::filesystem::path Find(const std::vector<std::filesystem::path>& folders);
    static std::filesystem::path Find() { return Find(SearchFolders()); }
};

}  // namespace platform
