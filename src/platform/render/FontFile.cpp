/*
 * Builds an ordered list of font folders from the environment and fixed paths, then searches them
 * one at a time until the file turns up. Earlier folders win, so a user's own copy is found before
 * the system's. A folder that is missing yields an empty path and the search moves on; FontMissing
 * is thrown only once the whole list has failed.
 */
#include "platform/render/FontFile.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <system_error>

namespace platform {
namespace {

// "/a:/b" adds /a/fonts and /b/fonts. Empty items are skipped, since they would become the
// relative path "fonts", looked up in the working directory.
void AddFromList(const char* list, std::vector<std::filesystem::path>& out) {
    if (!list || !*list) return;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ':')) {
        if (!item.empty()) out.push_back(std::filesystem::path(item) / "fonts");
    }
}

/// The file under `folder`, at any depth (Debian keeps it in truetype/dejavu/, others elsewhere).
std::filesystem::path FindUnder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {};
    // These direct checks come first because the walk below may visit the whole tree.
    for (const char* usual : {"truetype/dejavu", "dejavu", "TTF"}) {
        const std::filesystem::path path = folder / usual / FontFile::kFileName;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // The error-code forms keep the walk from throwing: a failure to advance ends it, and Find
    // goes on to the next folder.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == FontFile::kFileName && it->is_regular_file(error)) return it->path();
    }
    return {};
}

}  // namespace

std::vector<std::filesystem::path> FontFile::SearchFolders() {
    std::vector<std::filesystem::path> folders;
    AddFromList(std::getenv("XDG_DATA_HOME"), folders);
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.push_back(std::filesystem::path(home) / ".fonts");
    }
    AddFromList(std::getenv("XDG_DATA_DIRS"), folders);
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::filesystem::path FontFile::Find(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        if (auto found = FindUnder(folder); !found.empty()) return found;
    }
    std::string searched;
    for (const auto& folder : folders) searched += "\n  " + folder.string();
    throw FontMissing(
        std::string("The game's font, DejaVu Sans Bold (") + kFileName +
        "), is not installed; on Debian install the package fonts-dejavu-core. Searched:" + searched);
}

}  // namespace platform
