// The font is found below any of the searched folders; a missing one is a clear error.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/FontFile.h"
#include "support/TempDir.h"

namespace {

TEST(FontFile, IsFoundAtAnyDepthBelowASearchedFolder) {
    testing_support::TempDir dir;
    const auto folder = dir / "share" / "fonts" / "some" / "where";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / platform::FontFile::kFileName) << "font";
    EXPECT_EQ(platform::FontFile::Find({dir / "empty", dir / "share"}),
              folder / platform::FontFile::kFileName);
}

TEST(FontFile, AMissingFontNamesThePackageAndTheFoldersSearched) {
    testing_support::TempDir dir;
    try {
        platform::FontFile::Find({dir / "nothing-here"});
        FAIL() << "no font was there to find";
    } catch (const platform::FontMissing& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
        EXPECT_NE(message.find((dir / "nothing-here").string()), std::string::npos) << message;
    }
}

TEST(FontFile, TheSystemFoldersHoldTheGamesFont) {
    // scripts/install-deps.sh installs fonts-dejavu-core; the window and screenshots need it.
    EXPECT_NO_THROW(platform::FontFile::Find());
}

}  // namespace
