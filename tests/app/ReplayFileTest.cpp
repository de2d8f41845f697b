// The replay file format on its own: everything a replay holds comes back as it was written, and
// every way bytes can fail to be one (cut off anywhere, a byte changed, lists longer than the file)
// is a ReplayError, never a crash or a huge allocation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>

#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"

namespace app_tests {
namespace {

using volley::Replay;
using volley::ReplayError;
using volley::ReplayEvent;
using volley::ReplayFile;

/// A replay with every field away from its default, and events of every kind.
Replay FullReplay() {
    Replay replay;
    replay.gameVersion = "1.0.0";
    replay.assetsDigest = "0123456789abcdef";
    replay.mode = volley::ReplayMode::Daily;
    replay.level = 3;
    replay.day = 20813;
    replay.gameStart = 60;
    replay.firstScene = "MainMenu";
    replay.startMode = volley::ReplayMode::Level;
    replay.startLevel = 2;
    replay.startDay = 20812;
    replay.solver = 1;
    replay.screenWidth = 1080;
    replay.screenHeight = 2340;
    replay.adPlatform = 0;
    replay.adFill = 1;
    replay.adOutcome = 2;
    replay.scriptedViewer = false;
    replay.reachable = false;
    replay.random = {1, std::numeric_limits<std::uint64_t>::max(), 0x0123456789ABCDEFull, 42};
    replay.clockNow = 123.456;
    replay.clockAccumulator = 0.0125;
    replay.pointerX = 540.5f;
    replay.pointerY = -3.25f;
    replay.pointerDown = true;
    replay.savedGame = "<SavedLevel><score>12</score></SavedLevel>";
    replay.preferences = {{"GEM", 250}, {"SOUND", -1}, {"STARLEVEL1", 3}};
    for (int i = 0; i < 100; ++i) replay.AddFrame(1.0f / 60.0f);
    replay.AddFrame(2.0f / 60.0f);
    replay.AddFrame(1.0f / 60.0f);
    using Kind = ReplayEvent::Kind;
    replay.events = {{0, Kind::FocusLost},
                     {0, Kind::Down, 0, 540.0f, 400.0f},
                     {1, Kind::Move, 0, 541.25f, 420.0f},
                     {1, Kind::Move, 3, -1.0f, 1e6f},
                     {5, Kind::Up, 0, 600.0f, 10.0f},
                     {7, Kind::KeyUp, 0, 0, 0, 5},
                     {9, Kind::FastCollect},
                     {30, Kind::Online},
                     {60, Kind::Offline},
                     {101, Kind::FocusGained}};
    replay.end = {replay.FrameCount(), 1909, 38, 47, 0xFEEDFACECAFEBEEFull};
    return replay;
}

TEST(ReplayFileFormat, KeepsEverythingAReplayHolds) {
    const Replay replay = FullReplay();
    ASSERT_EQ(replay.frameTimes.size(), 3u) << "frames of one length go as one run";
    const std::string bytes = ReplayFile::Encode(replay);
    EXPECT_EQ(bytes.substr(0, 8), "VOLLEYRP");
    EXPECT_EQ(ReplayFile::Decode(bytes), replay);
    const ReplayFile::Header header = ReplayFile::DecodeHeader(bytes);
    EXPECT_EQ(header.format, 1);
    EXPECT_EQ(header.gameVersion, "1.0.0");
    EXPECT_EQ(header.assetsDigest, "0123456789abcdef");
}

TEST(ReplayFileFormat, EveryCutIsRefused) {
    const std::string bytes = ReplayFile::Encode(FullReplay());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(ReplayFile::Decode(bytes.substr(0, size)), ReplayError) << size;
    }
    EXPECT_THROW(ReplayFile::Decode(bytes + "x"), ReplayError) << "bytes after the packed game";
}

TEST(ReplayFileFormat, EveryChangedByteIsRefusedOrReadsAsAReplay) {
    const std::string bytes = ReplayFile::Encode(FullReplay());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x41);
        try {
            const Replay replay = ReplayFile::Decode(changed);
            // Only the header's strings can change and still read: the packed game has its checksum.
            EXPECT_LT(at, 8u + 2u + 1u + 5u + 1u + 16u) << at;
            EXPECT_EQ(replay.events, FullReplay().events);
        } catch (const ReplayError&) {
        }
    }
}

TEST(ReplayFileFormat, RefusesAnotherVersionOrOtherAssetsByName) {
    const ReplayFile::Header header = ReplayFile::DecodeHeader(ReplayFile::Encode(FullReplay()));
    EXPECT_NO_THROW(ReplayFile::CheckPlayable(header, "1.0.0", "0123456789abcdef"));
    try {
        ReplayFile::CheckPlayable(header, "1.1.0", "0123456789abcdef");
        ADD_FAILURE() << "another version played";
    } catch (const ReplayError& error) {
        EXPECT_STREQ(error.what(),
                     "recorded with game version 1.0.0; this is version 1.1.0, which would play it "
                     "differently");
    }
    EXPECT_THROW(ReplayFile::CheckPlayable(header, "1.0.0", "fedcba9876543210"), ReplayError);
}

TEST(ReplayFileFormat, RecordsThePackagesVersion) {
    // The newest entry of the release history names the version the package and the replays carry;
    // a release that raises it must make the older replays refused, not played wrong.
    std::ifstream changelog(std::filesystem::path(VOLLEY_ASSETS_DIR).parent_path() / "packaging" /
                            "changelog");
    std::string first;
    ASSERT_TRUE(std::getline(changelog, first));
    std::smatch version;
    ASSERT_TRUE(std::regex_search(first, version, std::regex(R"(^volley \(([^)]+)\))"))) << first;
    EXPECT_EQ(volley::GameVersion(), version[1].str());
}

}  // namespace
}  // namespace app_tests
