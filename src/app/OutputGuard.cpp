#include "app/OutputGuard.h"

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/LogFile.h"
#include "persistence/SaveData.h"
#include "platform/files/FileReplacement.h"
#include "platform/prefs/Preferences.h"

namespace volley {
namespace {

namespace fs = std::filesystem;

/// `path` with links followed and "." and ".." resolved, as far as it exists; `path` itself when even
/// that fails. A link whose target does not exist yet is followed too: the file it names is the
/// one an output would create (a link to the store of a data folder not yet made, for one).
fs::path RealPath(const fs::path& path) {
    std::error_code error;
    fs::path current = fs::absolute(path, error);
    if (error) return path;
    // As many links as the system itself follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        current = fs::weakly_canonical(current, error);
        if (error) return current.lexically_normal();
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

/// Whether `name` is that of a file the game keeps in its data folder.
bool IsKeptName(const std::string& name) {
    const std::string store = platform::Preferences::kFileName;
    const std::string saved = SaveData::kSavedGameFile;
    const std::string log = LogFile::kDataFileName;
    const auto startsWith = [&name](const std::string& prefix) { return name.rfind(prefix, 0) == 0; };
    // The store with its "-wal", "-shm" and "-journal" and its ".damaged-<n>" copies; the log with
    // the previous run's ".1".
    return startsWith(store) || name == saved || startsWith(platform::FileReplacement::TempPrefix(saved)) ||
           startsWith(log);
}

/// The kept file of `folder` that `output` is (by real path, or by identity for a hard link), or
/// an empty path.
fs::path KeptFileAt(const fs::path& output, const fs::path& folder) {
    const fs::path real = RealPath(output);
    if (real.parent_path() == folder && IsKeptName(real.filename().string())) return real;
    std::error_code error;
    if (!fs::exists(real, error)) return {};
    for (fs::directory_iterator each(folder, error), end; !error && each != end; each.increment(error)) {
        const std::string name = each->path().filename().string();
        std::error_code same;
        if (IsKeptName(name) && fs::equivalent(each->path(), real, same)) return each->path();
    }
    return {};
}

}  // namespace

std::string RefusedOutput(const AppOptions& options, const fs::path& dataFolder) {
    const fs::path folder = RealPath(dataFolder);
    const std::array<std::pair<const char*, const fs::path*>, 3> outputs = {{
        {"--log-file", &options.logFile},
        {"--state-out", &options.stateOut},
        {"--screenshot", &options.screenshot},
    }};
    for (const auto& [option, path] : outputs) {
        if (path->empty()) continue;
        const fs::path kept = KeptFileAt(*path, folder);
        if (kept.empty()) continue;
        return std::string(option) + ": " + path->string() + " is the game's own " +
               kept.filename().string() + " in its data folder " + folder.string() + "; name another file";
    }
    return {};
}

}  // namespace volley
