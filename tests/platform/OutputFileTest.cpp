// The run's log file: opened emptied, the previous run's file kept as ".1" when asked (one
// generation, replaced each start), a device never renamed, and a failed write reported at close.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/OutputFile.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace platform_tests {
namespace {

using platform::OutputFile;
using testing_support::ReadFile;
using testing_support::TempDir;

// Plays one run from opening to closing. A failed ASSERT leaves only this helper; the calling test
// records the failure and carries on.
void WriteRun(const std::filesystem::path& path, OutputFile::Previous previous, const std::string& text) {
    OutputFile file(path, previous);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write(text));
    ASSERT_TRUE(file.Close());
}

TEST(OutputFile, KeepOneKeepsOnlyTheRunBefore) {
    TempDir dir;
    const auto path = dir / "volley.log";
    WriteRun(path, OutputFile::Previous::KeepOne, "first\n");
    EXPECT_FALSE(std::filesystem::exists(OutputFile::PreviousPath(path))) << "a first run has no run before";
    // The second start moves "first" to the ".1" file and the third replaces that with "second",
    // so "first" is gone by the end.
    WriteRun(path, OutputFile::Previous::KeepOne, "second\n");
    WriteRun(path, OutputFile::Previous::KeepOne, "third\n");
    EXPECT_EQ(ReadFile(path), "third\n");
    EXPECT_EQ(ReadFile(dir / "volley.log.1"), "second\n");
}

TEST(OutputFile, ReplaceWritesOverWithoutKeeping) {
    TempDir dir;
    const auto path = dir / "named.log";
    // The first text is the longer one, so leftovers would show if the file were overwritten
    // without being emptied.
    WriteRun(path, OutputFile::Previous::Replace, "a longer first run\n");
    WriteRun(path, OutputFile::Previous::Replace, "short\n");
    EXPECT_EQ(ReadFile(path), "short\n");
    EXPECT_FALSE(std::filesystem::exists(OutputFile::PreviousPath(path)));
}

TEST(OutputFile, EachWriteIsInTheFileAtOnce) {
    TempDir dir;
    const auto path = dir / "volley.log";
    OutputFile file(path, OutputFile::Previous::KeepOne);
    // The file is read while still open, so Write itself has to pass the text on and not leave it
    // in a buffer until Close.
    ASSERT_TRUE(file.Write("[info] one\n"));
    // A run that is killed now has left this line behind.
    EXPECT_EQ(ReadFile(path), "[info] one\n");
}

TEST(OutputFile, AFullDiskFailsTheClose) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // On Linux this device opens normally but fails writes for lack of space. KeepOne is chosen on
    // purpose: it moves an existing file aside, and a device has to be exempt from that.
    OutputFile file("/dev/full", OutputFile::Previous::KeepOne);
    ASSERT_TRUE(file.IsOpen());
    // The result is left unchecked, as the test only requires that the loss is known by the time
    // of Close.
    file.Write("[info] lost\n");
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device was renamed";
}

TEST(OutputFile, AFolderInThePlaceDoesNotOpen) {
    TempDir dir;
    std::filesystem::create_directory(dir / "volley.log");
    OutputFile file(dir / "volley.log", OutputFile::Previous::KeepOne);
    EXPECT_FALSE(file.IsOpen());
    // Closing a file that never opened reports failure too, so a caller that checks only Close
    // still learns that nothing was written.
    EXPECT_FALSE(file.Close());
}

}  // namespace
}  // namespace platform_tests
