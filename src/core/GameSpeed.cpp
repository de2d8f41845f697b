#include "core/GameSpeed.h"

#include "platform/time/GameClock.h"

namespace volley {

void GameSpeed::Choose(float factor) {
    if (factor <= 0.0f) {
        Pause();
    } else if (factor == kNormal) {
        Resume();
    } else if (factor == kFast) {
        Fast();
    } else {
        Set(GameSpeedReason::Chosen, factor);
    }
}

void GameSpeed::Set(GameSpeedReason reason, float factor) {
    reason_ = reason;
    factor_ = factor;
    Clock().SetSpeedFactor(factor);
}

}  // namespace volley
