#pragma once
// One recorded game: the run it was played in, from the run's first scene (the generator, the clock,
// the pointer, the store and the saved game as the run found them), what was fed to it frame by
// frame up to the game's end, the frame where the game began, and how it ended. Everything the
// game depends on that is kept between scenes (the advert networks' loads, the pools) comes from
// the frames before it. Plain data; the file format is ReplayFile's, the recording
// ReplayRecorder's and the playback ReplayPlayer's.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace volley {

/// The mode of the recorded game.
enum class ReplayMode : std::uint8_t {
    Level = 0,
    Endless = 1,
    /// The endless game of a day's challenge (`Replay::day`).
    Daily = 2,
};

/// One thing fed to the game, with the frame (counted from 0, the game's first) it belongs to.
struct ReplayEvent {
    enum class Kind : std::uint8_t {
        /// Pointer events and a released key, fed before the frame and applied in its input step.
        Down = 0,
        Move = 1,
        Up = 2,
        KeyUp = 3,
        /// The app lost or gained focus just before the frame.
        FocusLost = 4,
        FocusGained = 5,
        /// The bot's fast collect (it calls the collect directly when the control is not shown), in
        /// the frame's input step.
        FastCollect = 6,
        /// The screen that scenes lay themselves out for changed (the window was resized): `x` by `y`
        /// pixels, from the scene load at the end of the frame before.
        Screen = 7,
        /// The network became reachable or unreachable, as the game sees it from this frame on.
        Online = 8,
        Offline = 9,
    };
    std::int64_t frame = 0;
    Kind kind = Kind::Move;
    std::int32_t pointerId = 0;
    float x = 0.0f;
    float y = 0.0f;
    /// The key of a KeyUp (platform::Key's value).
    std::int32_t key = 0;

    bool operator==(const ReplayEvent&) const = default;
};

/// `count` frames in a row that each lasted `seconds` of real time.
struct ReplayFrameRun {
    std::uint32_t count = 0;
    float seconds = 0.0f;

    bool operator==(const ReplayFrameRun&) const = default;
};

/// The state the game ended in: what playback must reach again.
struct ReplayEnd {
    std::int64_t frames = 0;
    std::int32_t score = 0;
    std::int32_t turns = 0;
    std::int32_t balls = 0;
    /// A digest of the field's lines (every block's column and point, every pickup's column).
    std::uint64_t linesDigest = 0;

    bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
    /// The game's version and its assets' digest when it was recorded.
    std::string gameVersion;
    std::string assetsDigest;

    /// The recorded game's mode, level (from 1, level mode) and day (daily mode: days since
    /// 1970-01-01, UTC), and the frame it began in.
    ReplayMode mode = ReplayMode::Endless;
    std::int32_t level = 0;
    std::int32_t day = 0;
    std::int64_t gameStart = 0;
    /// The run's first scene, and the mode, level and day set before it.
    std::string firstScene;
    ReplayMode startMode = ReplayMode::Endless;
    std::int32_t startLevel = 0;
    std::int32_t startDay = 0;
    /// The day (UTC, days since 1970-01-01) the run began on: the day's challenge of the whole run.
    std::int32_t today = 0;
    /// 0: the game's own ball solver; 1: Box2D.
    std::uint8_t solver = 0;
    /// The screen the first scene was laid out for, in pixels.
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    /// The simulated advert networks' settings and the network's reachability during the run.
    std::uint8_t adPlatform = 0;
    std::uint8_t adFill = 0;
    std::uint8_t adOutcome = 0;
    bool scriptedViewer = true;
    bool reachable = true;

    /// The run's generator and clock (game time, and the physics steps' remainder) at its start.
    std::array<std::uint64_t, 4> random{};
    double clockNow = 0.0;
    double clockAccumulator = 0.0;
    /// Where the pointer was when the run started, and whether it was down.
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    bool pointerDown = false;

    /// The saved game kept when the run started (the saved-game file's text; an endless game resumes
    /// from it); empty when there was none.
    std::string savedGame;
    /// The preference store at the run's start, every key and value.
    std::vector<std::pair<std::string, std::int32_t>> preferences;

    std::vector<ReplayFrameRun> frameTimes;
    std::vector<ReplayEvent> events;
    ReplayEnd end;

    bool operator==(const Replay&) const = default;

    /// How many frames the game lasted: the sum of the runs.
    std::int64_t FrameCount() const;
    /// Appends one frame of `seconds`.
    void AddFrame(float seconds);
};

/// The version this build records and plays back.
std::string GameVersion();

}  // namespace volley
