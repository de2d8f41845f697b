#pragma once
// The text resources packaged with the app. A resource is named like "Folder/Name" and is the file
// <assets>/resources/Folder/Name.xml, or, when there is none, <assets>/resources/Folder/Name.txt.
// The assets folder is given once at start-up (the build knows it as VOLLEY_ASSETS_DIR).

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Raised for a resource that is badly named, missing, too large or not text.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PackagedResources {
public:
    /// The assets folder that holds the "resources" folder. Call on the main thread at start-up.
    static void SetRoot(std::filesystem::path assetsFolder);
    /// The assets folder given to SetRoot (empty before).
    static const std::filesystem::path& Root();

    /// True for a name that stays inside the resources folder: not empty, relative, parts separated
    /// by "/", no part empty, "." or "..", no backslash and no NUL character.
    static bool IsValidName(std::string_view name);

    /// The file that holds the resource, or an empty path when there is no such resource (a name that
    /// is not valid names none). Symbolic links that lead out of the resources folder are not followed.
    static std::filesystem::path Find(std::string_view name);

    /// The whole text of the resource (UTF-8, byte-order mark kept). Throws ResourceError when the
    /// name is not valid, the resource does not exist, is larger than kMaxBytes, or is not text
    /// (holds a NUL byte or is not valid UTF-8).
    static std::string LoadText(std::string_view name);

    /// The largest resource that LoadText reads.
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    /// The folder under the assets folder where the text resources are.
    static constexpr const char* kFolderName = "resources";
};

}  // namespace platform
