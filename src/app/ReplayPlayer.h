#pragma once
// Plays a replay back: puts the run where the recorded run started (the generator, the clock, the
// pointer, the network's reachability), then before each frame feeds what was fed to it and gives
// the frame's recorded real time, and checks at the last frame that the game ended as recorded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Subsystem.h"
#include "replay/Replay.h"

namespace platform {
class Engine;
}

namespace volley {

class GameView;

class ReplayPlayer : public platform::Subsystem {
public:
    /// Plays `replay` on the game that `view` shows; both outlive this.
    ReplayPlayer(const Replay& replay, GameView& view);

    /// Puts `engine` where the recorded game started. Call once, just before the game's scene loads.
    void Prepare(platform::Engine& engine);
    /// Whether a recorded frame is left.
    bool HasFrame() const { return next_ < replay_.FrameCount(); }
    /// Feeds the next frame's focus changes and input to `engine` and returns its real time in
    /// seconds; call just before running that frame.
    float FeedFrame(platform::Engine& engine);
    /// Whether the next frame is one of the recorded game's (not of the scenes before it).
    bool InGame() const { return next_ >= replay_.gameStart; }
    /// The frame the recorded game began in.
    std::int64_t GameStart() const { return replay_.gameStart; }
    /// Frames played so far, and in all.
    std::int64_t FramesPlayed() const { return played_; }
    std::int64_t Frames() const { return replay_.FrameCount(); }
    /// After the last frame: empty when the game ended as recorded, otherwise what differed.
    const std::optional<std::string>& Difference() const { return difference_; }
    bool Ended() const { return ended_; }
    /// One line that says how the playback went (ended as recorded, differed, or stopped early).
    std::string Outcome() const;

    void SceneUnloaded() override;
    void FrameBegan() override;
    void Draw() override;

private:
    const Replay& replay_;
    GameView& view_;
    /// The next event to feed, the next frame to feed, the frames run, the run of frame times.
    std::size_t event_ = 0;
    std::int64_t next_ = 0;
    std::int64_t played_ = 0;
    std::size_t run_ = 0;
    std::uint32_t inRun_ = 0;
    bool ended_ = false;
    std::optional<std::string> difference_;
};

}  // namespace volley
