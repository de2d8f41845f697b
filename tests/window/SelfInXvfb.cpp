/*
 * Starts the running test program a second time inside a virtual X screen and judges that inner
 * run from its exit code and its gtest output. The two processes share only a folder, whose path
 * goes to the inner run in an environment variable: the inner tests write their frames there as
 * PNG files, and the outer test reads them back once the run is over. With a window manager the
 * tests run as openbox's start-up script, so their output and exit code come back through files in
 * that folder too.
 */
#include "window/SelfInXvfb.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/FontFile.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlWindow.h"
#include "window/PngReader.h"

namespace window_tests {

using testing_support::Quoted;
using testing_support::RunResult;

namespace {

/// The shell script that openbox starts: the inner tests with their output to files of their own
/// (a start-up command has no terminal), then openbox told to leave.
std::string WindowManagerSession(const XvfbRun& inner, const std::string& tests) {
    const std::filesystem::path script = inner.folder / "inner.sh";
    // The exit code has to be saved straight after the tests, since $? changes with the next
    // command. The stream is a temporary, so the file is closed, and complete, before anything
    // runs it.
    std::ofstream(script) << "#!/bin/sh\n"
                          << tests << " > " << Quoted(inner.folder / "inner.log") << " 2>&1\n"
                          << "echo $? > " << Quoted(inner.folder / "inner.rc") << "\n"
                          << "openbox --exit\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // xvfb-run expects a program to start, so the variable is set through env and not by a bare
    // assignment in front.
    return std::string("env ") + kWindowManagerVariable + "=1 openbox --startup " + Quoted(script);
}

}  // namespace

RunResult RunSelfInXvfb(const XvfbRun& inner) {
    EXPECT_TRUE(testing_support::OnPath("xvfb-run"))
        << "xvfb-run is not installed; scripts/install-deps.sh installs xvfb and xauth";
    if (inner.windowManager) {
        EXPECT_TRUE(testing_support::OnPath("openbox"))
            << "openbox is not installed; scripts/install-deps.sh installs it";
    }
    // Resolved here because the link names whichever process reads it; in the command it would be
    // the shell's.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string tests = Quoted(self) + " --gtest_filter='" + inner.filter + "'";
    // The assignment in front is inherited by everything xvfb-run starts. With -a it looks for a
    // free display number, so runs side by side do not collide. The default screen reads "-screen
    // 0 1280x1400x24".
    const std::string command = inner.folderVariable + "=" + Quoted(inner.folder) +
                                " xvfb-run -a -s '-screen 0 " + std::to_string(inner.screenWidth) + "x" +
                                std::to_string(inner.screenHeight) + "x24' " +
                                (inner.windowManager ? WindowManagerSession(inner, tests) : tests);
    RunResult run = testing_support::RunCommand(command, inner.folder / "run.log");
    // The command's own output and exit code are those of the openbox session here, so those of
    // the tests replace them.
    if (inner.windowManager) {
        run.output = testing_support::ReadFile(inner.folder / "inner.log");
        const std::string rc = testing_support::ReadFile(inner.folder / "inner.rc");
        // No saved code means that the tests did not run to their end, and -1 makes that a
        // failure. std::stoi stops at the newline that echo adds.
        run.exitCode = rc.empty() ? -1 : std::stoi(rc);
    }
    return run;
}

// An exit code of 0 is not enough: gtest also returns it when tests skip themselves or when the
// filter matches none, so the text is searched for both.
void ExpectInnerRunPassed(const RunResult& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[  SKIPPED ]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[  PASSED  ] 0 tests"), std::string::npos) << "no inner test ran\n"
                                                                          << run.output;
}

platform::SdlWindow& OpenTestWindow(platform::Engine& engine, int width, int height) {
    platform::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.fontFile = platform::FontFile::Find();
    return platform::SdlWindow::Open(engine, settings);
}

testing_support::GameHarnessOptions WindowSizedWithoutAdverts(int width, int height) {
    testing_support::GameHarnessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

platform::Image WriteInnerShot(platform::SdlWindow& window, const std::filesystem::path& folder,
                               const char* name) {
    const platform::Image image = window.Capture();
    EXPECT_TRUE(platform::PngWriter::Write(image, folder / name)) << folder / name;
    return image;
}

platform::Image ReadInnerShot(const std::filesystem::path& folder, const char* name) {
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name << " was not written";
    std::string error;
    platform::Image image = ReadPng(folder / name, &error);
    EXPECT_TRUE(error.empty()) << name << ": " << error;
    return image;
}

// The kept folder outlives a run, and without overwrite_existing the copy would throw on a frame
// kept before. Logs and scripts in the same folder are left out by their extension.
void KeepShots(const std::filesystem::path& folder, const std::string& kept) {
    const auto keptFolder = std::filesystem::temp_directory_path() / kept;
    std::filesystem::create_directories(keptFolder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        std::filesystem::copy_file(entry.path(), keptFolder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace window_tests
