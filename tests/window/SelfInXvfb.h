#pragma once
// The outer half of the tests that need a real window: the test program runs itself again under
// xvfb-run (and, for what needs one, under a window manager) with only its inner tests, which find
// the folder for their frames in an environment variable and skip themselves when it is not set.

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "support/GameHarness.h"
#include "support/GameRun.h"

namespace platform {
class Engine;
class SdlWindow;
}  // namespace platform

namespace window_tests {

/// Set to 1 in an inner run that has a window manager.
inline constexpr const char* kWindowManagerVariable = "VOLLEY_WINDOW_MANAGER";

struct XvfbRun {
    /// The variable that carries `folder` to the inner run.
    std::string folderVariable;
    std::filesystem::path folder;
    /// The inner tests to run (a gtest filter).
    std::string filter;
    /// The virtual screen, larger than every window of the tests.
    int screenWidth = 1280;
    int screenHeight = 1400;
    /// Inside openbox's session: openbox runs the inner tests as its start-up command and leaves
    /// when they end.
    bool windowManager = false;
};

/// Runs the inner tests; the result carries their exit code and output. Failures to find xvfb-run
/// or openbox are test failures.
testing_support::RunResult RunSelfInXvfb(const XvfbRun& inner);

/// The inner run ran its tests, all passed and none skipped itself.
void ExpectInnerRunPassed(const testing_support::RunResult& run);

/// For an inner test: opens the game's window on `engine`, `width` x `height`, without waiting for
/// the display (the test steps its own frames).
platform::SdlWindow& OpenTestWindow(platform::Engine& engine, int width, int height);

/// For an inner test: the game harness for a `width` x `height` window without advert networks,
/// whose start-up interstitial would cover what the test looks at.
testing_support::GameHarnessOptions WindowSizedWithoutAdverts(int width, int height);

/// For an inner test: the frame `window` shows now, written to `folder`/`name` for the outer test
/// (a failed write is a test failure).
platform::Image WriteInnerShot(platform::SdlWindow& window, const std::filesystem::path& folder,
                               const char* name);

/// The frame `name` that the inner run wrote to `folder`; a file that cannot be read is a test
/// failure (and an empty image).
platform::Image ReadInnerShot(const std::filesystem::path& folder, const char* name);

/// Copies the PNG files of `folder` to <temporary folder>/`kept`, for a person to look at.
void KeepShots(const std::filesystem::path& folder, const std::string& kept);

}  // namespace window_tests
