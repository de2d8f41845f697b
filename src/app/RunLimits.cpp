#include "app/RunLimits.h"

#include "app/GameView.h"
#include "platform/engine/Engine.h"

namespace volley {

bool RunLimits::NextFrame(platform::Engine& engine) {
    if (engine.HasQuit() || !engine.HasActiveScene()) return false;
    const long long frame = frame_++;
    if (options_.frames >= 0 && frame >= options_.frames) return false;
    // A new scene starts its count again from 0.
    const int turns = view_.TurnsEnded();
    if (turns < lastTurns_) turnsBefore_ += lastTurns_;
    lastTurns_ = turns;
    if (options_.turns >= 0 && Turns() >= options_.turns) return false;
    return !(options_.autoplay && !playsOn_ && view_.PlayEnded() && WoundDown());
}

bool RunLimits::WoundDown() {
    if (++endedFrames_ > kMaxEndFrames) return true;
    const std::string_view panel = view_.OpenPanel();
    const bool endShown = panel == "GameOver" || panel == "FinishLevel";
    // The advert that the end brings covers the panel until the viewer closes it.
    panelFrames_ = endShown && !view_.FullScreenAdvertUp() ? panelFrames_ + 1 : 0;
    return panelFrames_ > kWindDownFrames;
}

}  // namespace volley
