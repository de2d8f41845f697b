// A run of the real binary as a player on a desktop meets it: the terminal shows no debug lines
// unless --verbose asks, the whole log goes to volley.log in the data folder with the run before
// kept as volley.log.1, and the log file stops at its cap with one closing line.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/log/BoundedLogSink.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace app_tests {
namespace {

using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::TempDir;

/// A headless bot's endless game of `frames` frames on the data folder `dir`/data, with `options`;
/// stdout and stderr kept apart.
RunResult Play(const TempDir& dir, const std::string& name, const std::string& options, int frames = 300) {
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --mode endless --autoplay --frames " +
                                std::to_string(frames) + " --data-dir " + Quoted(dir / "data") + " " +
                                options;
    return RunCommand(command, dir / (name + ".out"), dir / (name + ".err"));
}

struct TerminalCase {
    const char* name;
    std::string (*options)(const TempDir& dir);
    bool infoOnTerminal;
};

class Terminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(Terminal, ShowsDebugLinesOnlyWithVerbose) {
    TempDir dir;
    const RunResult run = Play(dir, "run", GetParam().options(dir));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << run.output;
    if (GetParam().infoOnTerminal) {
        EXPECT_NE(run.errors.find("[info] New turn"), std::string::npos) << run.errors;
    } else {
        EXPECT_EQ(run.errors.find("[info]"), std::string::npos) << run.errors.substr(0, 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Terminal,
    testing::Values(TerminalCase{"Default", [](const TempDir&) { return std::string(); }, false},
                    TerminalCase{"LogFile",
                                 [](const TempDir& dir) { return "--log-file " + Quoted(dir / "named.log"); },
                                 false},
                    TerminalCase{"Verbose", [](const TempDir&) { return std::string("--verbose"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderLog, HoldsTheWholeLogAndKeepsTheRunBefore) {
    TempDir dir;
    ASSERT_EQ(Play(dir, "first", "--seed 1", 400).exitCode, 0);
    const std::string first = ReadFile(dir / "data" / "volley.log");
    EXPECT_NE(first.find("[info] New turn\n"), std::string::npos) << first.substr(0, 2000);
    ASSERT_EQ(Play(dir, "second", "--seed 2", 200).exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "data" / "volley.log.1"), first);
    const std::string second = ReadFile(dir / "data" / "volley.log");
    EXPECT_NE(second, first);
    EXPECT_EQ(second.rfind("[info] assets: ", 0), 0u) << second.substr(0, 200);
}

TEST(DataFolderLog, ANamedLogFileLeavesTheDataFolderAlone) {
    TempDir dir;
    ASSERT_EQ(Play(dir, "run", "--log-file " + Quoted(dir / "named.log")).exitCode, 0);
    EXPECT_FALSE(ReadFile(dir / "named.log").empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "volley.log"));
}

/// The lines of `text`.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogLimit, StopsTheFileWithinTheCapWithOneClosingLine) {
    constexpr std::size_t kCap = 1000;
    // The same game uncapped, on a data folder of its own (a game left in one is resumed).
    TempDir uncapped;
    ASSERT_EQ(Play(uncapped, "whole", "--seed 4", 2000).exitCode, 0);
    const std::string whole = ReadFile(uncapped / "data" / "volley.log");
    ASSERT_GT(whole.size(), 2 * kCap) << "the run is too short to reach the cap";

    TempDir dir;
    const RunResult run = Play(dir, "capped", "--seed 4 --log-limit " + std::to_string(kCap), 2000);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string capped = ReadFile(dir / "data" / "volley.log");
    EXPECT_LE(capped.size(), kCap);
    const std::string closing = platform::BoundedLogSink::ClosingLine(kCap);
    ASSERT_GE(capped.size(), closing.size());
    EXPECT_EQ(capped.substr(capped.size() - closing.size()), closing);
    EXPECT_EQ(capped.find(closing), capped.size() - closing.size()) << "more than one closing line";
    // What comes before the closing line is the start of the whole log, line for line.
    EXPECT_EQ(whole.substr(0, capped.size() - closing.size()),
              capped.substr(0, capped.size() - closing.size()));
    EXPECT_GT(LinesOf(capped).size(), 10u);
}

struct BadLimit {
    const char* name;
    const char* value;
};

class RefusedLogLimit : public testing::TestWithParam<BadLimit> {};

TEST_P(RefusedLogLimit, ExitsWithTwoNamingTheOption) {
    TempDir dir;
    const RunResult run = Play(dir, "run", std::string("--log-limit ") + GetParam().value, 5);
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("--log-limit"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedLogLimit,
                         testing::Values(BadLimit{"Zero", "0"}, BadLimit{"Negative", "-5"},
                                         BadLimit{"NotANumber", "20MB"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_tests
