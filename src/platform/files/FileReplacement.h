#pragma once
// Replaces a file of the data folder whole, so that a crash, a kill or a full disk in the middle
// leaves the old content or the new one, never a part of either: the new content goes to a hidden
// temporary file beside the target, is flushed to disk, and is then renamed over the target (or, for
// a file that must never be replaced, linked to its name), and the folder is synced.

#include <string>
#include <string_view>

namespace platform {

/// One replacement in progress. Every failure throws DataFileError (platform/files/DataFile.h) whose
/// message starts with the target's path; the target is then as it was and the temporary file is
/// gone. Main thread, or one replacement of a given file at a time.
class FileReplacement {
public:
    /// Makes the temporary file for data file `fileName` (a plain name, see DataFile::PathOf), after
    /// removing temporary files of that name left by replacements that never finished.
    explicit FileReplacement(std::string_view fileName);
    /// Removes the temporary file unless it has been put in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// The target's full path, as DataFile::PathOf gives it.
    const std::string& Target() const { return target_; }

    /// Writes `text`, flushes it to disk and renames it over the target. Call once.
    void Commit(std::string_view text);
    /// As Commit, but the content takes the target's name only when no file has it (another copy of
    /// the app may have made one meanwhile); false, and nothing changed, when one has. Call once.
    bool CommitIfAbsent(std::string_view text);

    /// The hidden name prefix of the temporary files of `fileName`: "." + name + ".tmp-".
    static std::string TempPrefix(std::string_view fileName);

private:
    void WriteAndClose(std::string_view text);

    std::string folder_;
    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

}  // namespace platform
