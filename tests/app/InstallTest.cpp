// An installed copy of the game: `cmake --install` of this build into a temporary prefix lays out
// the binary where Debian keeps games, share/volley/, the desktop entry, the icon, the manual page,
// the AppStream metainfo and the package's documents; the installed binary, started from outside
// the source tree, finds its own assets and plays headless.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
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

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

/// A big-endian 32-bit number at `offset` of `bytes` (PNG's header fields).
std::uint32_t BigEndian32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

/// Checks that `path` is a gzip file as Debian's documentation wants it (gzip -9n): no file name and
/// no time inside, so that the same text always makes the same file.
void ExpectReproducibleGzip(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 10u) << path;
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << path;
    EXPECT_EQ(bytes[3] & 0x08, 0) << path << " keeps the file's name";
    EXPECT_EQ(BigEndian32(bytes, 4), 0u) << path << " keeps the file's time";
}

class InstalledCopy : public testing::Test {
protected:
    void SetUp() override {
        const RunResult install = RunCommand(Quoted(VOLLEY_CMAKE_COMMAND) + " --install " +
                                                 Quoted(VOLLEY_BUILD_DIR) + " --prefix " + Quoted(prefix()),
                                             dir / "install.out");
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }

    std::filesystem::path prefix() const { return dir / "prefix"; }
    std::filesystem::path binary() const { return prefix() / VOLLEY_INSTALL_BINDIR / "volley"; }
    std::filesystem::path share() const { return prefix() / "share"; }

    /// Starts the installed binary from `dir` for a short headless game.
    RunResult Play(const std::string& name) {
        const std::string command = "cd " + Quoted(dir.Path()) + " && " + Quoted(binary()) +
                                    " --headless --mode endless --autoplay --frames 120 --data-dir " +
                                    Quoted(dir / name) + " --state-out " + Quoted(dir / (name + ".json"));
        return RunCommand(command, dir / (name + ".out"));
    }

    TempDir dir;
};

TEST_F(InstalledCopy, LaysOutTheBinaryAssetsDesktopEntryAndIcon) {
    EXPECT_TRUE(std::filesystem::is_regular_file(binary()));
    EXPECT_TRUE(std::filesystem::is_regular_file(share() / "volley" / "pictures.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(share() / "volley" / "config" / "LevelDesign.json"));
    const std::string entry = ReadFile(share() / "applications" / "volley.desktop");
    EXPECT_NE(entry.find("\nExec=volley\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=volley\n"), std::string::npos) << entry;
    const std::string icon = ReadFile(share() / "icons" / "hicolor" / "256x256" / "apps" / "volley.png");
    ASSERT_GT(icon.size(), 8u);
    EXPECT_EQ(icon.substr(0, 8), kPngSignature);
}

TEST_F(InstalledCopy, ShipsTheCopyrightAndTheChangelogAsDebianReadsThem) {
    const std::filesystem::path doc = share() / "doc" / "volley";
    const std::string copyright = ReadFile(doc / "copyright");
    EXPECT_EQ(
        copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
        0u)
        << copyright.substr(0, 200);
    EXPECT_NE(copyright.find("\nLicense: Expat\n"), std::string::npos);
    ExpectReproducibleGzip(doc / "changelog.gz");
    const RunResult changelog = RunCommand("gzip -dc " + Quoted(doc / "changelog.gz"), dir / "changelog.out");
    ASSERT_EQ(changelog.exitCode, 0) << changelog.output;
    EXPECT_EQ(changelog.output.rfind("volley (", 0), 0u) << changelog.output;
}

// The manual page is made from --help at build time: every option the binary offers is on it.
TEST_F(InstalledCopy, ManualPageListsEveryOptionOfTheHelp) {
    const std::filesystem::path page = share() / "man" / "man6" / "volley.6.gz";
    ExpectReproducibleGzip(page);
    const RunResult roff = RunCommand("gzip -dc " + Quoted(page), dir / "page.out");
    ASSERT_EQ(roff.exitCode, 0) << roff.output;
    EXPECT_NE(roff.output.find("\n.TH VOLLEY \"6\""), std::string::npos) << roff.output.substr(0, 300);
    const RunResult help = RunCommand(Quoted(binary()) + " --help", dir / "help.out");
    ASSERT_EQ(help.exitCode, 0) << help.output;

    std::set<std::string> options;
    for (std::size_t at = help.output.find("--"); at != std::string::npos; at = help.output.find("--", at)) {
        std::size_t end = at + 2;
        while (end < help.output.size() &&
               (std::isalnum(static_cast<unsigned char>(help.output[end])) || help.output[end] == '-')) {
            ++end;
        }
        options.insert(help.output.substr(at, end - at));
        at = end;
    }
    ASSERT_GT(options.size(), 10u) << help.output;
    const std::size_t section = roff.output.find("\n.SH OPTIONS\n");
    ASSERT_NE(section, std::string::npos) << roff.output;
    const std::string listed = roff.output.substr(section, roff.output.find("\n.SH ", section + 1) - section);
    for (const std::string& option : options) {
        std::string escaped;  // roff writes each hyphen of an option as \-
        for (const char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(listed.find(escaped), std::string::npos) << option;
    }
    // The page describes an installed copy, not the folders of the build it was made in.
    EXPECT_EQ(roff.output.find(VOLLEY_BUILD_DIR), std::string::npos);
    EXPECT_EQ(roff.output.find(VOLLEY_ASSETS_DIR), std::string::npos);
}

// Software centres read the metainfo: it launches the installed desktop entry, and the screenshots
// it names, with their sizes, are the ones this build drew.
TEST_F(InstalledCopy, MetainfoNamesTheDesktopEntryAndTheScreenshotsTheBuildDrew) {
    const std::filesystem::path file =
        share() / "metainfo" / (std::string(VOLLEY_APPSTREAM_ID) + ".metainfo.xml");
    pugi::xml_document metainfo;
    const pugi::xml_parse_result parsed = metainfo.load_file(file.c_str());
    ASSERT_TRUE(parsed) << file << ": " << parsed.description();
    const pugi::xml_node component = metainfo.child("component");
    EXPECT_EQ(std::string(component.child_value("id")), VOLLEY_APPSTREAM_ID);
    const std::string launchable = component.child_value("launchable");
    EXPECT_TRUE(std::filesystem::is_regular_file(share() / "applications" / launchable)) << launchable;
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix() / VOLLEY_INSTALL_BINDIR /
                                                 component.child("provides").child_value("binary")));

    int screenshots = 0;
    for (const pugi::xml_node shot : component.child("screenshots").children("screenshot")) {
        ++screenshots;
        const pugi::xml_node image = shot.child("image");
        const std::string url = image.child_value();
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        const std::filesystem::path drawn =
            std::filesystem::path(VOLLEY_SCREENSHOT_DIR) / std::filesystem::path(url).filename();
        const std::string png = ReadFile(drawn);
        ASSERT_GT(png.size(), 24u) << drawn << " was not drawn";
        EXPECT_EQ(png.substr(0, 8), kPngSignature) << drawn;
        EXPECT_EQ(BigEndian32(png, 16), image.attribute("width").as_uint()) << drawn;
        EXPECT_EQ(BigEndian32(png, 20), image.attribute("height").as_uint()) << drawn;
        EXPECT_FALSE(std::string(shot.child_value("caption")).empty()) << url;
    }
    EXPECT_GE(screenshots, 1);
    EXPECT_EQ(std::string(component.child("screenshots").first_child().attribute("type").value()), "default");
}

TEST_F(InstalledCopy, PlaysHeadlessWithItsOwnAssets) {
    const RunResult run = Play("data");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dir / "data.json"));
    EXPECT_EQ(state["frames"], 120) << state.dump();
    EXPECT_EQ(state["scene"], "MainGame");
    const std::string log = ReadFile(dir / "data" / "volley.log");
    const std::string installed = (share() / "volley").lexically_normal().string();
    EXPECT_EQ(log.rfind("[info] assets: " + installed + "\n", 0), 0u) << log.substr(0, 300);
}

TEST_F(InstalledCopy, WithoutItsAssetsItFallsBackOnTheBuildTree) {
    std::filesystem::remove_all(share() / "volley");
    const RunResult run = Play("data");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadFile(dir / "data" / "volley.log");
    EXPECT_EQ(log.rfind("[info] assets: " + std::string(VOLLEY_ASSETS_DIR) + "\n", 0), 0u)
        << log.substr(0, 300);
}

}  // namespace
}  // namespace app_tests
