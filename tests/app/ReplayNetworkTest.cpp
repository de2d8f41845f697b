// A recorded run during which the network goes away and comes back: the recorder follows what
// the system senses (here a sensor of the test's), the game refuses its offers of videos while
// the network is gone and shows them once it is back, and the playback, fed the recorded changes
// at their frames, ends where the run did. Without those changes the same input plays a different
// game, so the check can fail. In-process, with the app's recorder, player and bot on the game
// harness: the sensor cannot be reached in a process of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameView.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/device/Reachability.h"
#include "platform/prefs/Preferences.h"
#include "replay/ReplayFile.h"
#include "support/GameHarness.h"

namespace app_tests {
namespace {

using testing_support::GameHarness;
using volley::Replay;
using volley::ReplayEvent;

/// The network follows the test's word for the test's length; the day and the answer forced by
/// the recorder or the player go with it.
class SensedNetwork {
public:
    SensedNetwork() {
        platform::Reachability::SenseWith([this] { return online; });
    }
    ~SensedNetwork() {
        platform::Reachability::SenseWith({});
        platform::Reachability::Force(std::nullopt);
        volley::DailyChallenge::ForceToday(std::nullopt);
    }
    bool online = true;
};

/// The frames of the recorded run at which the network goes and comes back.
constexpr int kOfflineFrom = 900;
constexpr int kOnlineFrom = 4200;
constexpr int kMostFrames = 60 * 60 * 20;

/// What the game showed while the network was gone and while it was there.
struct Seen {
    /// The HUD's notice ("No Internet Connection !", for the video the bot asks for each turn).
    bool noticeOffline = false;
    /// A full-screen advert (the video, shown online).
    bool advertOffline = false;
    bool advertOnline = false;
};

/// Records an endless game played by the bot on a fresh device, the network gone between
/// kOfflineFrom and kOnlineFrom.
Replay RecordWithTheNetworkAway(SensedNetwork& network, Seen& seen) {
    GameHarness game;
    // The harness holds the network at an answer; the recorder is to follow the sensor instead.
    platform::Reachability::Force(std::nullopt);
    platform::Engine& engine = game.GetEngine();
    auto& view = engine.AddSubsystem(std::make_unique<volley::GameView>());
    volley::ReplayRecorder::RunSettings settings;
    auto& recorder =
        engine.AddSubsystem(std::make_unique<volley::ReplayRecorder>(view, game.Assets(), settings));
    engine.AddSubsystem(std::make_unique<volley::Autoplay>(view));
    game.Assets().GetGameMode().mode = volley::Mode::Endless;
    game.LoadMainGame();
    for (int frame = 0; !recorder.LastGame() && frame < kMostFrames; ++frame) {
        network.online = frame < kOfflineFrom || frame >= kOnlineFrom;
        game.Step();
        // Looked at from a second after each change, once the recorder and the game have seen it.
        if (frame >= kOfflineFrom + 60 && frame < kOnlineFrom) {
            seen.noticeOffline = seen.noticeOffline || view.OpenPanel() == "Notify";
            seen.advertOffline = seen.advertOffline || view.FullScreenAdvertUp();
        } else if (frame >= kOnlineFrom + 60) {
            seen.advertOnline = seen.advertOnline || view.FullScreenAdvertUp();
        }
    }
    if (!recorder.LastGame()) return {};
    return *recorder.LastGame();
}

/// Plays `replay` back on a fresh device (its store filled as the recorded one was); the outcome.
std::string PlayBack(const Replay& replay, bool& ended, bool& differed) {
    GameHarness game;
    platform::Engine& engine = game.GetEngine();
    for (const auto& [key, value] : replay.preferences) volley::SaveData::Store()->SetInt(key, value);
    game.Assets().GetGameMode().mode = volley::Mode::Endless;
    auto& view = engine.AddSubsystem(std::make_unique<volley::GameView>());
    auto& player = engine.AddSubsystem(std::make_unique<volley::ReplayPlayer>(replay, view));
    player.Prepare(engine);
    game.LoadMainGame();
    while (player.HasFrame()) engine.RunFrame(player.FeedFrame(engine));
    ended = player.Ended();
    differed = player.Difference().has_value();
    return player.Outcome();
}

long CountOf(const Replay& replay, ReplayEvent::Kind kind) {
    return std::count_if(replay.events.begin(), replay.events.end(),
                         [kind](const ReplayEvent& event) { return event.kind == kind; });
}

TEST(RecordedNetworkChange, PlaysBackToTheSameEndWithTheChangesAtTheirFrames) {
    SensedNetwork network;
    Seen seen;
    const Replay recorded = RecordWithTheNetworkAway(network, seen);
    ASSERT_GT(recorded.FrameCount(), kOnlineFrom) << "the game ended before the network came back";
    EXPECT_TRUE(recorded.reachable);
    ASSERT_EQ(CountOf(recorded, ReplayEvent::Kind::Offline), 1);
    ASSERT_EQ(CountOf(recorded, ReplayEvent::Kind::Online), 1);
    // Each change is seen at the recorder's next look, within half a second of it.
    for (const ReplayEvent& event : recorded.events) {
        if (event.kind == ReplayEvent::Kind::Offline) {
            EXPECT_NEAR(event.frame, kOfflineFrom, 30);
        } else if (event.kind == ReplayEvent::Kind::Online) {
            EXPECT_NEAR(event.frame, kOnlineFrom, 30);
        }
    }
    // The game followed the network: offline its offers of a video were refused with the notice,
    // online again the video showed.
    EXPECT_TRUE(seen.noticeOffline);
    EXPECT_FALSE(seen.advertOffline);
    EXPECT_TRUE(seen.advertOnline);

    // Through the file, as a player's replay goes.
    const Replay stored = volley::ReplayFile::Decode(volley::ReplayFile::Encode(recorded));
    bool ended = false;
    bool differed = true;
    const std::string outcome = PlayBack(stored, ended, differed);
    EXPECT_TRUE(ended) << outcome;
    EXPECT_FALSE(differed) << outcome;
    EXPECT_EQ(outcome.rfind("replay: ended as recorded: ", 0), 0u) << outcome;

    // The same input without the network's changes is another game.
    Replay unchanged = stored;
    std::erase_if(unchanged.events, [](const ReplayEvent& event) {
        return event.kind == ReplayEvent::Kind::Offline || event.kind == ReplayEvent::Kind::Online;
    });
    const std::string other = PlayBack(unchanged, ended, differed);
    EXPECT_TRUE(!ended || differed) << "the network's changes made no difference: " << other;
}

}  // namespace
}  // namespace app_tests
