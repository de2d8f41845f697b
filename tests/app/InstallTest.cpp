// An installed copy of the game: `cmake --install` of this build into a temporary prefix lays out
// bin/, share/volley/, the desktop entry and the icon, and the installed binary, started from
// outside the source tree, finds its own assets and plays headless.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace app_tests {
namespace {

using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::TempDir;

class InstalledCopy : public testing::Test {
protected:
    void SetUp() override {
        const RunResult install = RunCommand(Quoted(VOLLEY_CMAKE_COMMAND) + " --install " +
                                                 Quoted(VOLLEY_BUILD_DIR) + " --prefix " + Quoted(prefix()),
                                             dir / "install.out");
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }

    std::filesystem::path prefix() const { return dir / "prefix"; }

    /// Starts the installed binary from `dir` for a short headless game.
    RunResult Play(const std::string& name) {
        const std::string command = "cd " + Quoted(dir.Path()) + " && " +
                                    Quoted(prefix() / "bin" / "volley") +
                                    " --headless --mode endless --autoplay --frames 120 --data-dir " +
                                    Quoted(dir / name) + " --state-out " + Quoted(dir / (name + ".json"));
        return RunCommand(command, dir / (name + ".out"));
    }

    TempDir dir;
};

TEST_F(InstalledCopy, LaysOutTheBinaryAssetsDesktopEntryAndIcon) {
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "bin" / "volley"));
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / "share" / "volley" / "pictures.json"));
    EXPECT_TRUE(
        std::filesystem::is_regular_file(prefix() / "share" / "volley" / "config" / "LevelDesign.json"));
    const std::string entry = ReadFile(prefix() / "share" / "applications" / "volley.desktop");
    EXPECT_NE(entry.find("\nExec=volley\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=volley\n"), std::string::npos) << entry;
    const std::string icon =
        ReadFile(prefix() / "share" / "icons" / "hicolor" / "256x256" / "apps" / "volley.png");
    ASSERT_GT(icon.size(), 8u);
    EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(InstalledCopy, PlaysHeadlessWithItsOwnAssets) {
    const RunResult run = Play("data");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dir / "data.json"));
    EXPECT_EQ(state["frames"], 120) << state.dump();
    EXPECT_EQ(state["scene"], "MainGame");
    const std::string log = ReadFile(dir / "data" / "volley.log");
    const std::string installed = (prefix() / "share" / "volley").lexically_normal().string();
    EXPECT_EQ(log.rfind("[info] assets: " + installed + "\n", 0), 0u) << log.substr(0, 300);
}

TEST_F(InstalledCopy, WithoutItsAssetsItFallsBackOnTheBuildTree) {
    std::filesystem::remove_all(prefix() / "share" / "volley");
    const RunResult run = Play("data");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir / "data" / "volley.log");
    EXPECT_EQ(log.rfind("[info] assets: " + std::string(VOLLEY_ASSETS_DIR) + "\n", 0), 0u)
        << log.substr(0, 300);
}

}  // namespace
}  // namespace app_tests
