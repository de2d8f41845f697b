#pragma once
// A run of the app that cannot start: what() is the one message for stderr (it names the file or
// the option at fault) and ExitCode() the code the process ends with.

#include <stdexcept>
#include <string>

namespace volley {

class StartupError : public std::runtime_error {
public:
    /// Exit codes: 1 for something missing or broken around the game, 2 for a refused option.
    StartupError(const std::string& message, int exitCode)
        : std::runtime_error(message), exitCode_(exitCode) {}

    int ExitCode() const { return exitCode_; }

private:
    int exitCode_;
};

}  // namespace volley
