#pragma once
// The files packaged with the app. A text resource is named like "Folder/Name" and is the file
// <assets>/resources/Folder/Name.xml, or, when there is none, <assets>/resources/Folder/Name.txt.
// Other packaged files (the configuration assets) are read by folder and name through LoadFile.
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

/// The ResourceError of a packaged file larger than the reader's bound.
class ResourceTooLarge : public ResourceError {
public:
    using ResourceError::ResourceError;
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

    /// The whole content of the packaged file `fileName` (a name as IsValidName allows) in the
    /// packaged folder `folder`, for example the configuration assets in <assets>/config. Throws
    /// ResourceTooLarge when it holds more than `maxBytes` bytes (no more than `maxBytes` + 1 are
    /// read), and ResourceError when the name is not valid or the file is missing, not a regular
    /// file or unreadable; every message names the file.
    static std::string LoadFile(const std::filesystem::path& folder, std::string_view fileName,
                                std::size_t maxBytes);

    /// The largest resource that LoadText reads.
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    /// The folder under the assets folder where the text resources are.
    static constexpr const char* kFolderName = "resources";
};

}  // namespace platform
