/*
 * Runs shell commands and hands back their exit code and printed text, with the log file as the
 * go-between.
 */
#include "window/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace window_tests {

std::string Quoted(const std::filesystem::path& path) {
    std::string out = "'";
    // A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

RunResult RunCommand(const std::string& command, const std::filesystem::path& logFile) {
    const int status = std::system((command + " > " + Quoted(logFile) + " 2>&1").c_str());
    RunResult result;
    // Stays -1 when the shell did not exit normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(logFile);
    result.output.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace window_tests
