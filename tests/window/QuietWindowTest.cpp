// A new player's terminal: the window build under a virtual X server prints no debug lines and,
// on a machine without a sound card (as here and in CI), none of the sound libraries' complaints;
// they are all in the data folder's log instead.

#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace window_tests {
namespace {

using testing_support::OnPath;
using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::RunResult;

TEST(QuietWindow, TheTerminalShowsNoDebugLinesAndNoSoundLibraryMessages) {
    ASSERT_TRUE(OnPath("xvfb-run"))
        << "xvfb-run is not installed; scripts/install-deps.sh installs xvfb and xauth";
    testing_support::TempDir dir;
    const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' " + Quoted(VOLLEY_BINARY) +
                                " --frames 20 --data-dir " + Quoted(dir / "data");
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string terminal = run.output + run.errors;
    EXPECT_EQ(terminal.find("[info]"), std::string::npos) << terminal.substr(0, 2000);
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal.substr(0, 2000);
    const std::string log = ReadFile(dir / "data" / "volley.log");
    EXPECT_NE(log.find("\n[info] window: "), std::string::npos) << log.substr(0, 2000);
}

}  // namespace
}  // namespace window_tests
