#pragma once
// Where a copy of the game finds its assets: an installed copy keeps them in ../share/volley beside
// its bin/ folder, a copy in its build tree uses the source tree's folder that the build names. The
// first folder that holds the configuration assets wins.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AssetsSearch {
public:
    /// The folder of the running binary; empty when the system does not tell.
    static std::filesystem::path ExecutableFolder();

    /// The folders to look in, in order: `executableFolder`/../share/volley (left out when
    /// `executableFolder` is empty), then `buildTreeAssets` (left out when empty).
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder,
                                                         const std::filesystem::path& buildTreeAssets);

    /// The first candidate that holds a "config" folder; nothing when none does.
    static std::optional<std::filesystem::path> FirstPresent(
        const std::vector<std::filesystem::path>& candidates);

    /// "a, b and c": the candidates for a message that says where the assets were looked for.
    static std::string Describe(const std::vector<std::filesystem::path>& candidates);

    /// The folder under the installation prefix's share/ folder that holds the assets.
    static constexpr const char* kInstalledFolder = "volley";
};

}  // namespace platform
