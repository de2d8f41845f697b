#include "app/RunLimits.h"

#include "balls/BallCollector.h"
#include "field/BlockManager.h"
#include "platform/engine/Engine.h"

namespace volley {
namespace {

/// Whether the play in the scene has come to its end (game over or a finished level).
bool PlayEnded(platform::Engine& engine) {
    platform::Scene& scene = engine.ActiveScene();
    const BlockManager* grid = scene.FindComponent<BlockManager>();
    const BallCollector* collector = scene.FindComponent<BallCollector>();
    return (grid && grid->isGameOver) || (collector && collector->LevelFinished());
}

int TurnsEnded(platform::Engine& engine) {
    const BallCollector* collector = engine.ActiveScene().FindComponent<BallCollector>();
    return collector ? collector->TurnsEnded() : 0;
}

}  // namespace

bool RunLimits::NextFrame(platform::Engine& engine) {
    if (engine.HasQuit() || !engine.HasActiveScene()) return false;
    const long long frame = frame_++;
    if (options_.frames >= 0 && frame >= options_.frames) return false;
    if (options_.turns >= 0 && TurnsEnded(engine) >= options_.turns) return false;
    if (windDown_ == 0) return false;
    if (windDown_ > 0) --windDown_;
    if (windDown_ < 0 && options_.autoplay && PlayEnded(engine)) windDown_ = kWindDownFrames;
    return true;
}

}  // namespace volley
