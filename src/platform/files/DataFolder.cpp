#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace platform {
namespace {

std::filesystem::path& OverrideSlot() {
    static std::filesystem::path folder;
    return folder;
}

bool IsAbsolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

/// The home folder from the password database, for a process started without $HOME.
const char* HomeFromAccount() {
    const passwd* account = getpwuid(getuid());
    return account != nullptr ? account->pw_dir : nullptr;
}

/// "a/b/" and "a/b/." both name "a/b"; the file store builds paths as folder + "/" + name, so the
/// folder must not end with a separator.
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    std::string text = normal.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const bool created = std::filesystem::create_directories(folder, error);
    if (error) {
        throw DataFolderError("cannot create the data folder " + folder.string() + ": " + error.message());
    }
    if (!std::filesystem::is_directory(folder, error)) {
        throw DataFolderError("the data folder " + folder.string() + " is not a folder");
    }
    // The player's progress is nobody else's business: a folder we make is for this user alone.
    if (created) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
}

}  // namespace

void DataFolder::SetOverride(std::filesystem::path folder) {
    if (folder.empty()) {
        OverrideSlot().clear();
        return;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    OverrideSlot() = WithoutTrailingSeparator(error ? folder : absolute);
}

const std::filesystem::path& DataFolder::Override() {
    return OverrideSlot();
}

std::filesystem::path DataFolder::Chosen() {
    std::filesystem::path folder = OverrideSlot();
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        if (!IsAbsolute(home)) home = HomeFromAccount();
        folder = DefaultPath(std::getenv("XDG_DATA_HOME"), home);
    }
    return folder;
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Chosen();
    MakeFolder(folder);
    return folder;
}

std::filesystem::path DataFolder::DefaultPath(const char* xdgDataHome, const char* home) {
    // A relative $XDG_DATA_HOME is invalid and must be ignored (XDG Base Directory rules).
    if (IsAbsolute(xdgDataHome)) {
        return WithoutTrailingSeparator(std::filesystem::path(xdgDataHome) / kAppFolderName);
    }
    if (IsAbsolute(home)) {
        return WithoutTrailingSeparator(std::filesystem::path(home) / ".local" / "share" / kAppFolderName);
    }
    throw DataFolderError("no data folder: neither $XDG_DATA_HOME nor $HOME is an absolute path");
}

}  // namespace platform
