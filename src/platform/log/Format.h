#pragma once
// Number formatting for log lines and labels.

#include <string>

namespace platform {

/// The shortest decimal text that reads back to the same float ("0.5", "1", "0.8205128").
std::string ShortestFloat(float value);

}  // namespace platform
