#include "app/RunLimits.h"

#include "app/GameView.h"
#include "platform/engine/Engine.h"

namespace volley {

bool RunLimits::NextFrame(platform::Engine& engine) {
    if (engine.HasQuit() || !engine.HasActiveScene()) return false;
    const long long frame = frame_++;
    if (options_.frames >= 0 && frame >= options_.frames) return false;
    if (options_.turns >= 0 && view_.TurnsEnded() >= options_.turns) return false;
    if (windDown_ == 0) return false;
    if (windDown_ > 0) --windDown_;
    if (windDown_ < 0 && options_.autoplay && view_.PlayEnded()) windDown_ = kWindDownFrames;
    return true;
}

}  // namespace volley
