#pragma once
// Runs the game's binary for the screenshot tests, with its output kept in a file for the failure
// message.

#include <filesystem>
#include <string>

namespace window_tests {

struct RunResult {
    int exitCode = -1;
    /// What the run printed, stdout and stderr together.
    std::string output;
};

/// Runs `command` through the shell with its output sent to `logFile`.
RunResult RunCommand(const std::string& command, const std::filesystem::path& logFile);
/// Whether `program` is found on the PATH.
bool OnPath(const std::string& program);
/// `path` quoted for the shell.
std::string Quoted(const std::filesystem::path& path);

}  // namespace window_tests
