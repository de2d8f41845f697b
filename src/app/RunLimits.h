#pragma once
// When a run of the frame loop ends, window or headless: after --frames frames, after --turns
// turns, or, for the bot, a few frames after its game has ended (so that the events of the end
// are delivered).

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

    /// Limits of `options` on the game that `view` shows; both must outlive this.
    RunLimits(const AppOptions& options, const GameView& view) : options_(options), view_(view) {}

    /// Whether another frame is to run; call it once before every frame.
    bool NextFrame(platform::Engine& engine);

private:
    const AppOptions& options_;
    const GameView& view_;
    long long frame_ = 0;
    int windDown_ = -1;
};

}  // namespace volley
