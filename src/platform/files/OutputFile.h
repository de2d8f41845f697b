#pragma once
// A text file that one run of the app writes from its start to its end, the debug log: opened
// emptied, every write flushed at once so that a run that is killed keeps all it wrote. The file of
// the run before can be kept beside it, so that a player can still send the log of a run that went
// wrong after starting the game again.

#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform {

class OutputFile {
public:
    /// What happens to a regular file already at the path.
    enum class Previous {
        /// It is emptied and written over.
        Replace,
        /// It is first renamed to PreviousPath (replacing the file there).
        KeepOne,
    };

    /// Opens `path` for writing; IsOpen() tells whether that worked. Anything other than a regular
    /// file at `path` (a device such as /dev/null) is opened as it is, never renamed.
    OutputFile(const std::filesystem::path& path, Previous previous);

    bool IsOpen() const { return out_.is_open(); }
    /// Appends `text` and flushes it; false when it could not be written (a full disk).
    bool Write(std::string_view text);
    /// Closes the file; false when any write failed or the file never opened.
    bool Close();

    /// Where the previous run's file is kept: `path` with ".1" after its name.
    static std::filesystem::path PreviousPath(const std::filesystem::path& path);

private:
    std::ofstream out_;
};

}  // namespace platform
