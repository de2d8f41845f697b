#pragma once
// Raised when bytes are not a replay this build can play: not a replay at all, another format,
// another game version or other assets, or a damaged or cut-off file. The message says which.

#include <stdexcept>

namespace volley {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace volley
