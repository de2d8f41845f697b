// What of the debug log reaches the terminal: warnings and errors by default, every line once the
// lowest level is lowered (--verbose), nothing with stderr off; sinks get every line either way, until
// the log is silenced.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace platform_tests {
namespace {

using platform::Log;
using platform::LogLevel;

/// Stderr on for the test at the default level, as a run of the app has it; off again after.
class LogTerminalTest : public testing::Test {
protected:
    LogTerminalTest() { Log::SetStderr(true); }
    ~LogTerminalTest() override {
        Log::SetStderrLevel(LogLevel::Warning);
        Log::SetStderr(false);
    }

    /// What one line of each level prints on stderr.
    static std::string PrintedOfEachLevel() {
        testing::internal::CaptureStderr();
        Log::Info("running");
        Log::Warning("careful");
        Log::Error("broken");
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogTerminalTest, ByDefaultOnlyWarningsAndErrorsArePrinted) {
    platform::LogCapture capture;
    EXPECT_EQ(PrintedOfEachLevel(), "[warning] careful\n[error] broken\n");
    EXPECT_EQ(capture.Lines().size(), 3u) << "a sink lost the information line";
}

TEST_F(LogTerminalTest, VerbosePrintsEveryLine) {
    Log::SetStderrLevel(LogLevel::Information);
    EXPECT_EQ(PrintedOfEachLevel(), "[info] running\n[warning] careful\n[error] broken\n");
}

TEST_F(LogTerminalTest, StderrOffPrintsNothing) {
    Log::SetStderrLevel(LogLevel::Information);
    Log::SetStderr(false);
    EXPECT_EQ(PrintedOfEachLevel(), "");
}

// A forked copy of the game silences its log: none of its lines may reach the game's files.
TEST_F(LogTerminalTest, SilenceFeedsNoSinkAndPrintsNothing) {
    platform::LogCapture capture;
    Log::Silence();
    EXPECT_EQ(PrintedOfEachLevel(), "");
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace platform_tests
