#pragma once
// Reads the PNG files that the game writes (8-bit RGB or RGBA, any filter), for the screenshot tests.

#include <filesystem>
#include <string>

#include "platform/render/Image.h"

namespace window_tests {

/// The picture in `path` as RGBA; empty with `error` set when it is not a PNG of that kind.
platform::Image ReadPng(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace window_tests
