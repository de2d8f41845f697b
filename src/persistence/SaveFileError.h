#pragma once
// The error of the file store: a saved-game file (or packaged resource) that cannot be written or
// read, or that does not hold a record in the saved-game layout. The message names the file.

#include <stdexcept>

namespace volley {

class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace volley
