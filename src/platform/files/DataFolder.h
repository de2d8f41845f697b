#pragma once
// The app's persistent data folder: the one place where files that outlive a run of the app are kept
// (the saved game, the preference store). Chosen once at start-up; created the first time it is asked for.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

/// Raised when the data folder cannot be found or made.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    /// Uses `folder` as the data folder from now on (the --data-dir option, tests). An empty path goes
    /// back to the per-user default. Call on the main thread, before anything reads the folder.
    static void SetOverride(std::filesystem::path folder);
    /// The override, if one is set (empty otherwise).
    static const std::filesystem::path& Override();

    /// The data folder, without a trailing separator: the override when set, otherwise the per-user
    /// default. Created (with its parents) when missing. Throws DataFolderError when it cannot be made
    /// or when it is not a folder.
    static std::filesystem::path Path();
    /// The folder that Path() gives, without making it: for checks that must come before anything
    /// is written. Throws DataFolderError when there is no per-user default.
    static std::filesystem::path Chosen();

    /// The per-user default from these environment values (either may be null or empty):
    /// `$XDG_DATA_HOME/volley` when that is an absolute path, else `$HOME/.local/share/volley`.
    /// Throws DataFolderError when neither gives an absolute path.
    static std::filesystem::path DefaultPath(const char* xdgDataHome, const char* home);

    /// The name of the app's folder under the per-user data folder.
    static constexpr const char* kAppFolderName = "volley";
};

}  // namespace platform
