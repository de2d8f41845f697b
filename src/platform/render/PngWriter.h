#pragma once
// Writes an Image as a PNG file (8-bit RGBA, zlib-compressed), for screenshots.

#include <filesystem>

#include "platform/render/Image.h"

namespace platform {

class PngWriter {
public:
    /// The PNG file's bytes for `image`. Throws std::runtime_error for an empty image.
    static std::vector<std::uint8_t> Encode(const Image& image);
    /// Writes `image` to `path`; false when the file cannot be written.
    static bool Write(const Image& image, const std::filesystem::path& path);
};

}  // namespace platform
