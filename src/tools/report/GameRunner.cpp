/*
 * Runs a list of games as child processes and collects what each came to. Run keeps up to `jobs`
 * children going: Start spawns one in its own folder, waitpid reports whichever ends first, and
 * Read turns its exit status and state file into an outcome. The map from process id to plan index
 * ties an ended child to its game. Any exception passes through StopAll, so no started game
 * outlives the call.
 */
#include "tools/report/GameRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Handed to posix_spawn, so the games inherit this process's environment.
extern char** environ;

namespace volley_tools {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStateFile = "state.json";
constexpr const char* kOutputFile = "output.txt";

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, which the JSON parser rejects; a
    // missing state report thus becomes an error in Read.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DescribeStatus(int status) {
    // The exit code may be taken from the status only after WIFEXITED, and the signal number only
    // after WIFSIGNALED.
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("was killed by signal ") + std::to_string(WTERMSIG(status));
    return "ended with status " + std::to_string(status);
}

/// Stops and reaps every game still under way.
void StopAll(const std::map<pid_t, std::size_t>& running) {
    // Every game is signalled before the first wait, so that they shut down side by side and not
    // one after another.
    for (const auto& [pid, index] : running) kill(pid, SIGTERM);
    for (const auto& [pid, index] : running) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

}  // namespace

GameRunner::GameRunner(fs::path binary, std::vector<std::string> commonArgs, fs::path workFolder)
    : binary_(std::move(binary)), commonArgs_(std::move(commonArgs)), workFolder_(std::move(workFolder)) {}

std::vector<std::string> GameRunner::ArgumentsFor(const PlannedGame& game, const fs::path& folder) {
    return {"--headless",  "--autoplay",
            "--mode",      game.Endless() ? std::string("endless") : "level:" + std::to_string(game.level),
            "--seed",      std::to_string(game.seed),
            "--frames",    std::to_string(kMaxFrames),
            "--data-dir",  (folder / "data").string(),
            "--log-file",  (folder / "volley.log").string(),
            "--state-out", (folder / kStateFile).string()};
}

int GameRunner::Start(const PlannedGame& game, const fs::path& folder) const {
    // The folder must exist before the spawn, since the child's output file is opened inside it.
    fs::create_directories(folder);
    std::vector<std::string> args = ArgumentsFor(game, folder);
    args.insert(args.end(), commonArgs_.begin(), commonArgs_.end());
    const std::string binary = binary_.string();
    // `argv` holds pointers into `binary` and `args`, so neither string storage may change from
    // here until the spawn. The list must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string output = (folder / kOutputFile).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Runs after the open above, as the actions are carried out in the order added: stderr then
    // shares the output file, with one common write position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so the message is built from `error` and not
    // from errno. The path is used as given, without a search through PATH.
    const int error = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error(game.Describe() + ": cannot start " + binary + ": " + std::strerror(error));
    return pid;
}

GameOutcome GameRunner::Read(const PlannedGame& game, const fs::path& folder, int status) const {
    const std::string where = "; its output is in " + (folder / kOutputFile).string();
    // A failed process is reported by its status before its state file is looked at, so a file
    // left by a crashed game is not taken for a result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(game.Describe() + ": the game " + DescribeStatus(status) + where);
    try {
        return GameOutcome::FromState(nlohmann::json::parse(ReadFile(folder / kStateFile)));
    } catch (const std::exception& error) {
        throw std::runtime_error(game.Describe() + ": " + (folder / kStateFile).string() + ": " +
                                 error.what() + where);
    }
}

std::vector<GameOutcome> GameRunner::Run(const std::vector<PlannedGame>& games, int jobs,
                                         const Progress& progress) {
    // One slot per planned game, filled by index, which keeps the order of the plan however the
    // games end.
    std::vector<GameOutcome> outcomes(games.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    std::size_t done = 0;
    auto folderOf = [this](std::size_t index) { return workFolder_ / ("game-" + std::to_string(index)); };
    try {
        while (done < games.size()) {
            // Tops the running set up to the limit, counting a `jobs` below 1 as 1. With 5 games
            // and 2 jobs, games 0 and 1 start at once, and game 2 starts when either has ended and
            // been read.
            while (next < games.size() && running.size() < static_cast<std::size_t>(std::max(jobs, 1))) {
                running.emplace(Start(games[next], folderOf(next)), next);
                ++next;
            }
            int status = 0;
            const pid_t pid = waitpid(-1, &status, 0);
            if (pid < 0) {
                // The wait was interrupted by a signal and no child was collected, so it is simply
                // repeated.
                if (errno == EINTR) continue;
                throw std::runtime_error(std::string("waiting for the games: ") + std::strerror(errno));
            }
            const auto ended = running.find(pid);
            if (ended == running.end()) continue;  // not one of the games
            const std::size_t index = ended->second;
            // Removed before Read, which may throw: the child is already reaped, and StopAll must
            // not signal a process id that the system may have given to another process.
            running.erase(ended);
            outcomes[index] = Read(games[index], folderOf(index), status);
            // Reached only after a successful read, so a failed game keeps its folder and the
            // output file that the error message points to.
            fs::remove_all(folderOf(index));
            ++done;
            if (progress) progress(static_cast<int>(done), static_cast<int>(games.size()));
        }
    } catch (...) {
        StopAll(running);
        throw;
    }
    return outcomes;
}

}  // namespace volley_tools
