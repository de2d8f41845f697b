#pragma once
// When a run of the frame loop ends, window or headless: after --frames frames, after --turns
// turns (counted over every game of the run), or, for the bot that plays one game, once its game
// has ended and the game-over panel or the finish popup has been on screen for a few frames with
// no full-screen advert over it (the end's events are delivered and the last frame shows the
// panel). A game whose end never brings its panel still stops, kMaxEndFrames after the end. The
// bot that goes on through the screens after a game runs until the frames or the turns are done.

#include "app/CommandLine.h"

namespace platform {
class Engine;
}

namespace volley {

class GameView;

class RunLimits {
public:
    /// Frames that a finished game keeps running under --autoplay.
    static constexpr int kWindDownFrames = 30;
    /// Frames after the end of the game that the run waits at most for its panel.
    static constexpr int kMaxEndFrames = 60 * 60;

    /// Limits of `options` on the game that `view` shows; both must outlive this. `playsOn`: the
    /// bot goes on to the next screen when a game ends, so the end of a game does not end the run.
    RunLimits(const AppOptions& options, const GameView& view, bool playsOn)
        : options_(options), view_(view), playsOn_(playsOn) {}

    /// Turns ended in every game of the run so far.
    long long Turns() const { return turnsBefore_ + lastTurns_; }

    /// Whether another frame is to run; call it once before every frame.
    bool NextFrame(platform::Engine& engine);

private:
    const AppOptions& options_;
    const GameView& view_;
    const bool playsOn_;
    /// Whether the wind-down of the bot's ended game is over.
    bool WoundDown();

    long long frame_ = 0;
    /// Turns of the games before the one in play, and of the one in play when last looked at.
    long long turnsBefore_ = 0;
    int lastTurns_ = 0;
    int endedFrames_ = 0;
    int panelFrames_ = 0;
};

}  // namespace volley
