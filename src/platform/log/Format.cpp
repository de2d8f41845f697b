/*
 * Formats through std::to_chars, which writes no terminator, so result.ptr marks the end.
 */
#include "platform/log/Format.h"

#include <charconv>

namespace platform {

std::string ShortestFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace platform
