#pragma once
// Runs the game's binary (or any shell command) for the tests that drive the real program, with
// its output kept in files for the failure messages.

#include <filesystem>
#include <string>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    /// What the run printed: stdout and stderr together, or stdout alone when stderr was kept apart.
    std::string output;
    /// What the run printed on stderr, when it was kept apart; empty otherwise.
    std::string errors;
};

/// Runs `command` through the shell with stdout and stderr both sent to `logFile`.
RunResult RunCommand(const std::string& command, const std::filesystem::path& logFile);
/// Runs `command` through the shell with stdout sent to `outFile` and stderr to `errFile`.
RunResult RunCommand(const std::string& command, const std::filesystem::path& outFile,
                     const std::filesystem::path& errFile);
/// Whether `program` is found on the PATH.
bool OnPath(const std::string& program);
/// The whole of a text file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
/// `path` quoted for the shell.
std::string Quoted(const std::filesystem::path& path);

}  // namespace testing_support
