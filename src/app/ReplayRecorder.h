#pragma once
// Records every game (endless, daily and level) as a replay. The run is recorded from its first
// scene: what was fed to the input and each frame's real time. When a game ends (game over or a
// finished level) its replay, the run up to that frame with the frame the game began in, is
// written to the data folder beside the saved game. The last kReplaysKept replays are kept there;
// older ones are removed.
//
// Everything after the input is driven by frames and the run's seeded generator, so the run's start
// (the generator, the clock, the store, the saved game, the pointer) and the input make the whole
// game. A game is recorded with the frames before it because what the game finds at its start
// also depends on the scenes before (an advert loaded in the menus is there to be offered in the
// game). The network's reachability is the one other outside answer that the game asks for: it is
// held at its answer from the run's start, so that playback can give it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/adnet/AdSimulation.h"
#include "platform/engine/Subsystem.h"
#include "replay/Replay.h"

namespace volley {

class ConfigAssets;
class GameView;

/// The end state of the game that `view` shows after `frames` frames of it.
ReplayEnd ReplayEndOf(const GameView& view, std::int64_t frames);

class ReplayRecorder : public platform::Subsystem {
public:
    /// How many replays the data folder keeps (the newest).
    static constexpr int kReplaysKept = 10;
    /// The start of the names of the replays written after each game.
    static constexpr const char* kFilePrefix = "replay-";

    /// What a replay records of the run beside the game itself.
    struct RunSettings {
        std::uint8_t solver = 0;
        platform::adnet::AdSimulation adverts;
        /// The assets' digest, worked out when the first replay is written.
        std::function<std::string()> assetsDigest;
    };

    /// Records the games that `view` shows, of the modes in `assets`; both outlive this.
    ReplayRecorder(const GameView& view, ConfigAssets& assets, RunSettings settings);

    /// The bot collected the balls itself, not through the control: recorded in this frame.
    void FastCollect();
    /// The last game recorded to its end, and the data file it was written to (empty when it could not
    /// be written); nothing before the first.
    const std::optional<Replay>& LastGame() const { return last_; }
    const std::string& LastFile() const { return lastFile_; }
    /// Saves the last game, when it was a day's challenge, as "daily-<date>-score-<score>.vreplay" in
    /// the data folder (kept beside the newest ten); the file's name, or empty when it was not saved.
    std::string SaveDailyCopy();
    /// Calls `saved` with the data file's name after each day's replay saved by SaveDailyCopy (the
    /// browser page hands the file to the player as a download as well).
    void OnDailyCopySaved(std::function<void(const std::string& file)> saved) {
        dailySaved_ = std::move(saved);
    }

    void SceneUnloaded() override;
    void SceneStarted(platform::Scene& scene) override;
    void FocusChanged(bool hasFocus) override;
    void FrameBegan() override;
    void Draw() override;

private:
    /// Takes the run's start, before its first scene is built.
    void BeginRun();
    void Finish();
    /// The game-over panel's control that saves the day's replay, when the scene has one.
    void ConnectSaveControl(platform::Scene& scene);
    void AddEvent(ReplayEvent event);
    /// Every kNetworkCheckFrames frames, asks the system whether the network can be reached and,
    /// when that changed, forces the new answer on the game and records it.
    void FollowNetwork();
    /// Writes `replay` as a new data file; its name, or empty (and a log line) when it cannot be written.
    std::string Write(const Replay& replay);
    void RemoveOldReplays();

    const GameView& view_;
    ConfigAssets& assets_;
    RunSettings settings_;
    std::string digest_;
    /// The run so far; none before its first scene.
    std::optional<Replay> run_;
    std::int64_t frames_ = 0;
    /// Half a second at 60 frames a second: asking the system costs a walk of its interfaces.
    static constexpr std::int64_t kNetworkCheckFrames = 30;
    /// The network's answer is the recorder's to force (none was forced before the run began).
    bool followsNetwork_ = false;
    /// The answer last forced on the game.
    bool reachable_ = true;
    /// A game is in play and has not ended yet.
    bool inGame_ = false;
    /// The screen of the last scene.
    std::int32_t screenWidth_ = 0;
    std::int32_t screenHeight_ = 0;
    std::optional<Replay> last_;
    std::string lastFile_;
    std::function<void(const std::string&)> dailySaved_;
};

}  // namespace volley
