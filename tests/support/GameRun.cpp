/*
 * Runs shell commands for tests and hands back their exit code and printed text. Output goes to
 * files first and is read back once the command has ended, so the files remain for later
 * inspection.
 */
#include "support/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

// Takes the wait status that std::system returns; -1 lies outside the 0 to 255 of a normal exit.
int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::filesystem::path& path) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped one and reopens it: it's becomes 'it'\''s'.
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

RunResult RunCommand(const std::string& command, const std::filesystem::path& logFile) {
    const int status = std::system((command + " > " + Quoted(logFile) + " 2>&1").c_str());
    RunResult result;
    result.exitCode = ExitCodeOf(status);
    result.output = ReadFile(logFile);
    return result;
}

RunResult RunCommand(const std::string& command, const std::filesystem::path& outFile,
                     const std::filesystem::path& errFile) {
    const int status = std::system((command + " > " + Quoted(outFile) + " 2> " + Quoted(errFile)).c_str());
    RunResult result;
    result.exitCode = ExitCodeOf(status);
    result.output = ReadFile(outFile);
    result.errors = ReadFile(errFile);
    return result;
}

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace testing_support
