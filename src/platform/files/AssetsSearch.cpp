/*
 * Builds the list of possible asset folders from the binary's location and a folder given by the
 * caller, then picks one by looking on disk. Failures come back as empty results, not exceptions.
 */
#include "platform/files/AssetsSearch.h"

#include <system_error>

namespace platform {

std::filesystem::path AssetsSearch::ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    return self.parent_path();
}

std::vector<std::filesystem::path> AssetsSearch::Candidates(const std::filesystem::path& executableFolder,
                                                            const std::filesystem::path& buildTreeAssets) {
    std::vector<std::filesystem::path> candidates;
    if (!executableFolder.empty()) {
        // Purely textual: /opt/game/bin becomes /opt/game/share/volley without touching the disk,
        // so the folder need not exist yet.
        candidates.push_back((executableFolder / ".." / "share" / kInstalledFolder).lexically_normal());
    }
    if (!buildTreeAssets.empty()) candidates.push_back(buildTreeAssets);
    return candidates;
}

std::optional<std::filesystem::path> AssetsSearch::FirstPresent(
    const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& folder : candidates) {
        // The error code keeps an unreadable candidate from throwing; it counts as absent and the
        // next is tried.
        std::error_code error;
        if (std::filesystem::is_directory(folder / "config", error)) return folder;
    }
    return std::nullopt;
}

std::string AssetsSearch::Describe(const std::vector<std::filesystem::path>& candidates) {
    std::string text;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // For three candidates, i = 1 adds ", " and i = 2 adds " and ".
        if (i > 0) text += i + 1 == candidates.size() ? " and " : ", ";
        text += candidates[i].string();
    }
    return text.empty() ? "nowhere" : text;
}

}  // namespace platform
