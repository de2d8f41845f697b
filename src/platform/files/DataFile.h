#pragma once
// The files of the app's data folder, named by their plain file name ("SavedLevel.xml"): checked,
// read with a bound, and replaced whole through FileReplacement. The one place where the game's data
// files meet the file system, so that another platform changes only this folder.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Raised when a data file cannot be named, read or written (or the data folder cannot be made).
/// The message starts with the file's path, or names the refused name.
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFile {
public:
    /// The full path of data file `fileName`: the data folder, "/", the name. Throws DataFileError for
    /// a name that is empty, "." or "..", or holds "/", "\" or NUL, and when the folder cannot be made.
    static std::string PathOf(std::string_view fileName);

    /// Whether a regular file is at `relativeName` inside the data folder; the name may hold folders
    /// ("Levels/Start.xml") but must stay inside (see PackagedResources::IsValidName). False for a
    /// name that does not. Throws DataFileError when the folder cannot be made.
    static bool Exists(std::string_view relativeName);

    /// The whole content of data file `fileName`. Throws DataFileError when it is missing, not a
    /// regular file, unreadable, or larger than `maxBytes` (no more than `maxBytes` + 1 bytes are
    /// read, and a pipe in its place does not block).
    static std::string Read(std::string_view fileName, std::size_t maxBytes);
};

}  // namespace platform
