// Where a copy of the game looks for its assets: beside its binary as installed (../share/volley),
// then the build tree's folder; the first that holds config/ wins, and a message names them all.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/AssetsSearch.h"
#include "support/TempDir.h"

namespace platform_tests {
namespace {

using platform::AssetsSearch;
using testing_support::TempDir;

TEST(AssetsSearch, LooksBesideTheBinaryFirstThenInTheBuildTree) {
    const auto candidates = AssetsSearch::Candidates("/opt/game/bin", "/src/volley/assets");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], std::filesystem::path("/opt/game/share/volley"));
    EXPECT_EQ(candidates[1], std::filesystem::path("/src/volley/assets"));
    EXPECT_EQ(AssetsSearch::Describe(candidates), "/opt/game/share/volley and /src/volley/assets");
}

TEST(AssetsSearch, AnUnknownBinaryFolderLeavesTheBuildTreeOnly) {
    const auto candidates = AssetsSearch::Candidates("", "/src/volley/assets");
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0], std::filesystem::path("/src/volley/assets"));
}

TEST(AssetsSearch, TheFirstFolderWithConfigWins) {
    TempDir dir;
    const auto installed = dir / "prefix" / "share" / "volley";
    const auto tree = dir / "tree" / "assets";
    std::filesystem::create_directories(installed);  // no config/: an installation half removed
    std::filesystem::create_directories(tree / "config");
    const auto candidates = AssetsSearch::Candidates(dir / "prefix" / "bin", tree);
    EXPECT_EQ(AssetsSearch::FirstPresent(candidates), tree);
    std::filesystem::create_directories(installed / "config");
    EXPECT_EQ(AssetsSearch::FirstPresent(candidates), installed.lexically_normal());
}

TEST(AssetsSearch, NoneFoundIsNothing) {
    TempDir dir;
    EXPECT_FALSE(AssetsSearch::FirstPresent(AssetsSearch::Candidates(dir / "bin", dir / "assets")));
}

TEST(AssetsSearch, TheRunningBinaryHasAFolder) {
    const auto folder = AssetsSearch::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

}  // namespace
}  // namespace platform_tests
