// The level report's speed: volley_report playing all 31 levels x 20 seeds (620 games, adverts
// unfilled, the bot's own pace, no endless games) four games at a time, as a child process. Its goal
// is at most 60 s on four cores: run it under `taskset -c 0-3` so that the four games have four
// cores to themselves and no more.
//
// The report program is looked for beside the game's binary (build/bench/../volley_report) unless
// VOLLEY_REPORT names it. Build both first: cmake --build build --target volley_report bench_level_report.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Report() {
    if (const char* given = std::getenv("VOLLEY_REPORT")) return given;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "volley_report";
}

/// Runs the report with `args`, its output thrown away; the exit code, or -1 when it did not start.
int RunReport(const std::vector<std::string>& args) {
    const std::string program = Report().string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_LevelReport(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        testing_support::TempDir out;
        const auto start = std::chrono::steady_clock::now();
        const int code = RunReport({"--seeds", "1-20", "--no-endless", "--jobs", std::to_string(jobs),
                                    "--out", out.Path().string()});
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) {
            state.SkipWithError("volley_report failed");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["games"] = 620;
        state.counters["games_per_s"] = 620.0 / seconds;
    }
}

BENCHMARK(BM_LevelReport)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
