// What a shared library needs, read from its file: the names a real library gives, and nothing,
// without a crash, from files that are not one or are cut short.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ElfNeeded.h"
#include "support/TempDir.h"

namespace platform {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr bool kHasProcSelf = true;
#else
constexpr bool kHasProcSelf = false;
#endif

/// The first `bytes` bytes of the program's own file.
std::string ProgramStart(std::size_t bytes) {
    std::string start(bytes, '\0');
    std::ifstream("/proc/self/exe", std::ios::binary).read(start.data(), static_cast<std::streamsize>(bytes));
    return start;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ElfNeeded, ARealProgramNamesTheLibrariesItIsLinkedWith) {
    if (!kHasProcSelf) GTEST_SKIP() << "needs the program's own file";
    const std::vector<std::string> needed = ElfNeeded::Of("/proc/self/exe");
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end());
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libSDL2-2.0.so.0"), needed.end());
}

struct DamagedCase {
    const char* name;
    /// How many bytes of the program's own file the damaged one keeps; 0 for `text` instead.
    std::size_t kept;
    const char* text;
};

class DamagedElf : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedElf, NamesNothing) {
    if (!kHasProcSelf) GTEST_SKIP() << "needs the program's own file";
    const DamagedCase& c = GetParam();
    testing_support::TempDir folder;
    const std::filesystem::path file = folder.Path() / "library.so";
    Write(file, c.kept > 0 ? ProgramStart(c.kept) : std::string(c.text));
    EXPECT_TRUE(ElfNeeded::Of(file).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedElf,
                         testing::Values(DamagedCase{"Empty", 0, ""},
                                         DamagedCase{"NotElf", 0, "#!/bin/sh\necho not a library\n"},
                                         DamagedCase{"OnlyTheMagic", 0,
                                                     "\x7f"
                                                     "ELF"},
                                         DamagedCase{"CutInTheHeader", 40, nullptr},
                                         DamagedCase{"CutInTheSegmentTable", 100, nullptr},
                                         DamagedCase{"CutBeforeTheDynamicSection", 4096, nullptr}),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ElfNeeded, AMissingFileNamesNothing) {
    EXPECT_TRUE(ElfNeeded::Of("/no/such/library.so").empty());
}

}  // namespace
}  // namespace platform
